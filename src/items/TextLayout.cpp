/*
 * Lays out a block of text for one of four reading faces and draws it. Layout splits the text at
 * line breaks and, with word wrap on and auto width off, wraps each line by characters. It then
 * measures every line with the canvas and anchors a rectangle, run length by depth, at the corner
 * where reading starts. LayoutAutoSmall repeats Layout with shrinking sizes until the block fits
 * its box. DrawLines takes the input together with a result from either one, selects the font at
 * the result's sizes and places each line with the same corner arithmetic.
 */
#include "items/TextLayout.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

int NormalFace(int face) {
    // Maps any integer, negatives included, into 0..3. For face -1, -1 % 4 is -1 in C++, adding 4
    // gives 3, and 3 % 4 is 3, so -1 is treated as 3.
    return ((face % 4) + 4) % 4;
}

bool ReadsAcross(int face) {
    // Faces 0 and 2 run along the page's x axis, so their run length is the box width; faces 1 and
    // 3 run along y.
    return face == 0 || face == 2;
}

QStringList SplitLines(const QString& text) {
    // CRLF is tried before lone CR, so a CRLF pair is one break and adds no empty line between CR
    // and LF. Consecutive breaks keep their empty lines, and the result always holds at least one
    // line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// Breaks a line by characters: a piece grows while it still fits the run
// length; a character that does not fit starts the next piece, even when it
// is wider than the run length on its own. Surrogate pairs stay together.
QStringList WrapLine(const QString& line, int runLength, const TFontRecord& font, int charExtra) {
    // An empty line stays one empty piece, so blank lines survive wrapping.
    if (line.isEmpty())
        return {line};
    // A line that fits whole is one piece: with no negative spacing a piece
    // is never wider than the line it starts, so nothing would break it.
    if (charExtra >= 0 && TCanvas::MeasureText(font, charExtra, line).width() <= runLength)
        return {line};
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < line.size();) {
        // n is the number of UTF-16 units in the next character: 2 for a complete surrogate pair,
        // otherwise 1, so a lone surrogate moves on its own.
        const qsizetype n =
            line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2 : 1;
        const QString grown = piece + line.mid(i, n);
        // The first character of a piece is always taken, so no piece is empty and the loop always
        // advances, even when runLength is 0. Each trial measures the whole grown piece with the
        // spacing. With runLength 20 and 8-pixel characters, "ab" measures 16 and stays; "abc"
        // measures 24, so "c" starts the next piece.
        if (piece.isEmpty() || TCanvas::MeasureText(font, charExtra, grown).width() <= runLength) {
            piece = grown;
        } else {
            pieces << piece;
            piece = line.mid(i, n);
        }
        i += n;
    }
    // The line was not empty, so this last piece holds at least one character.
    pieces << piece;
    return pieces;
}

TTextSizes Shrunk(const TTextSizes& sizes) {
    // Each size becomes 95 % of itself, truncated: 30 gives 28.5 and so 28, and 10 gives 9.5 and
    // so 9. Any positive size below 20 drops by exactly one per pass.
    const auto shrink = [](int v) { return TDevice::Trunc(v * 0.95); };
    return {shrink(sizes.fontHeight), shrink(sizes.fontWidth), shrink(sizes.charSpace),
            shrink(sizes.lineSpace)};
}

} // namespace

TFontRecord TTextLayout::FontFor(const TTextLayoutInput& input) {
    TFontRecord font;
    // Only the first 31 characters of the name are kept. Any weight other than 800 becomes 400,
    // and the escapement comes from the normalised face, so face 5 is drawn like face 1.
    font.FaceName = input.fontName.left(31);
    font.Height = input.sizes.fontHeight;
    font.Width = input.sizes.fontWidth;
    font.Escapement = TFontRecord::EscapementOfFace(NormalFace(input.face));
    font.Weight = input.fontWeight == 800 ? 800 : 400;
    font.Italic = input.italic;
    font.Underline = input.underline;
    return font;
}

TTextLayoutResult TTextLayout::Layout(const TTextLayoutInput& input) {
    TTextLayoutResult result;
    result.sizes = input.sizes;
    const int face = NormalFace(input.face);
    const TFontRecord font = FontFor(input);
    const int extra = input.sizes.charSpace;
    const QRect& box = input.box;
    const int boxWidth = std::max(0, box.width());
    const int boxHeight = std::max(0, box.height());
    // Negative box sizes count as 0. runLength is the box extent along the reading direction and
    // boxDepth the extent across it.
    const int runLength = ReadsAcross(face) ? boxWidth : boxHeight;
    const int boxDepth = ReadsAcross(face) ? boxHeight : boxWidth;

    const QStringList source = SplitLines(input.text);
    // Auto width takes the run length from the widest line, so there is no width to wrap to; only
    // the hard breaks split the text.
    if (input.autoWidth || !input.wordWrap) {
        result.lines = source;
    } else {
        for (const QString& line : source)
            result.lines << WrapLine(line, runLength, font, extra);
    }

    int widest = 0;
    result.extents.reserve(result.lines.size());
    for (const QString& line : result.lines) {
        const QSize extent = TCanvas::MeasureText(font, extra, line);
        result.extents << extent;
        widest = std::max(widest, extent.width());
    }

    // Every line's pitch uses the cell height of "A", so empty lines take the same depth as full
    // ones.
    const int lineHeight = TCanvas::MeasureText(font, extra, QStringLiteral("A")).height();
    const int n = int(result.lines.size());
    // This is n line heights plus the n-1 gaps between them. Three lines of 20 with lineSpace 4
    // give 3 × 24 - 4 = 68.
    const int blockDepth = n * (lineHeight + input.sizes.lineSpace) - input.sizes.lineSpace;

    result.runLength = input.autoWidth ? widest : runLength;
    result.depth = input.autoHeight ? blockDepth : boxDepth;

    // Anchored at the corner where reading starts.
    const int l = box.left(), t = box.top();
    const int r = box.left() + box.width(), b = box.top() + box.height();
    const int L = result.runLength, D = result.depth;
    // Face 0 anchors at the top left, face 1 at the bottom left, face 2 at the bottom right and
    // face 3 at the top right. Faces 1 and 3 swap width and height. For box (10,10,100×50), face 1
    // with L 40 and D 20 gives QRect(10, 20, 20, 40).
    switch (face) {
    case 0:
        result.rect = QRect(l, t, L, D);
        break;
    case 1:
        result.rect = QRect(l, b - L, D, L);
        break;
    case 2:
        result.rect = QRect(r - L, b - D, L, D);
        break;
    default:
        result.rect = QRect(r - D, t, D, L);
        break;
    }

    // These are in page axes. For faces 1 and 3 the widest line is the needed height and the block
    // depth is the needed width. Both ignore auto width and auto height.
    result.neededWidth = ReadsAcross(face) ? widest : blockDepth;
    result.neededHeight = ReadsAcross(face) ? blockDepth : widest;
    return result;
}

TTextLayoutResult TTextLayout::LayoutAutoSmall(const TTextLayoutInput& input) {
    TTextLayoutResult result = Layout(input);
    // With auto width or auto height, the block takes its size from the text, so nothing shrinks.
    if (input.autoWidth || input.autoHeight)
        return result;
    // Without a floor the sizes would shrink to nothing for a box too small
    // for any font; one pixel is where the text stops being text.
    TTextLayoutInput shrinking = input;
    // The fit is checked against the box in page axes on every pass. Each pass runs Layout again,
    // so the wrapping and the line count can change. Once the font height reaches 1, the last
    // layout is returned even if it still does not fit.
    while ((input.box.width() < result.neededWidth || input.box.height() < result.neededHeight) &&
           shrinking.sizes.fontHeight > 1) {
        shrinking.sizes = Shrunk(shrinking.sizes);
        result = Layout(shrinking);
    }
    return result;
}

void TTextLayout::DrawLines(TCanvas& canvas, const TTextLayoutInput& input, const TTextLayoutResult& layout,
                            int hAlign, int vAlign) {
    // The font is built from the result's sizes, which may have been shrunk, so the glyphs match
    // the measured extents. The lines, the extents and the rectangle must come from a layout of
    // this same input.
    const int face = NormalFace(input.face);
    TTextLayoutInput drawn = input;
    drawn.sizes = layout.sizes;
    const TFontRecord font = FontFor(drawn);
    canvas.SelectFont(font);
    canvas.SetCharacterExtra(layout.sizes.charSpace);

    const QRect& rect = layout.rect;
    const int l = rect.left(), t = rect.top();
    const int r = rect.left() + rect.width(), b = rect.top() + rect.height();
    const int L = layout.runLength, D = layout.depth;

    // Italic glyphs lean past the end of their cells.
    QRect clip = rect;
    if (input.italic) {
        // Half the font height is added only at the end of the reading direction: to the right for
        // face 0, the top for 1, the left for 2 and the bottom for 3.
        const int lean = font.Height / 2;
        switch (face) {
        case 0:
            clip.setRight(clip.right() + lean);
            break;
        case 1:
            clip.setTop(clip.top() - lean);
            break;
        case 2:
            clip.setLeft(clip.left() - lean);
            break;
        default:
            clip.setBottom(clip.bottom() + lean);
            break;
        }
    }

    const int n = int(layout.lines.size());
    for (int i = 0; i < n; ++i) {
        const QString& line = layout.lines[i];
        // An empty line draws nothing but keeps its slot, because the position comes from the
        // index i.
        if (line.isEmpty())
            continue;
        const QSize extent = layout.extents.value(i);
        const int cx = extent.width();
        const double s = layout.sizes.lineSpace + extent.height();
        int along = 0;
        // hAlign 0 starts at the run's start, 1 centres and 2 ends. With L 100 and cx 60, centring
        // gives 20 and end alignment gives 40.
        if (hAlign == 1)
            along = TDevice::Round((L - cx) / 2.0);
        else if (hAlign == 2)
            along = L - cx;
        int across = 0;
        // With D 100, two lines and s 24: top alignment puts lines at 0 and 24, centring at 26 and
        // 50, and bottom alignment at 52 and 76.
        if (vAlign == 1)
            across = TDevice::Round((D - n * s) / 2 + i * s);
        else if (vAlign == 2)
            across = TDevice::Round(D - s * (n - i));
        else
            across = TDevice::Round(i * s);

        int x = 0, y = 0;
        // From the anchored corner, along and across are turned into page coordinates. Face 1
        // climbs from the bottom, face 2 runs left and up from the bottom right, and face 3 runs
        // down from the top right.
        switch (face) {
        case 0:
            x = l + along;
            y = t + across;
            break;
        case 1:
            x = l + across;
            y = b - along;
            break;
        case 2:
            x = r - along;
            y = b - across;
            break;
        default:
            x = r - across;
            y = t + along;
            break;
        }
        canvas.TextOut(x, y, line, &clip);
    }
}
