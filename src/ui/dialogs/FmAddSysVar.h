#pragma once

#include "ui/dialogs/FmGridSelect.h"

// Lists the system variables a text can show, with what each means.
class TFmAddSysVar : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmAddSysVar(QWidget* parent = nullptr);

    // The system-variable token of the current row.
    std::optional<QString> Result() const override;
    static std::optional<QString> Choose(QWidget* parent);
};
