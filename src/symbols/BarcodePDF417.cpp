/*
 * Drives the PDF417 symbol. Each setter that changes the encoding stores the value only when it
 * differs, then calls Reencode. Reencode converts the text through the code page and hands the
 * bytes and the gathered options to TPDF417Encoder. The module width and height travel in the
 * options too, though their setters do not re-encode.
 */
#include "symbols/BarcodePDF417.h"

#include "platform/CodePage.h"
#include "symbols/BarcodeError.h"

// Modules two pixels wide and eight high, then an encoding of the default text so the symbol can
// be drawn at once.
TBarcodePDF417::TBarcodePDF417() {
    FPixelWidth = 2;
    FPixelHeight = 8;
    Reencode();
}

void TBarcodePDF417::SetText(const QString& value) {
    if (value == FText)
        return;
    FText = value;
    Reencode();
}

void TBarcodePDF417::Assign(const TBarcode2DBase& source) {
    // The options first, so that the text arriving through the frame's
    // Assign encodes with them.
    if (const auto* pdf = dynamic_cast<const TBarcodePDF417*>(&source)) {
        FAspectRatio = pdf->FAspectRatio;
        FColumns = pdf->FColumns;
        FRows = pdf->FRows;
        FCodePage = pdf->FCodePage;
        FCompactionMode = pdf->FCompactionMode;
        FErrorCorrection = pdf->FErrorCorrection;
    }
    // When the text is equal nothing is encoded and the copy keeps the source's matrix; the error
    // text ends up as the source's either way.
    TBarcode2DBase::Assign(source);
}

// Compared exactly: any different double re-encodes, and an equal one does nothing.
void TBarcodePDF417::SetAspectRatio(double value) {
    if (value == FAspectRatio)
        return;
    FAspectRatio = value;
    Reencode();
}

void TBarcodePDF417::SetColumns(int value) {
    if (value == FColumns)
        return;
    FColumns = value;
    Reencode();
}

void TBarcodePDF417::SetRows(int value) {
    if (value == FRows)
        return;
    FRows = value;
    Reencode();
}

void TBarcodePDF417::SetErrorCorrection(PDF417ErrorCorrection value) {
    if (value == FErrorCorrection)
        return;
    FErrorCorrection = value;
    Reencode();
}

void TBarcodePDF417::SetCodePage(int value) {
    if (value == FCodePage)
        return;
    FCodePage = value;
    Reencode();
}

void TBarcodePDF417::SetCompactionMode(PDF417CompactionMode value) {
    if (value == FCompactionMode)
        return;
    FCompactionMode = value;
    Reencode();
}

void TBarcodePDF417::SetPixelWidth(int value) {
    FPixelWidth = value;
}

void TBarcodePDF417::SetPixelHeight(int value) {
    FPixelHeight = value;
}

// A trial encoding only; neither the matrix nor the error text changes.
bool TBarcodePDF417::CanEncode() const {
    try {
        TPDF417Encoder::Encode(Bytes(), Options());
        return true;
    } catch (const EBarcodeError&) {
        return false;
    }
}

TPDF417Options TBarcodePDF417::Options() const {
    TPDF417Options options;
    options.ErrorCorrection = FErrorCorrection;
    options.Columns = FColumns;
    options.Rows = FRows;
    options.AspectRatio = FAspectRatio;
    options.CompactionMode = FCompactionMode;
    options.CodePage = FCodePage;
    options.ModuleWidth = FPixelWidth;
    options.ModuleHeight = FPixelHeight;
    return options;
}

QByteArray TBarcodePDF417::Bytes() const {
    return TCodePage::FromUnicode(FText, FCodePage);
}

void TBarcodePDF417::Reencode() {
    try {
        SetMatrix(TPDF417Encoder::Encode(Bytes(), Options()));
        // Cleared only once the new matrix is in place. On failure the previous matrix stays and
        // the encoder's message replaces the error text.
        FErrorText.clear();
    } catch (const EBarcodeError& e) {
        FErrorText = QString::fromUtf8(e.what());
    }
}
