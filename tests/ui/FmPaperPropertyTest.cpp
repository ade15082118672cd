// The label properties dialog driven as a user drives it: lists chosen,
// fields typed, buttons clicked; what counts is what the label and
// "Paper.ini" hold afterwards.
#include "ui/dialogs/FmPaperProperty.h"

#include "../print/PrintTestSupport.h"
#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "app/GPaper.h"
#include "app/SheetTemplates.h"
#include "model/LabelPrint.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"
#include "ui/dialogs/FmPaperName.h"
#include "ui/dialogs/PaperPreview.h"
#include "ui/dialogs/PrinterChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace TDialogTest;

namespace {

// A UK English locale, because the expected captions and paper names below are English.
std::unique_ptr<TKelvoraApp> EnglishApp() {
    return std::make_unique<TKelvoraApp>(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void Click(QWidget& window, const char* button) {
    auto* found = Find<QPushButton>(window, button);
    // The button must exist and be enabled; otherwise the ASSERT fails and returns from this
    // helper only, and the calling test goes on.
    ASSERT_TRUE(found && found->isEnabled()) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

// Picks the entry of that text from a list, as a user does.
void Pick(QWidget& window, const char* list, const QString& entry) {
    auto* combo = Find<QComboBox>(window, list);
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the user's pick is completed by hand.
    emit combo->activated(index);
}

// Types over a field and leaves it with Enter.
void Type(QWidget& window, const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(window, field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QString FieldText(QWidget& window, const char* field) {
    return Find<QLineEdit>(window, field)->text();
}

} // namespace

TEST(FmPaperProperty, ChoosingAnA4SheetGivesSixLabelsAndOkWritesEveryField) {
    auto app = EnglishApp();
    TLabelPrint label;
    TFmPaperProperty dialog;
    dialog.SetLabel(&label);
    dialog.show();
    // The standard list for the default printer holds 27 rows, and the marking-printer test shows
    // a list of its own.
    EXPECT_EQ(Find<QComboBox>(dialog, "ComboPaper")->count(), 27);
    // The sheet fills paper width 210 and top 11.5, and the size captions show millimetres with
    // two decimals.
    Pick(dialog, "ComboPaper", "A4 2*3 - 100*90");
    EXPECT_EQ(FieldText(dialog, "Edit_PaperWidth"), "210");
    EXPECT_EQ(FieldText(dialog, "Edit_Top"), "11.5");
    EXPECT_EQ(Find<QLabel>(dialog, "Edit_PaperSize")->text(), "210.00 mm x 297.00 mm");
    EXPECT_EQ(Find<QLabel>(dialog, "Edit_LabelSize")->text(), "100.00 mm x 90.00 mm");
    QApplication::processEvents();
    // Events are processed and the preview repainted, so LabelsDrawn counts the new sheet's two
    // columns by three rows.
    Find<TPaperPreview>(dialog, "Image1")->repaint();
    EXPECT_EQ(Find<TPaperPreview>(dialog, "Image1")->LabelsDrawn(), 6);
    Shot(dialog, "FmPaperProperty-en");

    // The other tab's switches go through as well.
    Find<QRadioButton>(dialog, "Radio_RotateAngle3")->setChecked(true);
    Find<QCheckBox>(dialog, "Check_PrintRect")->setChecked(true);
    Find<QCheckBox>(dialog, "Check_IsLock")->setChecked(true);
    // Letters cannot be typed, only pasted.
    Type(dialog, "Edit_DPI", "abc");
    // Typed letters are dropped, so the field keeps its 300.
    EXPECT_EQ(FieldText(dialog, "Edit_DPI"), "300");
    // setText puts letters in, as a paste would, so OK meets a DPI that is not a number.
    Find<QLineEdit>(dialog, "Edit_DPI")->setText("abc");
    // The undo count is taken before OK, so exactly one new step can be checked afterwards.
    const int undoSteps = int(label.listContent.size());
    Click(dialog, "ActionOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The sheet's geometry is two columns of 100 mm with a 2 mm gap after a 4 mm left margin, and
    // three rows of 90 mm with a 2 mm gap after an 11.5 mm top margin.
    EXPECT_EQ(label.FPaperWidth, 210_mm);
    EXPECT_EQ(label.FPaperHeight, 297_mm);
    EXPECT_EQ(label.FWidth, 100_mm);
    EXPECT_EQ(label.FHeight, 90_mm);
    EXPECT_EQ(label.FLeft, 4_mm);
    EXPECT_EQ(label.FTop, Fixed4::FromMM(11.5));
    EXPECT_EQ(label.FColumnCount, 2);
    EXPECT_EQ(label.FRowCount, 3);
    EXPECT_EQ(label.FColumnMargin, 2_mm);
    EXPECT_EQ(label.FRowMargin, 2_mm);
    EXPECT_EQ(label.FPaperIndex, 18);
    EXPECT_EQ(label.FRotateAngle, 3);
    EXPECT_TRUE(label.FIsPrintRect);
    EXPECT_TRUE(label.FIsLock);
    // The DPI field holds only digits; what is not a number is 200.
    EXPECT_EQ(label.FDPI, 200);
    // No printer was picked, so the default-printer flag stays set.
    EXPECT_TRUE(label.FIsDefPrinter);
    // One undo step, and the label counts as changed.
    EXPECT_EQ(int(label.listContent.size()), undoSteps + 1);
    EXPECT_TRUE(label.IsModified);
    // The six labels sit where the sheet places them.
    EXPECT_EQ(label.GetLabelRect(2, 1, 10, 10), (TDeviceRect{1060, 1955, 2060, 2855}));
}

TEST(FmPaperProperty, TheChosenSheetPrintsSixOutlinedLabelsWhereTheDialogPutThem) {
    auto app = EnglishApp();
    TLabelPrint label;
    {
        // The dialog is never shown, which shows that picking and OK work on a hidden dialog too.
        TFmPaperProperty dialog;
        dialog.SetLabel(&label);
        Pick(dialog, "ComboPaper", "A4 2*3 - 100*90");
        Find<QCheckBox>(dialog, "Check_PrintRect")->setChecked(true);
        Click(dialog, "ActionOK");
    }
    // Two pixels a millimetre.
    auto printer = std::make_unique<TFakePrinter>(50.8);
    TFakePrinter* sheet = printer.get();
    TPrintJob job(label);
    job.UsePrinter(std::move(printer));
    // All six labels fit on one A4 page.
    job.Print(1, 6, false, 0, QDateTime::currentDateTime());
    EXPECT_EQ(job.PagesDone(), 1);
    // The paper size is reported in tenths of a millimetre, 210 by 297 mm.
    EXPECT_EQ(sheet->Paper.widthTenthMm, 2100);
    EXPECT_EQ(sheet->Paper.lengthTenthMm, 2970);
    ASSERT_EQ(sheet->Pages.size(), 1u);
    const QImage& page = sheet->Pages[0];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            // At two pixels a millimetre, column c starts at 4 + 102c mm and row r at 11.5 + 92r
            // mm, each step being label plus gap; row 1, column 1 gives left 212 and top 207.
            const int left = 2 * (4 + 102 * c), top = int(2 * (11.5 + 92 * r));
            // The outline's left and top edges, and nothing inside.
            EXPECT_GT(TPrintTest::DarkPixels(page, QRect(left - 1, top + 40, 3, 100)), 50);
            EXPECT_GT(TPrintTest::DarkPixels(page, QRect(left + 40, top - 1, 100, 3)), 50);
            // The 180 by 160 box inside sits 10 px clear of the label's edges, since the label is
            // 200 by 180 px.
            EXPECT_EQ(TPrintTest::DarkPixels(page, QRect(left + 10, top + 10, 180, 160)), 0);
        }
}

TEST(FmPaperProperty, RowsThatAreNotANumberStoreNoLabelsAndCancelChangesNothing) {
    auto app = EnglishApp();
    TLabelPrint label;
    label.FPrinterName = "Kelvora PNG";
    label.FIsDefPrinter = false;
    QTemporaryDir folder;
    const QString before = folder.filePath("before.mpt"), after = folder.filePath("after.mpt");
    label.SaveToFile(before);
    {
        TFmPaperProperty dialog;
        dialog.SetLabel(&label);
        dialog.show();
        // A printer that is not the default shows by name in the printer list.
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboPrinter")->currentText(), "Kelvora PNG");
        Pick(dialog, "ComboPaper", "A4 4*9 - 50*30");
        Find<QLineEdit>(dialog, "Edit_RowCount")->setText("x");
        Find<QCheckBox>(dialog, "Check_AutoHeight")->setChecked(true);
        Click(dialog, "ActionCancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    label.SaveToFile(after);
    QFile a(before), b(after);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Cancel wrote nothing, so both saves hold the same bytes.
    EXPECT_EQ(a.readAll(), b.readAll());

    TFmPaperProperty dialog;
    dialog.SetLabel(&label);
    // The second dialog stays hidden and is driven only through its fields.
    Find<QLineEdit>(dialog, "Edit_RowCount")->setText("x");
    Find<QLineEdit>(dialog, "Edit_ColumnCount")->setText("5000");
    Click(dialog, "ActionOK");
    // Unlike the panel, which raises counts below one to one, the dialog stores 0 for rows that
    // are not a number.
    EXPECT_EQ(label.FRowCount, 0);
    // No more than a label file can hold.
    EXPECT_EQ(label.FColumnCount, 1000);
    // Neither printer setting is touched by OK when no printer was picked.
    EXPECT_EQ(label.FPrinterName, "Kelvora PNG");
    EXPECT_FALSE(label.FIsDefPrinter);
}

TEST(FmPaperProperty, UserPapersComeFirstReplaceTheirNamesakeAndAreKeptInPaperIni) {
    auto app = EnglishApp();
    TLabelPrint label;
    TFmPaperProperty dialog;
    dialog.SetLabel(&label);
    dialog.show();
    Type(dialog, "Edit_Width", "33");
    // The add button asks for the name; an empty one is refused first.
    QString refusal;
    // The answer empties the name, captures the refusal box, presses OK, and then enters a padded
    // name, which the later lookups find as plain Mine.
    TModalAnswer::Next([&](QWidget* asking) {
        auto* name = asking->findChild<QLineEdit*>("EditName");
        name->setText("   ");
        TModalAnswer::CloseMessageBox(&refusal, asking);
        QTest::mouseClick(asking->findChild<QPushButton*>("btOK"), Qt::LeftButton);
        name->setText("  Mine  ");
        QTest::mouseClick(asking->findChild<QPushButton*>("btOK"), Qt::LeftButton);
    });
    Click(dialog, "ActionAddPaper");
    EXPECT_EQ(refusal, "The name must not be empty");
    Type(dialog, "Edit_Width", "44");
    // AddUserPaper is called directly with a name, skipping the name dialog.
    dialog.AddUserPaper("Other");
    Type(dialog, "Edit_Width", "55");
    dialog.AddUserPaper("Mine");

    auto* papers = Find<QComboBox>(dialog, "ComboPaper");
    // Two user rows were added to the 27, so the second Mine replaced its namesake instead of
    // adding a third.
    ASSERT_EQ(papers->count(), 29);
    EXPECT_EQ(papers->itemText(0), "Other");
    EXPECT_EQ(papers->itemText(1), "Mine");
    EXPECT_EQ(papers->itemText(2), "Select");
    // Mine, the paper added last, is current.
    EXPECT_EQ(papers->currentIndex(), 1);
    // A fresh TGPaper is built on the same file name, so these checks read what was written to the
    // file.
    const TGPaper saved(TKelvoraApp::GPaper()->sFileName);
    ASSERT_EQ(saved.PaperItems.size(), 2u);
    EXPECT_EQ(saved.PaperItems[1]->Name, "Mine");
    EXPECT_EQ(saved.PaperItems[1]->Width, 55_mm);

    // A built-in row stays; a user row goes, from the list and the file.
    Pick(dialog, "ComboPaper", "Custom");
    // Deleting the built-in Custom row leaves the count at 29.
    Click(dialog, "ActionDeletePaper");
    EXPECT_EQ(papers->count(), 29);
    Pick(dialog, "ComboPaper", "Other");
    Click(dialog, "ActionDeletePaper");
    EXPECT_EQ(papers->count(), 28);
    EXPECT_EQ(papers->itemText(0), "Mine");
    // The deletion is also written to the file, which now holds only Mine.
    EXPECT_EQ(TGPaper(TKelvoraApp::GPaper()->sFileName).PaperItems.size(), 1u);
    // Choosing the user paper fills the fields from it.
    Pick(dialog, "ComboPaper", "Mine");
    // Mine was stored with width 55, the width typed before it was added the second time.
    EXPECT_EQ(FieldText(dialog, "Edit_Width"), "55");
}

TEST(FmPaperProperty, TheMarkingPrinterHasItsOwnListAndEveryPrinterBringsItsResolution) {
    auto app = EnglishApp();
    TLabelPrint label;
    // A named marking printer is set up before the dialog opens, so the dialog starts on that
    // printer's own list.
    label.FIsDefPrinter = false;
    label.FPrinterName = "TolvexPrinter";
    TFmPaperProperty dialog;
    dialog.SetLabel(&label);
    dialog.show();
    auto* papers = Find<QComboBox>(dialog, "ComboPaper");
    // This printer brings a list of 12 papers instead of the standard 27.
    EXPECT_EQ(papers->count(), 12);
    EXPECT_EQ(papers->itemText(7), "Type F 38 * 25 mm");

    // Its settings have no tool here; the user is told so.
    QString told;
    // The message box answer is armed before the click that raises it.
    TModalAnswer::CloseMessageBox(&told, &dialog);
    Click(dialog, "Action_PrinterProperty");
    EXPECT_EQ(told, "This printer has no setup tool on this system.");

    // Back to an ordinary printer: the standard list, its first row applied.
    Type(dialog, "Edit_Width", "99");
    Pick(dialog, "ComboPrinter", "Kelvora PNG");
    EXPECT_EQ(papers->count(), 27);
    EXPECT_EQ(papers->currentIndex(), 0);
    EXPECT_EQ(FieldText(dialog, "Edit_Width"), "76");
    // The DPI field takes the printer's horizontal resolution, rounded.
    EXPECT_EQ(FieldText(dialog, "Edit_DPI"),
              QString::number(std::lround(TPrinters::Open("Kelvora PNG")->DpiX())));
    Type(dialog, "Edit_DPI", "1");
    // btSyncDPI replaces the typed 1 with the printer's resolution.
    Click(dialog, "btSyncDPI");
    EXPECT_EQ(FieldText(dialog, "Edit_DPI").toInt(), TPrinterChoice::Dpi("Kelvora PNG"));
    TModalAnswer::CloseMessageBox(&told, &dialog);
    Click(dialog, "Action_PrinterProperty");
    // For an ordinary printer, the message names the printer.
    EXPECT_TRUE(told.contains("Kelvora PNG")) << told.toStdString();
    Click(dialog, "ActionOK");
    EXPECT_EQ(label.FPrinterName, "Kelvora PNG");
    EXPECT_EQ(label.FDPI, TPrinterChoice::Dpi("Kelvora PNG"));
}

TEST(FmPaperProperty, AMakersSheetTemplateIsFoundByItsPartAndFillsTheFields) {
    // The test is skipped when no template library is installed, because the list would be empty.
    if (TSheetTemplates::InstalledFolder().isEmpty())
        GTEST_SKIP() << "no label-sheet template library installed";
    auto app = EnglishApp();
    TLabelPrint label;
    TFmPaperProperty dialog;
    dialog.SetLabel(&label);
    dialog.show();
    auto* templates = Find<QComboBox>(dialog, "ComboTemplate");
    const int all = templates->count();
    EXPECT_GT(all, 500);
    // A lowercase filter finds a row that starts with capitals, so matching ignores case, and it
    // narrows hundreds of templates to fewer than ten.
    QTest::keyClicks(Find<QLineEdit>(dialog, "Edit_TemplateFilter"), "avery l7160");
    ASSERT_GE(templates->count(), 1);
    EXPECT_LT(templates->count(), 10);
    EXPECT_TRUE(templates->itemText(0).startsWith("Avery L7160")) << templates->itemText(0).toStdString();
    Shot(dialog, "FmPaperProperty-template");
    emit templates->activated(0);
    // A template sets the paper list to Custom instead of any built-in row.
    EXPECT_EQ(Find<QComboBox>(dialog, "ComboPaper")->currentText(), "Custom");
    Click(dialog, "ActionOK");
    EXPECT_EQ(label.FPaperWidth, 210_mm);
    EXPECT_EQ(label.FColumnCount, 3);
    EXPECT_EQ(label.FRowCount, 7);
    // The library gives this sheet in points.
    EXPECT_EQ(label.FWidth, Fixed4::FromMM(181.4 * 25.4 / 72));
}

TEST(FmPaperProperty, ALanguageSwitchRelabelsAndNamesThePapersInEnglish) {
    auto app = ChineseApp();
    TLabelPrint label;
    // Index 18 is preset so the Chinese and English names of the same sheet can be compared.
    label.FPaperIndex = 18;
    TFmPaperProperty dialog;
    dialog.SetLabel(&label);
    dialog.show();
    auto* papers = Find<QComboBox>(dialog, "ComboPaper");
    EXPECT_EQ(dialog.windowTitle(), "标签属性");
    EXPECT_EQ(papers->currentText(), "A4纸6枚标签 - 100*90");
    EXPECT_EQ(Find<QComboBox>(dialog, "ComboPrinter")->itemText(0), "默认打印机");
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmPaperProperty-zh");
    // The second tab is shot as well, since its captions change too.
    Find<QTabWidget>(dialog, "PageControl")->setCurrentIndex(1);
    Shot(dialog, "FmPaperProperty-zh-other");

    SwitchLanguage(*app, "ENGLISH");
    EXPECT_EQ(dialog.windowTitle(), "Label Properties");
    // The language switch keeps the chosen index and only renames the rows.
    EXPECT_EQ(papers->currentIndex(), 18);
    EXPECT_EQ(papers->currentText(), "A4 2*3 - 100*90");
    EXPECT_EQ(Find<QComboBox>(dialog, "ComboPrinter")->itemText(0), "Default printer");
    EXPECT_EQ(Find<QCheckBox>(dialog, "Check_PrintRect")->text(), "Print label outline");
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmPaperProperty-en-other");
    Find<QTabWidget>(dialog, "PageControl")->setCurrentIndex(0);
    // Back on the first tab, events are processed so its captions are laid out before they are
    // checked again.
    QApplication::processEvents();
    ExpectCaptionsFit(dialog);
}
