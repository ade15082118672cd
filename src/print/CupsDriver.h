#pragma once

#include <QString>
#include <cups/raster.h>
#include <optional>

// What the driver of a CUPS queue takes, as the queue's PPD declares it.
namespace TCupsDriver {
// The page header the driver expects by default (the PPD's defaults with the
// queue's own options marked) when it takes CUPS raster in one colour: one
// bit or 8-bit grey, with black or white as the colour. Nothing for every
// other queue: PDF, PostScript and office printers, colour raster drivers,
// queues without a PPD, or when the scheduler does not answer.
std::optional<cups_page_header2_t> MonochromeRaster(const QString& queue);
} // namespace TCupsDriver
