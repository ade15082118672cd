#pragma once

#include "ui/dialogs/FmGridSelect.h"

#include <optional>

class TLabelPrint;

// Lists the label's parameters, name and value, to pick one whose token a
// text editor inserts.
class TFmParaSelect : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmParaSelect(const TLabelPrint& doc, QWidget* parent = nullptr);

    // The name of the current row; empty when the label has no parameters.
    QString SelectedName() const;
    std::optional<QString> Result() const override { return SelectedName(); }

    // The bare name picked, or nothing when cancelled.
    static std::optional<QString> Choose(const TLabelPrint& doc, QWidget* parent);
};
