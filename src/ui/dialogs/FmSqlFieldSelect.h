#pragma once

#include "ui/dialogs/FmGridSelect.h"

// Lists the column names of the label's SQL result. Two callers take the
// bare name: a text editor wraps it into a token, the search settings use
// it as it is.
class TFmSqlFieldSelect : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmSqlFieldSelect(const QStringList& fields, QWidget* parent = nullptr);

    // The name of the current row; empty when there are no fields.
    std::optional<QString> Result() const override { return Cell(CurrentRow(), 0); }
    static std::optional<QString> Choose(const QStringList& fields, QWidget* parent);
};
