#pragma once

#include "model/LabelSaveItem.h"
#include "ui/dialogs/DefinitionEdit.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TLabelPrint;

// Edits one column of the print record: the target column, its caption and
// the content that fills it, whose value follows every change. OK refuses a
// mapping without a target column.
class TFmSaveItemEdit : public TDefinitionEdit {
    Q_OBJECT
public:
    TFmSaveItemEdit(TLabelPrint& doc, const TLabelSaveItem& item, QWidget* parent = nullptr);

    // The columns of the record table a mapping may fill, in the order offered.
    static QStringList Targets();

    // The mapping as last posted.
    const TLabelSaveItem& Item() const { return FItem; }
    QPlainTextEdit* Content() const { return FmemText; }

protected:
    std::optional<QString> Post() override;

private:
    static constexpr int CaptionLength = 50;
    static constexpr int TextLength = 300;
    static constexpr int InsertColumns = 5;

    void Evaluate();

    TLabelPrint& FDoc;
    TLabelSaveItem FItem;
    QComboBox* FcbFieldName;
    QLineEdit* FedCaption;
    QPlainTextEdit* FmemText;
    QLineEdit* FedValue;
};
