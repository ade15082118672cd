/*
 * Draws linear symbols through the program's own TBarcode painting and checks them against outside
 * tools: zxing-cpp reads rendered images back, and zint encodes the same data for a bit-by-bit
 * comparison. Render turns a barcode into an RGB image with a white quiet zone. Decode reads that
 * image as one linear symbol, while ReadFramed reads any picture after adding a white frame and
 * moves the found corners back into the picture's own coordinates. Bits and ZintBits both produce
 * strings of '1' (bar) and '0' (space), one character per width unit, so the two encoders' output
 * can be compared directly.
 */
#include "SymbolTestSupport.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>
#include <zint.h>

QImage TSymbolTest::Render(TBarcode& barcode, int modulePx, int heightPx, int angle, int quietModules) {
    barcode.FAngle = angle;
    // Encoding may rewrite the text (padding, check digits): draw what was asked for.
    const QByteArray text = barcode.FText;
    // Width in pixels is the symbol's width units times modulePx. For example, 95 units at 2 px
    // gives 190; with 12 quiet modules (24 px per side) and height 60 at angle 0, the image is 238
    // by 108.
    const int width = barcode.GetWidth() * modulePx;
    barcode.FText = text;
    const int quiet = quietModules * modulePx;
    const bool upright = angle == 0 || angle == 180;
    // At 90 or 270 degrees the bars run across the image, so width and height are swapped.
    const QSize symbol = upright ? QSize(width, heightPx) : QSize(heightPx, width);
    QImage image(symbol.width() + 2 * quiet, symbol.height() + 2 * quiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    barcode.DrawBarcode(painter, QRect(QPoint(quiet, quiet), symbol));
    painter.end();
    return image;
}

std::vector<ZXing::Result> TSymbolTest::ReadFramed(const QImage& source, bool all, int margin) {
    // Drawing onto a Grayscale8 image converts any source format to the single-byte luminance
    // layout that the Lum ImageView expects.
    QImage framed(source.width() + 2 * margin, source.height() + 2 * margin, QImage::Format_Grayscale8);
    framed.fill(255);
    {
        QPainter painter(&framed);
        painter.drawImage(margin, margin, source);
    }
    const ZXing::ImageView view(framed.constBits(), framed.width(), framed.height(), ZXing::ImageFormat::Lum,
                                int(framed.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    hints.setReturnCodabarStartEnd(false);
    std::vector<ZXing::Result> results;
    if (all) {
        for (ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
            if (result.isValid())
                results.push_back(std::move(result));
    } else if (ZXing::Result result = ZXing::ReadBarcode(view, hints); result.isValid()) {
        results.push_back(std::move(result));
    }
    for (ZXing::Result& result : results) {
        ZXing::Position position = result.position();
        for (int i = 0; i < 4; ++i)
            position[i] = ZXing::PointI(position[i].x - margin, position[i].y - margin);
        result.setPosition(position);
    }
    return results;
}

std::optional<TSymbolTest::TDecoded> TSymbolTest::Decode(const QImage& source, bool eanAddOns) {
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::LinearCodes);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    hints.setReturnCodabarStartEnd(false);
    if (eanAddOns)
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    TDecoded decoded;
    decoded.Format = QString::fromStdString(ZXing::ToString(result.format()));
    decoded.Text = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    decoded.SymbologyId = QString::fromStdString(result.symbologyIdentifier());
    return decoded;
}

QByteArray TSymbolTest::Bits(TBarcode& barcode, const QByteArray& modules) {
    QByteArray bits;
    for (char code : modules)
        bits += QByteArray(barcode.ModuleWidth(code), code >= '5' ? '1' : '0');
    return bits;
}

QByteArray TSymbolTest::ZintBits(int zintSymbology, const QByteArray& data, int option2) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = zintSymbology;
    symbol->option_2 = option2;
    QByteArray bits;
    // zint returns codes below 5 for success or warnings and 5 and above for errors; on an error
    // the result stays empty.
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) <
        5) {
        for (int x = 0; x < symbol->width; ++x)
            bits += ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1) ? '1' : '0';
    }
    ZBarcode_Delete(symbol);
    return bits;
}
