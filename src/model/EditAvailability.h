#pragma once

class TLabelPrint;

// Which editing commands the selection allows; the designer enables its
// commands from this whenever it is idle.
struct TEditAvailability {
    // Align six ways, equal spacing, same width and height: more than one
    // item selected.
    bool Arrange = false;
    // Same font: more than one selected, and the current item is a text.
    bool SameFont = false;
    // Top, bottom and delete: a current item.
    bool Current = false;
    // Centring on the label: at least one item selected.
    bool Centre = false;

    static TEditAvailability Of(const TLabelPrint* label);
    friend bool operator==(const TEditAvailability&, const TEditAvailability&) = default;
};
