#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class TCanvas;
class TLabelPrint;

// Pictures of a label outside a print job.
namespace TLabelExport {
// The label alone as the designer shows it (no sheet, no selection marks).
void DrawSelf2Bit(TLabelPrint& label, TCanvas& canvas, double zoom);
// The label as a picture at its own density times zoom (the designer's zoom
// when the designer exports), with a border of borderWidth pixels in
// borderColor around it (none for 0).
QImage LabelImage(TLabelPrint& label, int borderWidth, const QColor& borderColor, double zoom = 1.0);
// Saves LabelImage as a JPEG file; throws EKelvoraError when it cannot be written.
void SaveToJpeg(TLabelPrint& label, const QString& fileName, int borderWidth, const QColor& borderColor,
                double zoom = 1.0);
// Writes the first 2D barcode item's symbol to fileName as SVG, when that
// item's symbology code is not 0; nothing happens without such an item.
// Returns whether a file was written.
bool Draw2D2Meta(TLabelPrint& label, const QString& fileName);
} // namespace TLabelExport
