/*
 * Renders a label outside a print job. LabelImage sizes a white RGB image from the label's size at
 * its DPI times the zoom, draws the design through DrawSelf2Bit on a design-bitmap canvas and,
 * with a positive border width, copies it into a larger image filled with the border colour.
 * SaveToJpeg saves that image as a JPEG at quality 95. Draw2D2Meta has the first 2D barcode item's
 * symbol write itself to a file.
 */
#include "print/LabelExport.h"

#include "items/Canvas.h"
#include "items/LabelBar2D.h"
#include "items/LabelRender.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace TLabelExport {
void DrawSelf2Bit(TLabelPrint& label, TCanvas& canvas, double zoom) {
    // The items draw at the label's own density; the zoom scales the page.
    QPainter& painter = canvas.Painter();
    // Saving and restoring the painter keeps the zoom scale from reaching later drawing.
    painter.save();
    painter.scale(zoom, zoom);
    TLabelRender::DrawDesign(label, canvas);
    painter.restore();
}

QImage LabelImage(TLabelPrint& label, int borderWidth, const QColor& borderColor, double zoom) {
    // Zero, negative or NaN zoom (NaN fails every comparison) falls back to 1.
    if (!(zoom > 0))
        zoom = 1.0;
    // Dots per millimetre: 300 dpi at zoom 2 gives 300 / 25.4 * 2 ≈ 23.6.
    const double density = label.FDPI / 25.4 * zoom;
    // The stored density is the label's own, not zoomed: 300 dpi gives 11811 dots per metre.
    const int dotsPerMeter = int(std::lround(label.FDPI / 0.0254));
    QImage image(std::max(1, TDevice::Length(label.FWidth, density)),
                 std::max(1, TDevice::Length(label.FHeight, density)), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        // The painter ends at the close of this block, before the image is returned or framed.
        QPainter painter(&image);
        TCanvas canvas(painter, TCanvas::TSurface::DesignBitmap, label.FDPI, label.FDPI);
        DrawSelf2Bit(label, canvas, zoom);
    }
    if (borderWidth <= 0)
        return image;
    // The border is added on every side: 400 x 200 with a border of 5 gives 410 x 210.
    QImage framed(image.width() + 2 * borderWidth, image.height() + 2 * borderWidth, QImage::Format_RGB32);
    framed.setDotsPerMeterX(dotsPerMeter);
    framed.setDotsPerMeterY(dotsPerMeter);
    framed.fill(borderColor);
    QPainter painter(&framed);
    painter.drawImage(borderWidth, borderWidth, image);
    painter.end();
    return framed;
}

void SaveToJpeg(TLabelPrint& label, const QString& fileName, int borderWidth, const QColor& borderColor,
                double zoom) {
    const QImage image = LabelImage(label, borderWidth, borderColor, zoom);
    if (!image.save(fileName, "JPG", 95))
        throw EKelvoraError(QStringLiteral("Cannot write %1").arg(fileName), TErrorKind::File);
}

bool Draw2D2Meta(TLabelPrint& label, const QString& fileName) {
    for (const auto& item : label.Items()) {
        auto* bar = dynamic_cast<TLabelBar2D*>(item.get());
        if (!bar)
            continue;
        // Only the first 2D item counts, and only with a symbology code other than 0.
        if (bar->FBarcodeType == 0)
            return false;
        bar->ConfigureView(bar->FRotation);
        // A non-empty error text from the barcode object is thrown as it stands.
        const QString error = bar->ObjBarcode->GetErrorText();
        if (!error.isEmpty())
            throw EKelvoraError(error);
        const TBarcode2DBase* symbol = bar->ObjBarcode->GetBarCode();
        if (!symbol || !symbol->CreateMetaFile(fileName))
            throw EKelvoraError(QStringLiteral("Cannot write %1").arg(fileName), TErrorKind::File);
        return true;
    }
    // The label has no 2D barcode item.
    return false;
}
} // namespace TLabelExport
