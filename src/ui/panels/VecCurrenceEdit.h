#pragma once

#include <QLineEdit>

// A field for a length in millimetres. Typed characters are filtered: digits,
// one "-" at the start, one "." not at the start, no second leading zero;
// everything else is dropped. Pasted text is not filtered (the panel reads it
// when it applies). The value is applied on Enter and whenever the field
// loses focus, changed or not.
class TVecCurrenceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVecCurrenceEdit(QWidget* parent = nullptr);

    // Whether typing ch with the text and cursor as they are is accepted.
    static bool Accepts(const QString& text, int cursor, QChar ch);

signals:
    void Applied();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
