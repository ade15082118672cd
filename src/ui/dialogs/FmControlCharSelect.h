#pragma once

#include "ui/dialogs/FmGridSelect.h"

// Lists the control characters, decimal, hexadecimal and name, for a text
// to hold one that cannot be typed.
class TFmControlCharSelect : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmControlCharSelect(QWidget* parent = nullptr);

    // The control-character token of the current row.
    std::optional<QString> Result() const override;
    static std::optional<QString> Choose(QWidget* parent);
};
