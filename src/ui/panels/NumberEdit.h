#pragma once

#include <QLineEdit>

// A number field of the property panels: typed characters pass only when
// the field's rule accepts them, keys that type nothing (arrows, Delete) and
// shortcuts pass as they are, so pasted text is not filtered. The value is
// applied on Enter and whenever the field loses focus, changed or not; a
// text that is not a number (pasted, or emptied) is not applied: the field
// takes back the value it held before.
class TNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget* parent = nullptr);

signals:
    void Applied();

protected:
    // Whether typing ch with the text and cursor as they are is accepted.
    virtual bool AcceptsTyped(QChar ch) const = 0;
    // Whether the whole text reads as a value of the field.
    virtual bool IsNumber(const QString& text) const = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Apply();

    // The text last shown or applied while the user was not typing.
    QString FBefore;
};
