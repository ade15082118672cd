#pragma once

#include "ui/dialogs/FmGridSelect.h"

// Lists the GS1 application identifiers with their formats and samples; the
// text inserted is the AI token, the sample and, for a field of variable
// length, the FNC1 variable that ends it.
class TFmAddAI : public TFmGridSelect {
    Q_OBJECT
public:
    explicit TFmAddAI(QWidget* parent = nullptr);

    std::optional<QString> Result() const override;
    static std::optional<QString> Choose(QWidget* parent);

private:
    void ShowDescriptions();
};
