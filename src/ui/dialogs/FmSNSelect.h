#pragma once

#include "ui/dialogs/FmGridSelect.h"

#include <optional>

class TLabelPrint;

// Lists the label's serial numbers with their settings and current values,
// to pick one whose token a text editor inserts.
class TFmSNSelect : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmSNSelect(const TLabelPrint& doc, QWidget* parent = nullptr);

    // The name of the current row; empty when the label has no serial numbers.
    QString SelectedName() const;
    std::optional<QString> Result() const override { return SelectedName(); }

    // The bare name picked, or nothing when cancelled.
    static std::optional<QString> Choose(const TLabelPrint& doc, QWidget* parent);
};
