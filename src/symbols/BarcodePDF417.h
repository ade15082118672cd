#pragma once

#include "symbols/Barcode2DBase.h"
#include "symbols/PDF417Encoder.h"

#include <QString>

// The PDF417 symbol: its text in a code page, compacted and laid out by
// TPDF417Encoder. A text that does not fit keeps the previous matrix and
// leaves the encoder's message in FErrorText, which the view draws instead.
class TBarcodePDF417 : public TBarcode2DBase {
public:
    TBarcodePDF417();

    void SetText(const QString& value) override;
    void Assign(const TBarcode2DBase& source) override;

    void SetAspectRatio(double value);
    void SetColumns(int value);
    void SetRows(int value);
    void SetErrorCorrection(PDF417ErrorCorrection value);
    void SetCodePage(int value);
    void SetCompactionMode(PDF417CompactionMode value);
    // Plain settings: they change the drawing, and the automatic size from
    // the next encoding on.
    void SetPixelWidth(int value);
    void SetPixelHeight(int value);

    // Whether the current text and options make a symbol.
    bool CanEncode() const;
    TPDF417Options Options() const;
    // The text in the symbol's code page: what a reader gets back.
    QByteArray Bytes() const;

    double FAspectRatio = 0.5;
    int32_t FColumns = 0;
    int32_t FRows = 0;
    PDF417ErrorCorrection FErrorCorrection = PDF417ErrorCorrection::AutoCorr;
    int32_t FCodePage = 437;
    PDF417CompactionMode FCompactionMode = PDF417CompactionMode::AutoCompaction;

private:
    void Reencode();
};
