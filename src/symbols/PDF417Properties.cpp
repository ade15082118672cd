/*
 * Gives a PDF417 symbol's options as get/set pairs. Each getter reads the symbol's field directly,
 * and each setter calls the symbol's own setter, so whatever that setter does on a change also
 * happens for property writes.
 */
#include "symbols/PDF417Properties.h"

#include "symbols/BarcodePDF417.h"

TPDF417Properties::TPDF417Properties(TBarcodePDF417* whose) : TBarcode2DProperties(whose) {}

// The unchecked static_cast relies on FWhose holding the TBarcodePDF417 that was passed to the
// constructor. Any other object there would make every accessor below undefined.
TBarcodePDF417* TPDF417Properties::Symbol() const {
    // Bound to a PDF417 symbol by the constructor.
    return static_cast<TBarcodePDF417*>(FWhose);
}

// Getters read the stored field and skip the symbol's setters, so they return whatever the last
// setter call stored.
double TPDF417Properties::GetAspectRatio() const {
    return Symbol()->FAspectRatio;
}

void TPDF417Properties::SetAspectRatio(double value) {
    Symbol()->SetAspectRatio(value);
}

int TPDF417Properties::GetColumns() const {
    return Symbol()->FColumns;
}

void TPDF417Properties::SetColumns(int value) {
    Symbol()->SetColumns(value);
}

int TPDF417Properties::GetRows() const {
    return Symbol()->FRows;
}

void TPDF417Properties::SetRows(int value) {
    Symbol()->SetRows(value);
}

PDF417ErrorCorrection TPDF417Properties::GetErrorCorrection() const {
    return Symbol()->FErrorCorrection;
}

void TPDF417Properties::SetErrorCorrection(PDF417ErrorCorrection value) {
    Symbol()->SetErrorCorrection(value);
}

int TPDF417Properties::GetCodePage() const {
    return Symbol()->FCodePage;
}

void TPDF417Properties::SetCodePage(int value) {
    Symbol()->SetCodePage(value);
}

PDF417CompactionMode TPDF417Properties::GetCompactionMode() const {
    return Symbol()->FCompactionMode;
}

void TPDF417Properties::SetCompactionMode(PDF417CompactionMode value) {
    Symbol()->SetCompactionMode(value);
}

int TPDF417Properties::GetPixelWidth() const {
    return Symbol()->FPixelWidth;
}

void TPDF417Properties::SetPixelWidth(int value) {
    Symbol()->SetPixelWidth(value);
}

int TPDF417Properties::GetPixelHeight() const {
    return Symbol()->FPixelHeight;
}

void TPDF417Properties::SetPixelHeight(int value) {
    Symbol()->SetPixelHeight(value);
}
