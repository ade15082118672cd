#pragma once

#include <QLineEdit>

// A number field of the property panels: typed characters pass only when
// the field's rule accepts them, keys that type nothing (arrows, Delete) and
// shortcuts pass as they are, so pasted text is not filtered. The value is
// applied on Enter and whenever the field loses focus, changed or not.
class TNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void Applied();

protected:
    // Whether typing ch with the text and cursor as they are is accepted.
    virtual bool AcceptsTyped(QChar ch) const = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
