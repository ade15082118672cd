#pragma once

#include "symbols/BarcodeType.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <array>

class QPainter;

// The linear barcode encoder: turns a text and a symbology into a module
// string, measures it in width units and draws it, rotated, into a rectangle.
// Encoding and measuring need no drawing surface. Each linear barcode item owns
// one and sets it up before every use.
class TBarcode {
public:
    TBarcode() = default;

    double FAngle = 0;
    QColor FColor = Qt::white;
    QColor FColorBar = Qt::black;
    bool FCheckSum = false;
    TCheckSumMethod FCheckSumMethod = TCheckSumMethod::csmModulo10;
    int32_t FHeight = 0;
    int32_t FLeft = 0, FTop = 0;
    int32_t FModul = 1;
    double FRatio = 2.0;
    // The text to encode, in the system's 8-bit code page. Encoding pads it and
    // appends check digits.
    QByteArray FText;
    int FTyp = bcCodeEAN13;
    // Widths of the four width classes, set by MakeModules.
    std::array<int8_t, 4> modules{1, 2, 3, 4};
    // The human-readable text of the last encoding.
    QByteArray FTextReal;

    // Copies every setting and the text.
    void Assign(const TBarcode& source);
    // The module string for the current settings; throws EBarcodeError.
    QByteArray MakeData();
    // The width of MakeData's string in width units.
    int GetWidth();
    // The width of a module string in width units.
    int WidthOf(const QByteArray& data) const;
    // Draws the symbol so that it fills rect (device pixels).
    void DrawBarcode(QPainter& canvas, const QRect& rect, bool showText = false);
    // The picture DrawBarcode stretches over rect: one pixel per width unit
    // along the symbol and one per device pixel across it, turned by FAngle;
    // null when there is nothing to draw.
    QImage BarcodeImage(const QRect& rect);
    // The same for a module string already made: a caller that draws bars
    // and text of one encoding encodes once (encoding changes FText).
    QImage BarcodeImage(const QByteArray& data, const QRect& rect);
    // The picture of BarcodeImage before it is turned: the symbol upright,
    // bars standing on the bottom edge, one row per device pixel up to
    // MaxRows; a taller symbol (a box no label has) gets MaxRows rows and is
    // drawn stretched.
    QImage UprightImage(const QByteArray& data, const QRect& rect);
    static constexpr int MaxRows = 16384;
    // An upright picture turned by FAngle.
    QImage Turned(const QImage& upright) const;

    void MakeModules();
    // The width of one module code; throws EBarcodeError for a code that is none.
    int ModuleWidth(char code) const;
};
