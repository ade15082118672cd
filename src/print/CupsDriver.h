#pragma once

#include <QString>
#include <cups/raster.h>
#include <optional>

// A device that takes CUPS raster, as its driver describes it.
struct TCupsRasterDevice {
    // The page header the driver expects: its resolution, colour and settings.
    cups_page_header2_t Header;
    // The driver makes the copies of a page (a label printer prints one
    // picture many times); otherwise every copy must come as a page.
    bool MakesCopies = true;
};

// What the driver of a CUPS queue takes, as the queue's PPD declares it.
namespace TCupsDriver {
// The device when the driver takes CUPS raster in one colour (one bit or
// 8-bit grey, with black or white as the colour), with the PPD's defaults and
// the queue's own options marked. Nothing for every other queue: PDF,
// PostScript and office printers, colour raster drivers, queues without a
// PPD, or when the scheduler does not answer.
std::optional<TCupsRasterDevice> MonochromeRaster(const QString& queue);
} // namespace TCupsDriver
