/*
 * Steps, fits and reads designer zoom values, using the step and limits declared beside them.
 */
#include "model/DesignZoom.h"

#include "model/LabelPrint.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace TDesignZoom {

double In(double zoom) {
    return zoom < Largest ? zoom + Step : zoom;
}

double Out(double zoom) {
    return zoom > Smallest ? zoom - Step : zoom;
}

double Fit(const TLabelPrint& label, int panelWidth, int panelHeight) {
    // Pixels per millimetre come from the label's DPI, or 300 when it is unset. At 300 dpi a 100
    // mm label is about 1181 pixels wide.
    const double dots = (label.FDPI > 0 ? label.FDPI : 300) / 25.4;
    const double w = std::round((label.FWidth + label.FLeft).ToMM() * dots);
    const double h = std::round((label.FHeight + label.FTop).ToMM() * dots);
    if (w <= 0 || h <= 0 || panelWidth <= 0 || panelHeight <= 0)
        return 1.0;
    // Never below the smallest zoom: a label metres long still shows.
    return std::clamp(0.95 * std::min(panelWidth / w, panelHeight / h), Smallest, 1.0);
}

int PresetRate(QStringView caption) {
    bool ok = false;
    const int rate = caption.toString().remove(u'%').trimmed().toInt(&ok);
    // "150%" gives 150, while "abc" or "0%" give 200.
    return ok && rate > 0 ? rate : 200;
}

int Rate(double zoom) {
    return int(std::lround(zoom * 100));
}

} // namespace TDesignZoom
