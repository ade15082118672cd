#pragma once

#include "ui/dialogs/FmGridSelect.h"

// Lists the date codes with their values at this moment, kept current while
// the picker is open, and what each means.
class TFmAddDateTime : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmAddDateTime(QWidget* parent = nullptr);

    // The date-code token of the current row.
    std::optional<QString> Result() const override;
    static std::optional<QString> Choose(QWidget* parent);

private:
    void ShowValues();
};
