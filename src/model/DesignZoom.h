#pragma once

#include <QStringView>

class TLabelPrint;

// The designer's zoom arithmetic: steps of 0.01 between 0.2 and 8.0, the
// zoom that fits the label into a panel, and the presets of the zoom menu.
namespace TDesignZoom {
constexpr double Step = 0.01;
constexpr double Largest = 8.0;
constexpr double Smallest = 0.2;

// One step larger below the largest zoom; unchanged at or above it.
double In(double zoom);
// One step smaller above the smallest zoom; unchanged at or below it.
double Out(double zoom);
// The zoom that shows the label and its left and top margins in a panel of
// that many pixels: 95 % of the tighter fit, never above 1.0.
double Fit(const TLabelPrint& label, int panelWidth, int panelHeight);
// The zoom rate in per cent of a preset caption such as "150%"; 200 when
// the caption is not a number.
int PresetRate(QStringView caption);
// The zoom rate stored for a zoom.
int Rate(double zoom);
} // namespace TDesignZoom
