#pragma once

#include "ui/panels/NumberEdit.h"

// A field for a length in millimetres: digits, one "-" at the start, one "."
// not at the start, no second leading zero.
class TVecCurrenceEdit : public TNumberEdit {
    Q_OBJECT
public:
    explicit TVecCurrenceEdit(QWidget* parent = nullptr) : TNumberEdit(parent) {}

    // Whether typing ch into text with the cursor at cursor is accepted.
    static bool Accepts(const QString& text, int cursor, QChar ch);

protected:
    bool AcceptsTyped(QChar ch) const override { return Accepts(text(), cursorPosition(), ch); }
    bool IsNumber(const QString& text) const override;
};
