#pragma once

#include <QIcon>
#include <QSize>

class QComboBox;

// The small pictures the shape panels show in place of words: dash patterns,
// shapes, and the buttons that give a picture its own proportions.
namespace TPanelPictures {
// The dash pattern of the line and rectangle items: 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot.
QIcon PenStyle(int style);
constexpr int PenStyleCount = 5;
constexpr QSize PenStyleSize(60, 12);
// 0 rectangle, 1 rounded rectangle, 2 ellipse.
QIcon Shape(int shape);
constexpr int ShapeCount = 3;
constexpr QSize ShapeSize(32, 18);
// The width following the height (horizontal) or the height the width.
QIcon KeepProportions(bool horizontal);
// A list of count entries shown by picture alone.
void FillPictures(QComboBox& list, int count, QIcon (*picture)(int), QSize size);
} // namespace TPanelPictures
