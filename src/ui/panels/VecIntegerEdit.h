#pragma once

#include <QLineEdit>

// A field for a count: digits alone are typed, every other character is
// dropped. Applied on Enter and whenever the field loses focus.
class TVecIntegerEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVecIntegerEdit(QWidget* parent = nullptr);

signals:
    void Applied();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
