#pragma once

#include "symbols/Barcode.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <ZXing/Result.h>
#include <optional>
#include <vector>

// Drawing linear symbols the way the program does and reading them back with
// real decoders and a second encoder, none of which the program links.
class TSymbolTest {
public:
    // Draws the symbol with DrawBarcode at modulePx pixels per width unit,
    // heightPx high (along the bars), turned by angle (0, 90, 180, 270), with a
    // quiet zone of quietModules units added around it.
    static QImage Render(TBarcode& barcode, int modulePx = 2, int heightPx = 60, int angle = 0,
                         int quietModules = 12);

    struct TDecoded {
        QString Format;      // the decoder's format name ("Code128", "EAN-13", ...)
        QByteArray Text;     // the decoded content as bytes
        QString SymbologyId; // "]C1" for GS1-128, "]E0" for EAN-13, ...
    };
    // Reads one linear symbol with zxing-cpp (any linear format); nothing
    // when the decoder finds none.
    static std::optional<TDecoded> Decode(const QImage& image, bool eanAddOns = false);

    // zxing-cpp's reading of a whole picture of any format, framed by a white
    // margin (a symbol drawn up to the picture's edge has no quiet zone),
    // trying turns and harder: every symbol found when all is set, otherwise
    // the first. Positions are in the picture's own pixels.
    static std::vector<ZXing::Result> ReadFramed(const QImage& image, bool all, int margin = 40);

    // The symbol's elements as one character per width unit: '1' bar, '0' space.
    static QByteArray Bits(TBarcode& barcode, const QByteArray& modules);
    // The first row of zint's symbol for the same data, as the same kind of
    // bit string, and the row heights when asked (for height-modulated symbols).
    static QByteArray ZintBits(int zintSymbology, const QByteArray& data, int option2 = 0);
};
