#include "print/CupsDriver.h"

#include <QByteArray>
#include <QFile>
#include <cups/cups.h>
#include <cups/ppd.h>
#include <memory>

// The PPD is where a queue's driver states the raster it takes and at what
// resolution; CUPS marks its PPD calls deprecated in favour of the printer's
// IPP attributes, which say neither.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

struct TPpdClose {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

struct TDestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// A filter line reads "source/type cost program" (or, for cupsFilter2,
// "source/type destination/type cost program").
bool TakesCupsRaster(const ppd_file_t& ppd) {
    for (int i = 0; i < ppd.num_filters; ++i)
        if (QByteArray(ppd.filters[i]).simplified().startsWith("application/vnd.cups-raster "))
            return true;
    return false;
}

bool IsMonochrome(const cups_page_header2_t& header) {
    const bool oneColour = header.cupsColorSpace == CUPS_CSPACE_K || header.cupsColorSpace == CUPS_CSPACE_W ||
                           header.cupsColorSpace == CUPS_CSPACE_SW;
    const bool depth = (header.cupsBitsPerColor == 1 || header.cupsBitsPerColor == 8) &&
                       header.cupsBitsPerPixel == header.cupsBitsPerColor;
    return oneColour && depth && header.HWResolution[0] > 0 && header.HWResolution[1] > 0;
}

} // namespace

namespace TCupsDriver {

std::optional<TCupsRasterDevice> MonochromeRaster(const QString& queue) {
    // A queue instance ("queue/instance") prints on its queue with options of its own.
    const QByteArray name = queue.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = queue.section(u'/', 1).toUtf8();
    // The scheduler hands out a copy of the PPD, which is ours to remove.
    const char* copy = cupsGetPPD(name.constData());
    if (!copy)
        return std::nullopt;
    const QByteArray path(copy);
    const std::unique_ptr<ppd_file_t, TPpdClose> ppd(ppdOpenFile(path.constData()));
    QFile::remove(QFile::decodeName(path));
    if (!ppd || !TakesCupsRaster(*ppd))
        return std::nullopt;

    const std::unique_ptr<cups_dest_t, TDestFree> dest(cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    const int numOptions = dest ? dest->num_options : 0;
    cups_option_t* options = dest ? dest->options : nullptr;
    ppdMarkDefaults(ppd.get());
    cupsMarkOptions(ppd.get(), numOptions, options);
    TCupsRasterDevice device{};
    if (cupsRasterInterpretPPD(&device.Header, ppd.get(), numOptions, options, nullptr) != 0 ||
        !IsMonochrome(device.Header))
        return std::nullopt;
    device.MakesCopies = !ppd->manual_copies;
    return device;
}

} // namespace TCupsDriver
