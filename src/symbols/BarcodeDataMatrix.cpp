/*
 * Keeps the Data Matrix matrix in step with its text and options: each real change converts the
 * text to bytes and runs TDataMatrixEncoder, and a failure keeps the old matrix.
 */
#include "symbols/BarcodeDataMatrix.h"

#include "platform/CodePage.h"
#include "symbols/BarcodeError.h"

// Encodes the default text at once, so a new symbol already has a matrix to draw.
TBarcodeDataMatrix::TBarcodeDataMatrix() {
    FPixelWidth = 4;
    FPixelHeight = 4;
    Encode();
}

void TBarcodeDataMatrix::SetText(const QString& value) {
    if (value == FText)
        return;
    FText = value;
    Encode();
}

// The base Assign may re-encode through SetText with this object's old options. Copying the
// source's matrix, size and error text afterwards makes the copy match the source without another
// encoding.
void TBarcodeDataMatrix::Assign(const TBarcode2DBase& source) {
    TBarcode2DBase::Assign(source);
    const auto* other = dynamic_cast<const TBarcodeDataMatrix*>(&source);
    if (!other)
        return;
    FSymbolSize = other->FSymbolSize;
    FEncoding = other->FEncoding;
    FCodePage = other->FCodePage;
    // The source's matrix and error already belong to these options.
    FImage = other->FImage;
    FWidth = other->FWidth;
    FHeight = other->FHeight;
    FErrorText = other->FErrorText;
}

void TBarcodeDataMatrix::SetCodePage(int value) {
    if (value == FCodePage)
        return;
    FCodePage = value;
    Encode();
}

void TBarcodeDataMatrix::SetEncoding(DatamatrixEncoding value) {
    if (value == FEncoding)
        return;
    FEncoding = value;
    Encode();
}

void TBarcodeDataMatrix::SetSymbolSize(DatamatrixSymbolSize value) {
    if (value == FSymbolSize)
        return;
    FSymbolSize = value;
    Encode();
}

// Changes only the drawing size: the matrix is not re-encoded.
void TBarcodeDataMatrix::SetPixelSize(int value) {
    FPixelWidth = value;
    FPixelHeight = value;
}

// A code page of 0 stands for the system's code page.
QByteArray TBarcodeDataMatrix::TextBytes() const {
    // The "&1;" tokens are plain ASCII in every code page offered, so the
    // encoder finds them in the converted bytes.
    return TCodePage::FromUnicode(FText, FCodePage == 0 ? TCodePage::SystemCodePage() : FCodePage);
}

TDataMatrixOptions TBarcodeDataMatrix::Options() const {
    TDataMatrixOptions options;
    options.SymbolSize = FSymbolSize;
    options.Encoding = FEncoding;
    return options;
}

// A trial encoding whose result is dropped; the symbol's matrix and error text stay untouched.
bool TBarcodeDataMatrix::CanEncode() const {
    try {
        TDataMatrixEncoder::Encode(TextBytes(), Options());
        return true;
    } catch (const EBarcodeError&) {
        return false;
    }
}

void TBarcodeDataMatrix::Encode() {
    const QByteArray bytes = TextBytes();
    // Cleared before trying, so a success leaves no error text and a failure leaves only the new
    // message.
    FErrorText.clear();
    try {
        SetMatrix(TDataMatrixEncoder::Encode(bytes, Options()));
    } catch (const EBarcodeError& error) {
        FErrorText = QString::fromStdString(error.what());
    }
}
