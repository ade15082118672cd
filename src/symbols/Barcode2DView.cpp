/*
 * Owns one 2D symbol and its property object, forwards the view's getters and setters to the
 * symbol, and lays the symbol out and draws it. Layout snaps the rotation, pushes the view's font
 * and colour into the symbol and sizes the view. GetRealBounds and Draw both call Layout first, so
 * it must run before the view's size is read.
 */
#include "symbols/Barcode2DView.h"

#include "symbols/BarcodeDataMatrix.h"
#include "symbols/BarcodePDF417.h"
#include "symbols/BarcodeQR.h"
#include "symbols/DataMatrixProperties.h"
#include "symbols/PDF417Properties.h"
#include "symbols/QRProperties.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <utility>

namespace {

// The symbol and the property object that points into it; the two are created together and
// replaced together.
struct TSymbolParts {
    std::unique_ptr<TBarcode2DBase> Symbol;
    std::unique_ptr<TBarcode2DProperties> Prop;
};

// The property object takes the raw pointer before ownership moves into the parts. Moving a
// unique_ptr leaves the object where it is, so the pointer stays valid.
template <class TSymbol, class TProperties> TSymbolParts Create() {
    auto symbol = std::make_unique<TSymbol>();
    TSymbolParts parts;
    parts.Prop = std::make_unique<TProperties>(symbol.get());
    parts.Symbol = std::move(symbol);
    return parts;
}

// Any value other than QR or Data Matrix, including numbers no symbology uses, yields PDF417.
TSymbolParts CreateSymbol(TBarcode2DType type) {
    switch (type) {
    case bcCodeQR:
        return Create<TBarcodeQR, TQRProperties>();
    case bcCodeDataMatrix:
        return Create<TBarcodeDataMatrix, TDataMatrixProperties>();
    default:
        return Create<TBarcodePDF417, TPDF417Properties>();
    }
}

int Round(double value) {
    return int(std::lround(value));
}

} // namespace

TBarcode2DView::TBarcode2DView() {
    TSymbolParts parts = CreateSymbol(FBarType);
    FBarCode = std::move(parts.Symbol);
    FProp = std::move(parts.Prop);
}

TBarcode2DView::~TBarcode2DView() {
    // The property object points into the symbol: it goes first.
    FProp.reset();
}

void TBarcode2DView::SetBarType(TBarcode2DType value) {
    // The same type with a symbol present changes nothing, so the text and options survive.
    if (value == FBarType && FBarCode)
        return;
    TSymbolParts parts = CreateSymbol(value);
    // The old property object goes before its symbol is replaced, so it never outlives the symbol
    // it points to.
    FProp.reset();
    FBarCode = std::move(parts.Symbol);
    FProp = std::move(parts.Prop);
    FBarType = value;
}

void TBarcode2DView::SetText(const QString& value) {
    FBarCode->SetText(value);
}

QString TBarcode2DView::GetText() const {
    return FBarCode->FText;
}

void TBarcode2DView::SetRotation(int value) {
    FBarCode->SetRotation(value);
}

int TBarcode2DView::GetRotation() const {
    return FBarCode->FRotation;
}

void TBarcode2DView::SetShowText(bool value) {
    FBarCode->SetShowText(value);
}

bool TBarcode2DView::GetShowText() const {
    return FBarCode->FShowText;
}

void TBarcode2DView::SetFontScaled(bool value) {
    FBarCode->SetFontScaled(value);
}

bool TBarcode2DView::GetFontScaled() const {
    return FBarCode->FFontScaled;
}

void TBarcode2DView::SetErrorText(const QString& value) {
    FBarCode->SetErrorText(value);
}

QString TBarcode2DView::GetErrorText() const {
    return FBarCode->FErrorText;
}

// Written straight to the symbol's field: no symbology setter runs and nothing is re-encoded.
void TBarcode2DView::SetQuietZone(int value) {
    FBarCode->FQuietZone = value;
}

int TBarcode2DView::GetQuietZone() const {
    return FBarCode->FQuietZone;
}

void TBarcode2DView::SetZoom(double value) {
    FBarCode->SetZoom(value);
}

double TBarcode2DView::GetZoom() const {
    return FBarCode->FZoom;
}

// Snaps to the nearest quarter turn: 100 gives 90, 200 gives 180 and 300 gives 270. Anything below
// 45 or above 315, negatives included, gives 0.
int TBarcode2DView::NormalizeRotation(int degrees) {
    if (degrees < 45 || degrees > 315)
        return 0;
    if (degrees <= 135)
        return 90;
    if (degrees <= 224)
        return 180;
    return 270;
}

QRectF TBarcode2DView::GetRealBounds() {
    // The rotation and the layout the bounds depend on, as drawing settles them.
    Layout();
    double w = FBarCode->GetWidth(), h = FBarCode->GetHeight();
    if (FBarCode->FRotation == 90 || FBarCode->FRotation == 270)
        std::swap(w, h);
    return QRectF(FLeft, FTop, w, h);
}

void TBarcode2DView::Layout() {
    TBarcode2DBase& symbol = *FBarCode;
    // Writes the snapped rotation back into the symbol, so every later reader of FRotation sees 0,
    // 90, 180 or 270.
    symbol.SetRotation(NormalizeRotation(symbol.FRotation));
    const bool turned = symbol.FRotation == 90 || symbol.FRotation == 270;
    // The view's font and colour overwrite the symbol's on every layout; an invalid view colour
    // gives white.
    symbol.SetFont(FFont);
    symbol.SetColor(FColor.isValid() ? FColor : QColor(Qt::white));

    int w = symbol.GetWidth(), h = symbol.GetHeight();
    if (turned)
        std::swap(w, h);
    // A text that does not scale with the zoom keeps its footer at full size, and only the rest is
    // zoomed. Example: unturned, width 100 and height 120 with a 15-pixel footer (9 pt at 96 dpi
    // is 12 pixels, plus 3), zoom 2. That gives FWidth 200 and FHeight 15 + 2 × 105 = 225. With a
    // scaled font the footer term is 0 and FHeight is 240.
    const int footer = symbol.FShowText && !symbol.FFontScaled ? symbol.GetFooterHeight() : 0;
    const double zoom = symbol.FZoom;
    if (turned) {
        FWidth = Round(footer + zoom * (w - footer));
        FHeight = Round(zoom * h);
    } else {
        FWidth = Round(zoom * w);
        FHeight = Round(footer + zoom * (h - footer));
    }
}

void TBarcode2DView::Draw(QPainter& canvas, double ScaleX, double ScaleY, int OffsetX, int OffsetY) {
    Layout();
    TBarcode2DBase& symbol = *FBarCode;
    const bool turned = symbol.FRotation == 90 || symbol.FRotation == 270;
    const double zoom = symbol.FZoom;
    const int X = Round(FLeft * ScaleX + OffsetX);
    const int Y = Round(FTop * ScaleY + OffsetY);
    const QRect area(X, Y, Round(FWidth * ScaleX), Round(FHeight * ScaleY));

    // An error text replaces the whole drawing. It is red, word-wrapped inside a 2-pixel margin,
    // at 8 points scaled by ScaleY and never below 1.
    if (!symbol.FErrorText.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(std::max(1, Round(8 * ScaleY)));
        canvas.save();
        canvas.setFont(font);
        canvas.setPen(Qt::red);
        canvas.drawText(area.adjusted(2, 2, -2, -2), Qt::TextWordWrap, symbol.FErrorText);
        canvas.restore();
        return;
    }

    // When the ground colour is white, DrawModules skips the light modules. The flag is cleared
    // right after the call, so other draws paint both kinds.
    canvas.fillRect(area, symbol.FColor);
    symbol.FGroundIsWhite = symbol.FColor == QColor(Qt::white);
    symbol.Draw2DBarcode(canvas, X, Y, ScaleX, ScaleY);
    symbol.FGroundIsWhite = false;
    if (symbol.FShowText) {
        // The text runs along the symbol's bottom edge, turned with it, in the
        // band the footer left free (below, or right of a turned symbol).
        const double textScale = symbol.FFontScaled ? zoom : 1.0;
        // The footer band, zoomed only when the font scales, in device pixels. It lies along the
        // bottom edge, or along the right edge for a turned symbol.
        const double band = symbol.GetFooterHeight() * textScale;
        QRectF strip =
            turned ? QRectF(area.right() + 1 - band * ScaleX, area.top(), band * ScaleX, area.height())
                   : QRectF(area.left(), area.bottom() + 1 - band * ScaleY, area.width(), band * ScaleY);
        QFont font = symbol.FFont;
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * textScale * ScaleY));
        canvas.save();
        canvas.setFont(font);
        canvas.setPen(symbol.FColorBar);
        // Drawing about the strip's centre lets one rotation serve all four turns. A turned
        // strip's size is transposed so the text rectangle runs along its length.
        canvas.translate(strip.center());
        canvas.rotate(-symbol.FRotation);
        const QSizeF size = turned ? strip.size().transposed() : strip.size();
        canvas.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), Qt::AlignCenter,
                        symbol.FText);
        canvas.restore();
    }
    if (FFrame) {
        canvas.save();
        canvas.setPen(FFrameColor);
        canvas.setBrush(Qt::NoBrush);
        // Shrunk by one pixel so the one-pixel outline lies inside the area.
        canvas.drawRect(area.adjusted(0, 0, -1, -1));
        canvas.restore();
    }
}
