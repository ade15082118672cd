#pragma once

#include "symbols/ModuleMatrix.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// What the three 2D symbologies share: the module matrix (packed: FHeight rows
// of (FWidth + 7) / 8 bytes, most significant bit leftmost, 1 dark), the module
// size, rotation, quiet zone and the drawing of the matrix. Each symbology
// derives from it, re-encodes in SetText and fills the matrix.
class TBarcode2DBase {
public:
    TBarcode2DBase();
    virtual ~TBarcode2DBase();
    TBarcode2DBase(const TBarcode2DBase&) = delete;
    TBarcode2DBase& operator=(const TBarcode2DBase&) = delete;

    virtual void SetShowText(bool value);
    virtual void SetRotation(int value);
    // Stores the text when it differs; symbologies re-encode.
    virtual void SetText(const QString& value);
    virtual void SetZoom(double value);
    virtual void SetFontScaled(bool value);
    virtual void SetFont(const QFont& value);
    virtual void SetColor(const QColor& value);
    virtual void SetColorBar(const QColor& value);
    virtual void SetErrorText(const QString& value);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual void Assign(const TBarcode2DBase& source);
    virtual int GetFooterHeight() const;
    // Set while a caller that has painted the symbol's area white draws it:
    // only the dark modules are painted then.
    bool FGroundIsWhite = false;
    virtual void Draw2DBarcode(QPainter& canvas, int X, int Y, double ScaleX, double ScaleY) const;
    // The matrix as an SVG drawing: every dark module a filled circle in its
    // 50 x 50 cell.
    bool CreateMetaFile(const QString& FileName) const;

    // Replaces the packed matrix from an encoder's result.
    void SetMatrix(const TModuleMatrix& matrix);
    bool IsDark(int row, int column) const;

    QByteArray FImage;
    int32_t FHeight = 0, FWidth = 0;
    int32_t FPixelWidth = 2, FPixelHeight = 2;
    bool FShowText = true;
    int32_t FRotation = 0;
    QString FText = QStringLiteral("12345678");
    double FZoom = 1.0;
    bool FFontScaled = true;
    QFont FFont;
    QColor FColor = Qt::white;
    QColor FColorBar = Qt::black;
    QString FErrorText;
    int32_t FQuietZone = 0;
};
