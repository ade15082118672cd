#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TInsertButtons;
class TLabelItem;
class TLabelPrint;

// Edits the content of a text or barcode item: its text with tokens, the
// value the item shows from it, and the buttons that insert tokens. OK
// writes the text back with one undo step.
class TFmContent : public QDialog {
    Q_OBJECT
public:
    TFmContent(TLabelPrint& doc, TLabelItem& item, QWidget* parent = nullptr);

    QPlainTextEdit* Editor() const { return FEditor; }
    TInsertButtons* InsertButtons() const { return FButtons; }
    // The value panel's text: the edited text evaluated as the item does.
    QString ShownValue() const;

    // Refuses an empty text, with the dialog left open for correction;
    // otherwise sets the item's text.
    void accept() override;

    // True when OK changed the item's text.
    static bool Edit(TLabelPrint& doc, TLabelItem& item, QWidget* parent);

private:
    void UpdateMsg();
    void ShowValue();

    TLabelPrint& FDoc;
    TLabelItem& FItem;
    QPlainTextEdit* FEditor;
    TInsertButtons* FButtons;
    QLabel* FLabelValue;
    QPlainTextEdit* FValue;
    QPushButton* FOK;
    QPushButton* FCancel;
    bool FChanged = false;
};
