#pragma once

#include "ui/dialogs/FmGridSelect.h"

class TLabelPrint;

// Lists the label's expressions with their functions, arguments and last
// values, to pick one whose token a text editor inserts.
class TFmLabelExpSelect : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmLabelExpSelect(const TLabelPrint& doc, QWidget* parent = nullptr);

    // The expression token of the current row; nothing without expressions.
    std::optional<QString> Result() const override;
    static std::optional<QString> Choose(const TLabelPrint& doc, QWidget* parent);
};
