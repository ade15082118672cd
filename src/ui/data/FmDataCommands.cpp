// The data window's commands: imports, exports, clearing, locating, the
// batch generator, pictures per row and the automatic import.
#include "data/TableStore.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "print/LabelExport.h"
#include "ui/data/DataGridModel.h"
#include "ui/data/FmBatchGenNoRepeat.h"
#include "ui/data/FmData.h"
#include "ui/data/FmSelectSheet.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/texts/UiTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Looks a key up in the FmData section of the UI texts, so every caption and message here follows
// the current language.
QString Text(QStringView key) {
    return TUiTexts::Text(u"FmData", key);
}

// Passed to FileFilter as int. WorkbooksOpen offers both workbook types in one entry;
// WorkbooksSave gives each type its own entry, so a save picks exactly one.
enum TFilter { TextFiles, CsvFiles, WorkbooksOpen, WorkbooksSave };

} // namespace

QString TFmData::FileFilter(int kind) const {
    switch (kind) {
    case TextFiles:
        return Text(u"sMsgTextFile") + QStringLiteral(" (*.txt)");
    case CsvFiles:
        return QStringLiteral("CSV Files (*.csv *.txt)");
    case WorkbooksOpen:
        return Text(u"sMsgExcelFile") + QStringLiteral(" (*.xls *.xlsx)");
    default:
        return Text(u"sMsgExcelFile") + QStringLiteral(" (*.xls);;Excel 2007 (*.xlsx)");
    }
}

// When the FAskPath hook is set, it answers every request instead of a dialog. Otherwise an empty
// filter asks for a folder, a save asks for a new file, and anything else asks for an existing
// one.
QString TFmData::AskPath(bool save, const QString& filter) {
    if (FAskPath)
        return FAskPath(save, filter);
    if (filter.isEmpty())
        return QFileDialog::getExistingDirectory(this);
    if (!save)
        return QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(this, QString(), QString(), filter, &chosenFilter);
    // A name typed without extension takes the one of the chosen type.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        // Example: with the chosen filter "CSV Files (*.csv *.txt)", the text after the star is
        // ".csv *.txt)". Cutting it at ')' and then at the first space leaves ".csv", so "data"
        // becomes "data.csv". A filter without "*." leaves the name as typed.
        const qsizetype star = chosenFilter.indexOf(u"*.");
        if (star >= 0)
            path += chosenFilter.mid(star + 1).section(u')', 0, 0).section(u' ', 0, 0);
    }
    return path;
}

void TFmData::Imported(const TImportResult& result, const QString& path) {
    // A cancelled import shows nothing and changes nothing on screen.
    if (result.Cancelled)
        return;
    if (!result.Error.isEmpty())
        TDialogMessages::ShowWarning(this, result.Error);
    // A failed import that still brought in rows counts as an import: after the warning, the path
    // is shown and the table is reported changed.
    if (result.Ok || result.Rows > 0) {
        FedImportFile->setText(path);
        emit TableChanged();
    }
    // The grid and current record are refreshed after every import that was not cancelled, even
    // one that brought in nothing.
    RowsChanged();
    emit RecordChanged();
}

// Used after any command that added or removed rows: it refreshes the grid, then tells listeners
// that the table and the current record may have changed.
void TFmData::RowsEdited() {
    RowsChanged();
    emit TableChanged();
    emit RecordChanged();
}

void TFmData::ImportText(TTextFormat format) {
    if (!FLabel)
        return;
    const QString path = AskPath(false, FileFilter(format == TTextFormat::Csv ? CsvFiles : TextFiles));
    if (path.isEmpty())
        return;
    // Written only once a path is chosen, so cancelling the file dialog leaves the options
    // untouched.
    WriteOptions();
    Imported(TDataTableIo::ImportText(*FLabel, path, format), path);
}

void TFmData::ImportWorkbook() {
    if (!FLabel)
        return;
    const QString path = AskPath(false, FileFilter(WorkbooksOpen));
    if (path.isEmpty())
        return;
    WriteOptions();
    // The sheet is chosen before any row goes: a cancel loses nothing.
    const TSheetChoice choose = [this](const QStringList& sheets) {
        return FAskSheet ? FAskSheet(sheets) : TFmSelectSheet::SelectSheet(sheets, this);
    };
    Imported(TDataTableIo::ImportWorkbook(*FLabel, path, choose), path);
}

void TFmData::Exported(bool ok, const QString& error) {
    if (ok || error.isEmpty())
        TDialogMessages::ShowInformation(this, Text(u"sMsgExport"), Text(u"sMsgExportComplete"));
    else
        TDialogMessages::ShowWarning(this, error);
}

void TFmData::ExportText() {
    if (!FLabel)
        return;
    const QString path = AskPath(true, FileFilter(TextFiles));
    if (path.isEmpty())
        return;
    QString error;
    const bool ok = TDataTableIo::ExportText(*FLabel, path, &error);
    Exported(ok, error);
}

void TFmData::ExportWorkbook() {
    if (!FLabel)
        return;
    const QString path = AskPath(true, FileFilter(WorkbooksSave));
    if (path.isEmpty())
        return;
    QString error;
    const bool ok = TDataTableIo::ExportWorkbook(*FLabel, path, &error);
    Exported(ok, error);
}

void TFmData::ClearRows(TClearKind which) {
    if (!FLabel)
        return;
    // Nothing is cleared unless the user answers Yes.
    if (QMessageBox::question(this, Text(u"sMsgClear"), Text(u"sMsgSureClear")) != QMessageBox::Yes)
        return;
    int deleted = 0;
    try {
        deleted = TDataTableIo::Clear(*FLabel, which);
    } catch (...) {
        // A failing clear is reported and leaves deleted at 0, so the window is not refreshed.
        TDialogMessages::ShowError(this);
    }
    // Zero deleted rows, whether from an empty table or a failure, skip the refresh and the change
    // signals.
    if (deleted == 0)
        return;
    RowsEdited();
}

void TFmData::Locate() {
    TLabelDataTable* table = Table();
    if (!table || table->RecordCount() == 0)
        return;
    // The record number before the search decides whether listeners hear of a move; the grid
    // selection is synced either way.
    const int before = table->RecNo();
    TDataTableIo::LocateFirstUnprinted(*FLabel);
    SelectCurrent();
    if (table->RecNo() != before)
        emit RecordChanged();
}

void TFmData::GenerateData() {
    if (!FLabel)
        return;
    TFmBatchGenNoRepeat dialog(*FLabel, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RowsEdited();
}

void TFmData::GeneratePictures() {
    TLabelDataTable* table = Table();
    if (!table || table->RecordCount() == 0)
        return;
    // An empty filter makes AskPath ask for a folder.
    const QString folder = AskPath(true, QString());
    if (folder.isEmpty())
        return;
    try {
        // Runs from the current record to the last. RecNo is 1-based and row is 0-based, and a
        // RecNo of 0 is treated as 1. Example: with 5 records and RecNo 3, rows 2, 3 and 4 are
        // drawn as records 3, 4 and 5.
        for (int row = std::max(table->RecNo(), 1) - 1; row < table->RecordCount(); ++row) {
            table->SetRecNo(row + 1);
            // Moving the record and then updating the text values makes the label image show this
            // row's data.
            FLabel->UpdateTextValue();
            QString file = TDataTableIo::PictureFileName(
                folder, table->FieldText(row, TLabelDataTable::ColField1), QStringLiteral(".png"));
            // A value with nothing usable in it is named by its row.
            if (file.isEmpty())
                file =
                    TDataTableIo::PictureFileName(folder, QString::number(row + 1), QStringLiteral(".png"));
            TLabelExport::LabelImage(*FLabel, 0, Qt::white).save(file, "PNG");
        }
    } catch (...) {
        // An exception stops the loop at the row that threw; pictures already written stay.
        TDialogMessages::ShowError(this);
    }
    // The loop leaves the last processed record current, so the grid selection and listeners are
    // brought up to date with it.
    SelectCurrent();
    emit RecordChanged();
}

void TFmData::CheckAutoImport() {
    // Never asks anything; only a workbook row that failed is shown.
    if (!FLabel)
        return;
    // Only the Imported and Failed outcomes reach the screen; any other result returns silently.
    const TAutoImportResult result = TDataTableIo::CheckAutoImport(*FLabel);
    if (result.What != TAutoImport::Imported && result.What != TAutoImport::Failed)
        return;
    // A failure is shown only when rows were read and a message exists. The refresh below runs for
    // both outcomes.
    if (result.What == TAutoImport::Failed && result.Rows > 0 && !result.Error.isEmpty())
        TDialogMessages::ShowWarning(this, result.Error);
    RowsEdited();
}
