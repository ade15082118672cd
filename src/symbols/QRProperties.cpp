/*
 * Forwards each QR Code option to the TBarcodeQR the properties were built on: every getter and
 * setter calls the same-named member of Symbol(), a cast of the base class's FWhose, so these
 * properties hold no state.
 */
#include "symbols/QRProperties.h"

TQRProperties::TQRProperties(TBarcodeQR* whose) : TBarcode2DProperties(whose) {}

TQRCodeEncoding TQRProperties::GetEncoding() const {
    return Symbol()->GetEncoding();
}

void TQRProperties::SetEncoding(TQRCodeEncoding value) {
    Symbol()->SetEncoding(value);
}

TQRErrorLevels TQRProperties::GetErrorLevels() const {
    return Symbol()->GetErrorLevels();
}

void TQRProperties::SetErrorLevels(TQRErrorLevels value) {
    Symbol()->SetErrorLevels(value);
}

int TQRProperties::GetQuietZone() const {
    return Symbol()->GetQuietZone();
}

void TQRProperties::SetQuietZone(int value) {
    Symbol()->SetQuietZone(value);
}

int TQRProperties::GetPixelSize() const {
    return Symbol()->GetPixelSize();
}

void TQRProperties::SetPixelSize(int value) {
    Symbol()->SetPixelSize(value);
}
