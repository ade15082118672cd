#pragma once

#include "ui/panels/NumberEdit.h"

// A field for a count: digits alone are typed.
class TVecIntegerEdit : public TNumberEdit {
    Q_OBJECT
public:
    explicit TVecIntegerEdit(QWidget* parent = nullptr) : TNumberEdit(parent) {}

protected:
    bool AcceptsTyped(QChar ch) const override { return ch >= u'0' && ch <= u'9'; }
    bool IsNumber(const QString& text) const override {
        bool ok = false;
        (void)text.toInt(&ok);
        return ok;
    }
};
