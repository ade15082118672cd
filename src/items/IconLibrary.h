#pragma once

#include <QString>
#include <QStringList>

class TLabelPic;

// The built-in picture library: lists of small SVG icons by category, in the
// order the picture chooser shows them.
namespace TIconLibrary {
// The category names, in order.
QStringList CategoryNames();
int CategoryCount();
// The icons of category k (from 0) as SVG documents; empty for a k out of range.
QStringList Icons(int k);
// The picture item takes an icon: the SVG text becomes its picture, its file
// type "svg", and its screen bitmap is rebuilt.
void ApplyIcon(TLabelPic& pic, const QString& svg);
} // namespace TIconLibrary
