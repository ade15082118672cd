#pragma once

#include "platform/Fixed4.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// Device-pixel arithmetic shared by every item: positions round half to
// even, font sizes and spacings are cut toward zero, pens never fall below
// one pixel.
namespace TDevice {
// rnd(value): round half to even.
int Round(double value);
// trunc(value): cut toward zero.
int Trunc(double value);
// rnd((offset + coordinate) x density / 10000): a label coordinate on the
// device, the offset being the label's place on the sheet.
int Coord(Fixed4 offset, Fixed4 coordinate, double density);
// rnd(length x density / 10000).
int Length(Fixed4 length, double density);
// trunc(length x density / 10000), for font sizes and spacings.
int TruncLength(Fixed4 length, double density);
// rnd(width x density / 10000), at least 1.
int PenWidth(Fixed4 width, double density);
} // namespace TDevice

// The sheet rotation of the printer and the preview: an item converts its
// points unrotated and then maps them with the sheet's width W and height H
// in device pixels. Code 0, 1, 2, 3 is 0, 90, 180, 270 degrees.
struct TSheetRotation {
    int angle = 0;
    int W = 0;
    int H = 0;

    QPoint Map(QPoint p) const;
    // Maps the rectangle (l, t, r, b); the result is (l, t, r, b) again,
    // r and b exclusive as they were.
    QRect MapRect(int l, int t, int r, int b) const;
};

// A font as the items describe it, in device pixels.
struct TFontRecord {
    QString FaceName;
    // Cell height (ascent plus descent).
    int Height = 0;
    // Average character width; 0 is the face's natural width.
    int Width = 0;
    // Tenths of a degree counter-clockwise: 0, 900, 1800 or -900.
    int Escapement = 0;
    // 800 is bold, anything else normal.
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;

    // The escapement of a reading direction (face 0, 1, 2, 3).
    static int EscapementOfFace(int face);
};

// Dash patterns of lines and outlines.
enum class TDashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// The drawing surface the items paint on: a design bitmap, a preview bitmap
// or a printer page. It speaks device pixels with the origin at the top-left
// and y downwards. Every operation leaves the painter's pen, brush, font,
// clip and transform as it found them, except the font and character extra
// the text operations select on purpose.
class TCanvas {
public:
    enum class TSurface { DesignBitmap, PreviewBitmap, PrinterPage };

    // The painter must be active on its device for the canvas's lifetime.
    // dpiX and dpiY are the device's pixels per inch.
    TCanvas(QPainter& painter, TSurface surface, double dpiX, double dpiY);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    QPainter& Painter() { return FPainter; }
    TSurface Surface() const { return FSurface; }
    bool IsPrinter() const { return FSurface == TSurface::PrinterPage; }
    double DpiX() const { return FDpiX; }
    double DpiY() const { return FDpiY; }
    // Whether InvertRect can invert what is already drawn (a raster device).
    bool CanInvert() const;
    // Whether the page ends up as a vector document, where symbols become
    // filled rectangles (see StretchDraw). A PDF device says so by itself; a
    // page recorded for one is told.
    bool VectorSymbols() const;
    void SetVectorSymbols(bool on) { FVectorSymbols = on; }

    // Text. SelectFont and SetCharacterExtra stay in force for the following
    // runs; the extra is added after every character.
    void SelectFont(const TFontRecord& font);
    const TFontRecord& Font() const { return FFont; }
    void SetCharacterExtra(int pixels) { FCharExtra = pixels; }
    int CharacterExtra() const { return FCharExtra; }
    // The extent of a run measured along its own baseline: width with the
    // character extra, height the cell height. Measuring needs no device, so
    // a run measures the same on every surface.
    QSize TextExtent(const QString& text) const;
    static QSize MeasureText(const TFontRecord& font, int charExtra, const QString& text);
    // Draws a run whose cell's top-left corner (before turning by the
    // escapement) lies at (x, y), clipped to clip when it is given.
    void TextOut(int x, int y, const QString& text, const QRect* clip = nullptr);

    // Shapes with GDI's conventions: the box (l, t, r, b) excludes its right
    // column and bottom row; the outline is drawn with the pen, the inside
    // filled with the brush unless the brush is clear.
    void SetPen(const QColor& color, int width, TDashStyle style = TDashStyle::Solid);
    void SetClearPen();
    void SetBrush(const QColor& color);
    void SetClearBrush();
    void FillRect(const QRect& rect, const QColor& color);
    void Rectangle(int l, int t, int r, int b);
    void RoundRect(int l, int t, int r, int b, int cornerWidth, int cornerHeight);
    void Ellipse(int l, int t, int r, int b);
    void Polygon(const QPolygon& points);
    // Move-to and line-to with the current pen; the last pixel is left out.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Inverts every pixel already drawn in the rectangle (black becomes white).
    // On a surface that cannot invert this does nothing; see CanInvert.
    void InvertRect(const QRect& rect);
    // Stretches a bitmap over the rectangle without smoothing. A sharp
    // bitmap is black and white with hard edges (a symbol). A vector page
    // keeps every bitmap losslessly, never as a lossy photograph, and one
    // that is black and white at one bit a pixel.
    void StretchDraw(const QRect& rect, const QImage& image, bool sharp = false);

private:
    // The font to draw a measured run with on this canvas's device.
    QFont DeviceFont(const QFont& font, int charExtra) const;
    // The factor by which Qt multiplies letter spacing on this device.
    int SpacingScale() const;

    QPainter& FPainter;
    TSurface FSurface;
    double FDpiX, FDpiY;
    TFontRecord FFont;
    int FCharExtra = 0;
    QPoint FPenPos;
    QColor FPenColor = Qt::black;
    int FPenWidth = 1;
    TDashStyle FPenStyle = TDashStyle::Solid;
    bool FClearPen = false;
    QColor FBrushColor = Qt::white;
    bool FClearBrush = false;
    bool FVectorSymbols = false;
};

// A bitmap made of equal blocks (a symbol drawn several pixels a module, bars
// drawn many rows high) reduced to one pixel a block, in 8-bit grey; the same
// size when it has no coarser grid.
QImage Condensed(const QImage& image);

// GDI's region test for a polygon in alternate mode: a point is inside when
// the centre of its pixel is, so left and top edges hit and right and bottom
// edges do not.
bool PtInPolygon(const QPolygon& polygon, QPoint point);
