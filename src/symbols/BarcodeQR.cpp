/*
 * Turns the QR symbol's text into the bytes and mode that the chosen encoding calls for, and
 * encodes them with TQREncoder. Each change of text, encoding, error level or QR quiet zone runs
 * Regenerate; the pixel size affects only the drawing. A failure keeps the previous matrix and
 * records the message. A flag remembers whether the error text came from the encoder.
 */
#include "symbols/BarcodeQR.h"

#include "platform/CodePage.h"
#include "symbols/BarcodeError.h"

namespace {

// The 45 characters of the QR alphanumeric set; lowercase letters are not among them.
bool IsAlphanumeric(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u == ' ' || u == '$' || u == '%' || u == '*' ||
           u == '+' || u == '-' || u == '.' || u == '/' || u == ':';
}

bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Characters above U+00FF are dropped, not replaced: "aЖb" gives the two bytes "ab".
QByteArray Latin1Filtered(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() < 0x100)
            bytes.append(char(c.unicode()));
    return bytes;
}

} // namespace

TBarcodeQR::TBarcodeQR() {
    FPixelWidth = 4;
    FPixelHeight = 4;
    Regenerate();
}

QByteArray TBarcodeQR::DataBytes(const QString& text, TQRCodeEncoding encoding, TQRMode* mode) {
    QByteArray bytes;
    switch (encoding) {
    case qrNumeric:
    case qrAlphanumeric:
        *mode = encoding == qrNumeric ? TQRMode::Numeric : TQRMode::Alphanumeric;
        // Characters outside the chosen set are silently dropped: "12a3" in numeric mode gives
        // "123".
        for (QChar c : text)
            if (encoding == qrNumeric ? IsDigit(c) : IsAlphanumeric(c))
                bytes.append(char(c.unicode()));
        return bytes;
    case qrISO88591:
        *mode = TQRMode::Byte;
        return Latin1Filtered(text);
    case qrUTF8NoBOM:
        *mode = TQRMode::Byte;
        return text.toUtf8();
    case qrUTF8BOM:
        *mode = TQRMode::Byte;
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case qrShift_JIS:
        *mode = TQRMode::Kanji;
        return TCodePage::FromUnicode(text, 932);
    default:
        break;
    }
    // Automatic: digits and the alphanumeric set are ASCII, so the encoder
    // picks those modes from the bytes; anything else is byte mode, in
    // ISO-8859-1 when every character allows it.
    *mode = TQRMode::Auto;
    // One character at or above U+0100 sends the whole text as UTF-8. Otherwise "café" becomes
    // four Latin-1 bytes.
    for (QChar c : text)
        if (c.unicode() >= 0x100)
            return text.toUtf8();
    return Latin1Filtered(text);
}

void TBarcodeQR::Regenerate() {
    TQROptions options;
    options.ErrorLevel = FErrorLevels;
    options.QuietZone = FQRQuietZone;
    // DataBytes also writes the mode into the options.
    const QByteArray bytes = DataBytes(FText, FEncoding, &options.Mode);
    try {
        SetMatrix(TQREncoder::Encode(bytes, options));
        // Cleared on success only when the last encoding had failed; otherwise a text set through
        // SetErrorText survives.
        if (FEncodeFailed)
            FErrorText.clear();
        FEncodeFailed = false;
    } catch (const EBarcodeError& e) {
        FEncodeFailed = true;
        FErrorText = QString::fromStdString(e.what());
    }
}

void TBarcodeQR::SetText(const QString& value) {
    if (value == FText)
        return;
    FText = value;
    Regenerate();
}

void TBarcodeQR::SetEncoding(TQRCodeEncoding value) {
    if (value == FEncoding)
        return;
    FEncoding = value;
    Regenerate();
}

void TBarcodeQR::SetErrorLevels(TQRErrorLevels value) {
    if (value == FErrorLevels)
        return;
    FErrorLevels = value;
    Regenerate();
}

void TBarcodeQR::SetQuietZone(int value) {
    // Values outside 0 to 100 are ignored without any message.
    if (value == FQRQuietZone || value < 0 || value > 100)
        return;
    FQRQuietZone = value;
    Regenerate();
}

void TBarcodeQR::SetPixelSize(int value) {
    FPixelWidth = value;
    FPixelHeight = value;
}

void TBarcodeQR::Assign(const TBarcode2DBase& source) {
    TBarcode2DBase::Assign(source);
    if (const auto* qr = dynamic_cast<const TBarcodeQR*>(&source)) {
        FEncoding = qr->FEncoding;
        FQRQuietZone = qr->FQRQuietZone;
        FErrorLevels = qr->FErrorLevels;
    }
    // Always re-encodes, because the base Assign's SetText runs only when the text differs and
    // before these options are copied.
    Regenerate();
}
