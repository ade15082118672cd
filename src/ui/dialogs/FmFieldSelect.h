#pragma once

#include "ui/dialogs/FmGridSelect.h"

// Picks one of the twenty fields of the label's data table by the name the
// search settings keep: the word for a field in the UI language followed by
// its number.
class TFmFieldSelect : public TFmGridSelect {
    Q_OBJECT
public:
    static constexpr int FieldCount = 20;

    explicit TFmFieldSelect(QWidget* parent = nullptr);

    std::optional<QString> Result() const override { return Cell(CurrentRow(), 0); }
    static std::optional<QString> Choose(QWidget* parent);
};
