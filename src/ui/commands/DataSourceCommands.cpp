#include "ui/commands/DataSourceCommands.h"

#include "data/RecordBrowser.h"
#include "model/LabelPrint.h"
#include "model/LabelTxtData.h"
#include "platform/TextFile.h"
#include "ui/MainDesign.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/FmDataBrow.h"
#include "ui/dialogs/FmDataSql.h"
#include "ui/dialogs/FmDataTxt.h"
#include "ui/dialogs/FmSaveItems.h"
#include "ui/texts/UiTexts.h"

#include <QFileInfo>

namespace {

// The design view follows the record a window makes current, after the
// window's own event.
template <class TDialog> void ShowRecords(TDialog& dialog, TFmMainDesign& window) {
    QObject::connect(
        &dialog, &TDialog::RecordChanged, &window,
        [&window] {
            window.RefreshValues();
            window.Repaint();
        },
        Qt::QueuedConnection);
}

// Runs the dialog modally with the designer's input guard; true on OK.
bool Exec(QDialog& dialog, TFmMainDesign& window) {
    window.EngageInputGuard();
    const int result = dialog.exec();
    window.ReleaseInputGuard();
    return result == QDialog::Accepted;
}

// The settings changed: one undo step, the file kept up to date when the
// label has one, and the label shown with its new values.
void Stored(TFmMainDesign& window) {
    window.Document()->SaveCurState();
    if (!window.FileName.isEmpty())
        window.Save(true);
}

void Refresh(TFmMainDesign& window) {
    window.RefreshValues();
    window.Repaint();
}

} // namespace

void TDataSourceCommands::Sql(TFmMainDesign& window) {
    window.RequireLabel();
    TFmDataSql dialog(*window.Document(), &window);
    ShowRecords(dialog, window);
    QObject::connect(
        &dialog, &TFmDataSql::TableChanged, &window, [&window] { Refresh(window); }, Qt::QueuedConnection);
    if (Exec(dialog, window))
        Stored(window);
    Refresh(window);
}

void TDataSourceCommands::Txt(TFmMainDesign& window) {
    window.RequireLabel();
    TLabelPrint& doc = *window.Document();
    TFmDataTxt dialog(*doc.LabelTxtData, &window);
    ShowRecords(dialog, window);
    if (!Exec(dialog, window))
        return;
    Stored(window);
    // A file that is gone leaves no lines: the tokens read empty and a print
    // run reports the missing file.
    doc.listTxtData.clear();
    const QString fileName = doc.LabelTxtData->FileName;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        TTextFile::ReadLines(fileName, doc.listTxtData);
    Refresh(window);
}

void TDataSourceCommands::SaveItems(TFmMainDesign& window) {
    window.RequireLabel();
    TFmSaveItems dialog(*window.Document(), &window);
    Exec(dialog, window);
    if (dialog.Changed())
        Refresh(window);
}

void TDataSourceCommands::BrowData(TFmMainDesign& window) {
    const TLabelPrint* doc = window.Document();
    if (!doc || !TRecordBrowser::HasRecords(*doc)) {
        TDialogMessages::ShowInformation(&window, TUiTexts::Text(u"Main", u"sMsgHint"),
                                         TUiTexts::Text(u"Main", u"sMsgNoDataSave"));
        return;
    }
    TFmDataBrow dialog(*doc, &window);
    Exec(dialog, window);
}
