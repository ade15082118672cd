#pragma once

#include "items/Canvas.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The four sizes of a text run in device pixels.
struct TTextSizes {
    int fontHeight = 0;
    int fontWidth = 0;
    int charSpace = 0;
    int lineSpace = 0;
};

// What the layout needs to know about a block of text.
struct TTextLayoutInput {
    QString text;
    // The item's box in device pixels (r and b exclusive).
    QRect box;
    // Reading direction: 0 upright, 1 reads upwards, 2 upside down, 3 reads downwards.
    int face = 0;
    TTextSizes sizes;
    QString fontName;
    int fontWeight = 400;
    bool italic = false;
    bool underline = false;
    bool wordWrap = false;
    bool autoWidth = false;
    bool autoHeight = false;
};

// A laid-out block: the lines, their extents, the rectangle they occupy and
// the size the block needs.
struct TTextLayoutResult {
    QStringList lines;
    // The extent of each line along its own baseline (width, cell height).
    QList<QSize> extents;
    // The run length L along the reading direction and the depth D across it.
    int runLength = 0;
    int depth = 0;
    // The laid-out rectangle, anchored at the corner where reading starts.
    QRect rect;
    // The width and height the block needs, in the page's axes.
    int neededWidth = 0;
    int neededHeight = 0;
    // The sizes the block was laid out with (auto small may have shrunk them).
    TTextSizes sizes;
};

// The one layout routine of text items, shared by the design canvas, the
// printer, the preview, the refitting of the box and the human-readable text
// of linear barcodes.
namespace TTextLayout {
// The font record of a run in this face.
TFontRecord FontFor(const TTextLayoutInput& input);
// Splits, wraps and measures the text and anchors the block (no auto small).
TTextLayoutResult Layout(const TTextLayoutInput& input);
// Layout with auto small: while the box is narrower or lower than the block
// needs, the four sizes shrink to trunc(x x 0.95); shrinking stops once the
// font height reaches one pixel.
TTextLayoutResult LayoutAutoSmall(const TTextLayoutInput& input);
// Draws the laid-out lines on the canvas with the given alignments
// (hAlign along the reading direction, vAlign across it).
void DrawLines(TCanvas& canvas, const TTextLayoutInput& input, const TTextLayoutResult& layout, int hAlign,
               int vAlign);
} // namespace TTextLayout
