#pragma once

#include "print/CupsDriver.h"
#include "print/PrinterPort.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <cups/raster.h>
#include <memory>

class QFile;

// Pages composed at exactly a raster device's dots and written as a CUPS
// raster stream into a file, in the device's own format (one bit or 8-bit
// grey), for a queue whose driver takes CUPS raster: no filter resamples the
// page on its way to the device, so every bar keeps the width it was drawn
// with. Failures throw EKelvoraError.
class TCupsRaster {
public:
    explicit TCupsRaster(const TCupsRasterDevice& device);
    ~TCupsRaster();

    // The canvas's pixels per inch across and down for this paper: a
    // landscape canvas lies across the device's rows.
    QSizeF CanvasDpi(const TPaperSpec& paper) const;
    // A white page of exactly the paper's dots at the device's resolution,
    // as the canvas sees it (length wide when landscape).
    QImage BlankPage(const TPaperSpec& paper) const;

    // Starts the stream for pages of this paper, each printed copies times:
    // by the driver when it makes copies, else sent that many times.
    void Open(const QString& fileName, const TPaperSpec& paper, int copies);
    // Appends one page drawn on a BlankPage of the paper; a landscape page is
    // turned a quarter counter-clockwise onto the paper, as drivers turn it.
    void WritePage(const QImage& page);
    // Ends the stream; the file holds every page written so far.
    void Close();

private:
    QSize DevicePixels(const TPaperSpec& paper) const;
    QByteArray Row(const uchar* grey, int width) const;

    TCupsRasterDevice FDevice;
    cups_page_header2_t FPage;
    TPaperSpec FPaper;
    // How many times each page goes into the stream.
    int FRepeat = 1;
    std::unique_ptr<QFile> FFile;
    cups_raster_t* FStream = nullptr;
};
