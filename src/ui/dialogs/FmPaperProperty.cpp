/*
 * Edits a label's printer, resolution, paper geometry, rotation and flags. Values come from the
 * built-in and user paper lists, from installed sheet templates, or from typing. Every shown value
 * lives in the edit fields, and FieldsAsPaper reads them back for the preview, for saving a user
 * paper, and in a different way for accept. Whether the chosen printer is a marking printer
 * decides which papers are offered, so the paper list is rebuilt whenever that changes. accept
 * writes to the label only when SetLabel has given one.
 */
#include "ui/dialogs/FmPaperProperty.h"

#include "app/BuiltInPapers.h"
#include "app/GPaper.h"
#include "app/KelvoraApp.h"
#include "model/LabelPrint.h"
#include "platform/FileLimits.h"
#include "platform/NumberFormat.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/PaperPreview.h"
#include "ui/dialogs/PrinterChoice.h"
#include "ui/panels/VecCurrenceEdit.h"
#include "ui/panels/VecIntegerEdit.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace {

// The installed template library, read once: it does not change while the
// program runs.
const std::vector<TSheetTemplate>& InstalledTemplates() {
    // The lambda runs on first use only. FShownTemplates keeps pointers into this vector, which
    // stay valid because it is never changed.
    static const std::vector<TSheetTemplate> templates = [] {
        const QString folder = TSheetTemplates::InstalledFolder();
        return folder.isEmpty() ? std::vector<TSheetTemplate>() : TSheetTemplates::Read(folder);
    }();
    return templates;
}

std::optional<Fixed4> Length(const QLineEdit* edit) {
    // Returns nothing for text that is not a number, so each caller chooses its own fallback.
    return TNumberFormat::ParseFixed4Either(edit->text().trimmed());
}

QString ShowLength(Fixed4 value) {
    return TNumberFormat::FormatFixed4(value);
}

// Rows and columns that are not a number are 0, as typed; no more than a
// label file can hold.
int Count(const QLineEdit* edit) {
    const auto value = TNumberFormat::ParseInt32(edit->text().trimmed());
    // For example, "abc" gives 0, "-3" gives 0, and a value above TFileLimits::LabelsAcross gives
    // that limit. Rows are limited by the same bound as columns.
    return value ? std::clamp(*value, 0, TFileLimits::LabelsAcross) : 0;
}

// 200 when the text is not a usable resolution.
int Dpi(const QLineEdit* edit) {
    const auto value = TNumberFormat::ParseInt32(edit->text().trimmed());
    // For example, "0" or "x" gives 200, and a value above TFileLimits::Dpi gives that limit.
    return value && *value >= 1 ? std::min(*value, TFileLimits::Dpi) : 200;
}

QString SizeLine(Fixed4 width, Fixed4 height) {
    return QString::asprintf("%.2f mm x %.2f mm", width.ToMM(), height.ToMM());
}

} // namespace

TFmPaperProperty::TFmPaperProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmPaperProperty"));
    setModal(true);
    CreateControls();
    // Counts the user papers before the list is built and uses that count as the starting index,
    // clamped to the list.
    const int userCount = UserPaperCount();
    // The marking flag has to be set before BuildPaperList, because the offered papers depend on
    // it.
    FMarking = TBuiltInPapers::IsMarkingPrinter(ChosenPrinter());
    BuildPaperList(userCount);
    FilterTemplates();
    UpdatePreview();
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

int TFmPaperProperty::UserPaperCount() const {
    const TGPaper* user = TKelvoraApp::GPaper();
    return user ? int(user->PaperItems.size()) : 0;
}

QString TFmPaperProperty::ChosenPrinter() const {
    return TPrinterChoice::PrinterName(ComboPrinter->currentIndex(), ComboPrinter->currentText());
}

void TFmPaperProperty::BuildPaperList(int index) {
    FPapers = TBuiltInPapers::Offered(TKelvoraApp::GPaper(), FMarking);
    // Blocks signals so clearing and refilling do not fire selection handlers that would overwrite
    // the fields.
    const QSignalBlocker quiet(ComboPaper);
    ComboPaper->clear();
    for (const TPaperItem& paper : FPapers)
        ComboPaper->addItem(paper.Name);
    // An index outside the list is pulled to its first or last entry.
    ComboPaper->setCurrentIndex(std::clamp(index, 0, int(FPapers.size()) - 1));
}

void TFmPaperProperty::SetLabel(TLabelPrint* aLabel) {
    FLabel = aLabel;
    if (!FLabel)
        return;
    const TLabelPrint& d = *FLabel;
    // The printer is selected first because the marking flag and then the offered papers depend on
    // it.
    TPrinterChoice::Select(*ComboPrinter, d.FIsDefPrinter, d.FPrinterName);
    FMarking = TBuiltInPapers::IsMarkingPrinter(ChosenPrinter());
    // The label's stored paper index only selects the entry. The fields below are then filled from
    // the label's own values, not from that paper.
    BuildPaperList(d.FPaperIndex);
    Edit_DPI->setText(QString::number(d.FDPI));
    TPaperItem paper;
    paper.PaperWidth = d.FPaperWidth;
    paper.PaperHeight = d.FPaperHeight;
    paper.Width = d.FWidth;
    paper.Height = d.FHeight;
    paper.Left = d.FLeft;
    paper.Top = d.FTop;
    paper.ColumnCount = d.FColumnCount;
    paper.RowCount = d.FRowCount;
    paper.ColumnMargin = d.FColumnMargin;
    paper.RowMargin = d.FRowMargin;
    paper.AutoWidth = d.FAutoWidth;
    paper.AutoHeight = d.FAutoHeight;
    ShowPaper(paper);
    // A stored angle outside 0..3 is clamped, so 5 checks the last button.
    Radio_RotateAngle[std::clamp(d.FRotateAngle, 0, 3)]->setChecked(true);
    Check_PrintRect->setChecked(d.FIsPrintRect);
    Check_IsLock->setChecked(d.FIsLock);
}

void TFmPaperProperty::ShowPaper(const TPaperItem& paper) {
    Edit_PaperWidth->setText(ShowLength(paper.PaperWidth));
    Edit_PaperHeight->setText(ShowLength(paper.PaperHeight));
    Edit_Width->setText(ShowLength(paper.Width));
    Edit_Height->setText(ShowLength(paper.Height));
    Edit_Left->setText(ShowLength(paper.Left));
    Edit_Top->setText(ShowLength(paper.Top));
    Edit_ColumnCount->setText(QString::number(paper.ColumnCount));
    Edit_RowCount->setText(QString::number(paper.RowCount));
    Edit_ColumnMargin->setText(ShowLength(paper.ColumnMargin));
    Edit_RowMargin->setText(ShowLength(paper.RowMargin));
    Check_AutoWidth->setChecked(paper.AutoWidth);
    Check_AutoHeight->setChecked(paper.AutoHeight);
    // The preview reads the fields back, so it must run after they are all set.
    UpdatePreview();
}

TPaperItem TFmPaperProperty::FieldsAsPaper() const {
    TPaperItem paper;
    // Fixed4 as default-constructed stands in for any length that does not parse.
    const Fixed4 none;
    paper.PaperWidth = Length(Edit_PaperWidth).value_or(none);
    paper.PaperHeight = Length(Edit_PaperHeight).value_or(none);
    paper.Width = Length(Edit_Width).value_or(none);
    paper.Height = Length(Edit_Height).value_or(none);
    paper.Left = Length(Edit_Left).value_or(none);
    paper.Top = Length(Edit_Top).value_or(none);
    paper.ColumnCount = Count(Edit_ColumnCount);
    paper.RowCount = Count(Edit_RowCount);
    paper.ColumnMargin = Length(Edit_ColumnMargin).value_or(none);
    paper.RowMargin = Length(Edit_RowMargin).value_or(none);
    paper.AutoWidth = Check_AutoWidth->isChecked();
    paper.AutoHeight = Check_AutoHeight->isChecked();
    return paper;
}

void TFmPaperProperty::UpdatePreview() {
    const TPaperItem paper = FieldsAsPaper();
    Image1->SetSheet(paper);
    Edit_PaperSize->setText(SizeLine(paper.PaperWidth, paper.PaperHeight));
    Edit_LabelSize->setText(SizeLine(paper.Width, paper.Height));
}

void TFmPaperProperty::ChoosePaper(int index) {
    // Ignores indexes outside the offered list, such as -1 from an emptied combo.
    if (index < 0 || index >= int(FPapers.size()))
        return;
    ComboPaper->setCurrentIndex(index);
    ShowPaper(FPapers[size_t(index)]);
}

void TFmPaperProperty::ChoosePrinter(int index) {
    ComboPrinter->setCurrentIndex(index);
    const bool marking = TBuiltInPapers::IsMarkingPrinter(ChosenPrinter());
    // The paper list is rebuilt and its first paper shown only when the kind of printer changes.
    // Switching between two ordinary printers keeps the fields.
    if (marking != FMarking) {
        FMarking = marking;
        BuildPaperList(0);
        ChoosePaper(0);
    }
    // A failure to read the printer's resolution is shown, and the old DPI text stays.
    SyncDPI();
}

void TFmPaperProperty::SyncDPI() {
    try {
        Edit_DPI->setText(QString::number(TPrinterChoice::Dpi(ChosenPrinter())));
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

void TFmPaperProperty::AddUserPaper(const QString& name) {
    TGPaper* user = TKelvoraApp::GPaper();
    const QString trimmed = name.trimmed();
    // A missing user paper store or a blank name does nothing.
    if (!user || trimmed.isEmpty())
        return;
    auto paper = std::make_unique<TPaperItem>(FieldsAsPaper());
    paper->Name = trimmed;
    // Removes any paper of the same name first, so saving under an existing name replaces it and
    // moves it to the end.
    std::erase_if(user->PaperItems, [&](const auto& item) { return item->Name == trimmed; });
    user->PaperItems.push_back(std::move(paper));
    try {
        // A failed write is only reported. The change remains in memory.
        user->WriteSetting();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
    // Selects the last user paper, which is the one just added.
    BuildPaperList(UserPaperCount() - 1);
}

void TFmPaperProperty::DeleteUserPaper() {
    TGPaper* user = TKelvoraApp::GPaper();
    const int index = ComboPaper->currentIndex();
    // Only the first UserPaperCount entries of the list are deletable. This treats those entries
    // as the user papers.
    if (!user || index < 0 || index >= UserPaperCount())
        return;
    user->PaperItems.erase(user->PaperItems.begin() + index);
    try {
        user->WriteSetting();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
    // Selects the entry before the deleted one, or the first entry when the first was deleted.
    BuildPaperList(std::max(index - 1, 0));
}

void TFmPaperProperty::FilterTemplates() {
    const QString filter = Edit_TemplateFilter->text();
    FShownTemplates.clear();
    for (const TSheetTemplate& t : InstalledTemplates())
        if (t.Matches(filter))
            FShownTemplates.push_back(&t);
    const QSignalBlocker quiet(ComboTemplate);
    ComboTemplate->clear();
    for (const TSheetTemplate* t : FShownTemplates)
        ComboTemplate->addItem(t->Caption());
    // With no selection the combo shows the placeholder set below.
    ComboTemplate->setCurrentIndex(-1);
    // How many sheets the filter leaves, in any language.
    ComboTemplate->setPlaceholderText(QStringLiteral("(%1)").arg(FShownTemplates.size()));
}

void TFmPaperProperty::ChooseTemplate(int index) {
    // An index of -1, from the cleared selection, is ignored.
    if (index < 0 || index >= int(FShownTemplates.size()))
        return;
    ComboTemplate->setCurrentIndex(index);
    ShowPaper(FShownTemplates[size_t(index)]->Paper);
    // The paper list then shows the sheet as a custom one.
    if (!FMarking)
        ComboPaper->setCurrentIndex(ComboPaper->count() - 1);
}

void TFmPaperProperty::accept() {
    if (FLabel) {
        TLabelPrint& d = *FLabel;
        const int printer = ComboPrinter->currentIndex();
        // Index 0, or no selection, means the default printer, and then no name is stored.
        d.FIsDefPrinter = printer <= 0;
        d.FPrinterName = printer <= 0 ? QString() : ComboPrinter->currentText();
        d.FDPI = Dpi(Edit_DPI);
        // A missing selection is stored as the first paper.
        d.FPaperIndex = std::max(ComboPaper->currentIndex(), 0);
        // A length that is not a number leaves the label's value.
        const auto length = [](const TVecCurrenceEdit* edit, Fixed4& field) {
            if (const auto value = Length(edit))
                field = *value;
        };
        length(Edit_PaperWidth, d.FPaperWidth);
        length(Edit_PaperHeight, d.FPaperHeight);
        length(Edit_Width, d.FWidth);
        length(Edit_Height, d.FHeight);
        length(Edit_Left, d.FLeft);
        length(Edit_Top, d.FTop);
        length(Edit_ColumnMargin, d.FColumnMargin);
        length(Edit_RowMargin, d.FRowMargin);
        d.FColumnCount = Count(Edit_ColumnCount);
        d.FRowCount = Count(Edit_RowCount);
        // If no button is checked, the label's angle is left as it was.
        for (int angle = 0; angle < 4; ++angle)
            if (Radio_RotateAngle[angle]->isChecked())
                d.FRotateAngle = angle;
        d.FIsPrintRect = Check_PrintRect->isChecked();
        d.FIsLock = Check_IsLock->isChecked();
        d.FAutoWidth = Check_AutoWidth->isChecked();
        d.FAutoHeight = Check_AutoHeight->isChecked();
        // Runs after every field is written, so the saved state includes all of this dialog's
        // changes.
        d.SaveCurState();
    }
    // Closes the dialog even when no label was given, without writing anything.
    QDialog::accept();
}
