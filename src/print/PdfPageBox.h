#pragma once

#include <QIODevice>
#include <QSizeF>
#include <QString>

// The page size a PDF declares, to the hundredth of a point and more. Qt's
// PDF writer gives every page its size in whole points, up to half a point
// (0.2 mm) off the paper; this puts the exact size into a finished file.
namespace TPdfPageBox {
// Rewrites the media box of every page of the finished PDF file to size (in
// points) and the cross-reference table to match. The box keeps the page's
// top-left corner where the writer put it, so the drawing stays at its place
// on the paper. False, with the reason in error, when the file is not as the
// writer leaves it or cannot be written.
bool SetPageSize(const QString& fileName, QSizeF size, QString* error);
// The same from a finished PDF on in (random access) to out, an empty device
// written from its start; out is neither committed nor closed here.
bool SetPageSize(QIODevice& in, QIODevice& out, QSizeF size, QString* error);
} // namespace TPdfPageBox
