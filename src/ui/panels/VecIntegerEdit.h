#pragma once

#include "ui/panels/NumberEdit.h"

// A field for a count: digits alone are typed.
class TVecIntegerEdit : public TNumberEdit {
    Q_OBJECT
public:
    explicit TVecIntegerEdit(QWidget* parent = nullptr) : TNumberEdit(parent) {}

protected:
    bool AcceptsTyped(QChar ch) const override { return ch >= u'0' && ch <= u'9'; }
};
