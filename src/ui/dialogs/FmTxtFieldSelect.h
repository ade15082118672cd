#pragma once

#include "ui/dialogs/FmGridSelect.h"

// Lists the twenty fields of a line of the label's text-file data source.
class TFmTxtFieldSelect : public TFmGridSelect {
    Q_OBJECT
public:
    static constexpr int FieldCount = 20;

    explicit TFmTxtFieldSelect(QWidget* parent = nullptr);

    // The text-file field token of the current row; the first field is 0.
    std::optional<QString> Result() const override;
    static std::optional<QString> Choose(QWidget* parent);
};
