/*
 * Drives the preview window TFmPreview over a six-up sheet of QR labels printed on a PDF printer.
 * Each QR code reads its record's field 1 and its serial number, so CellText can decode a rendered
 * cell and tell which record and serial number landed there. The tests cover paging, a preview
 * that leaves the label untouched, and a print that does change it. They also cover printer
 * failures, the scale steps and fit, the middle-button wheel modes and relabelling on a language
 * switch.
 */
#include "ui/dialogs/FmPreview.h"

#include "../print/PdfPages.h"
#include "../print/PrintTestSupport.h"
#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "app/GLang.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "platform/HomeFolder.h"
#include "ui/dialogs/PreviewSheetView.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace TDialogTest;
using namespace TPrintTest;

namespace {

constexpr double Dpi = 300; // the PDF printer's page canvas

class FmPreviewTest : public ::testing::Test {
protected:
    // Item kinds are registered once for the suite, before any test builds a label holding a QR
    // item.
    static void SetUpTestSuite() { RegisterItemKinds(); }

    // Two columns by three rows of 30 x 25 mm labels, each with a QR Code of
    // its record's field 1 and its serial number, printed on the PDF printer.
    static std::unique_ptr<TLabelPrint> RecordSheet(int records) {
        // The cell pitch CellText uses, 32 by 27 mm, shows a 2 mm gap after each 30 by 25 mm
        // label.
        auto label = MakeSheet(30, 25, 3, 2, 2);
        QStringList values;
        for (int i = 1; i <= records; ++i)
            values << QStringLiteral("R%1").arg(i);
        FillTable(*label, values);
        // Serial numbers start at 5 and are shown with five digits, so the first cell reads
        // R1/00005.
        AddSerial(*label, QStringLiteral("5"));
        auto qr = std::make_unique<TLabelBar2D>(label.get());
        PlaceItem(*qr, 3_mm, 3_mm, 18_mm, 18_mm);
        qr->SetText(QStringLiteral("[#(Field1)#]/[#&SN&#]"));
        label->AppendItem(std::move(qr));
        label->FIsDefPrinter = false;
        label->FPrinterName = QStringLiteral("Kelvora PDF");
        label->UpdateTextValue();
        // Cleared after setup, so any later change made by the preview shows up as a set flag.
        label->IsModified = false;
        return label;
    }
    // What the QR Code of the label in that cell of a sheet reads.
    static QString CellText(const TLabelPrint& label, const QImage& sheet, int cell) {
        // Cell n sits in column n % 2 and row n / 2. For example, cell 5 starts at x 32 mm and y
        // 54 mm.
        const Fixed4 x = 32_mm * (cell % 2), y = 27_mm * (cell / 2);
        // dotsPerMeterX times 0.0254 converts the image's resolution to dots per inch.
        const QRect box =
            OnSheet(label, sheet.dotsPerMeterX() * 0.0254, x, y, Fixed4(), Fixed4(), 30_mm, 25_mm);
        // The box is shrunk by a pixel on each side so the crop stays inside its cell. A cell
        // whose QR code does not decode yields an empty string, as blank cells do.
        const auto symbol = Decode(sheet.copy(box.adjusted(1, 1, -1, -1)));
        return symbol ? symbol->Text : QString();
    }
    // Each call saves to a new numbered file in the temporary folder, so a before and an after
    // copy never overwrite each other.
    QByteArray Saved(TLabelPrint& label) {
        const QString path = dir.filePath(QStringLiteral("label%1.mpt").arg(++saves));
        label.SaveToFile(path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Clicks the toolbar button bound to the action, as a user would, instead of triggering the
    // action in code.
    static void Click(TFmPreview& preview, const char* action) {
        QAction* act = Find<QAction>(preview, action);
        QWidget* button = Find<QToolBar>(preview, "tbTop")->widgetForAction(act);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Sends a vertical wheel turn at the widget's centre. In Qt, 120 is one notch, and a negative
    // value turns the wheel toward the user.
    static void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    // Shows the window and waits for its first sheet.
    static void ShowAndDraw(TFmPreview& preview) {
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        QTest::qWait(50);
    }

    QTemporaryDir dir;
    int saves = 0;
};

} // namespace

TEST_F(FmPreviewTest, PagesThroughTheSheetsOfTheJob) {
    auto label = RecordSheet(10);
    TFmPreview preview;
    struct TCase {
        int Repeat, Records, Pages;
    };
    // Six labels a sheet; records beyond the data table's are not asked for.
    for (const TCase c : {TCase{1, 10, 2}, TCase{2, 10, 4}, TCase{1, 50, 2}, TCase{3, 1, 1}}) {
        preview.SetLabel(label.get(), c.Repeat, c.Records);
        EXPECT_EQ(preview.PageCnt(), c.Pages) << c.Repeat << " x " << c.Records;
    }

    preview.SetLabel(label.get(), 1, 10);
    ShowAndDraw(preview);
    EXPECT_EQ(Find<QLabel>(preview, "lbPage")->text(), "1/2");
    EXPECT_FALSE(Find<QAction>(preview, "Action_Prev")->isEnabled());
    EXPECT_TRUE(Find<QAction>(preview, "Action_Next")->isEnabled());
    // The serial number steps once per label: cell 0 prints 5 and cell 5 prints 10.
    EXPECT_EQ(CellText(*label, preview.SheetImage(), 0), "R1/00005");
    EXPECT_EQ(CellText(*label, preview.SheetImage(), 5), "R6/00010");

    Click(preview, "Action_Next");
    EXPECT_EQ(preview.PageIndex(), 1);
    EXPECT_EQ(Find<QLabel>(preview, "lbPage")->text(), "2/2");
    EXPECT_TRUE(Find<QAction>(preview, "Action_Prev")->isEnabled());
    EXPECT_FALSE(Find<QAction>(preview, "Action_Next")->isEnabled());
    // The second sheet carries records 7 to 10 with serials 11 to 14, and its last two cells are
    // empty.
    const QString expected[] = {"R7/00011", "R8/00012", "R9/00013", "R10/00014", "", ""};
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ(CellText(*label, preview.SheetImage(), cell), expected[cell]) << cell;

    // Next on the last sheet stays there.
    preview.NextPage();
    EXPECT_EQ(preview.PageIndex(), 1);
    Click(preview, "Action_Prev");
    EXPECT_EQ(preview.PageIndex(), 0);
    EXPECT_EQ(CellText(*label, preview.SheetImage(), 0), "R1/00005");
}

TEST_F(FmPreviewTest, PreviewingNeverChangesTheLabel) {
    auto label = RecordSheet(10);
    // A record position away from the start checks that the preview puts the data table back where
    // it was.
    label->DataTable.SetRecNo(4);
    const QByteArray before = Saved(*label);
    {
        TFmPreview preview;
        preview.SetLabel(label.get(), 2, 10);
        ShowAndDraw(preview);
        for (int page = 1; page < preview.PageCnt(); ++page)
            Click(preview, "Action_Next");
        // Two copies of ten records make four sheets, so the last one has index 3.
        EXPECT_EQ(preview.PageIndex(), 3);
        EXPECT_FALSE(preview.SheetImage().isNull());
        Click(preview, "Action_Close");
        EXPECT_EQ(preview.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(label->IsModified);
    EXPECT_EQ(label->DataTable.RecNo(), 4);
    EXPECT_EQ(label->FSNs.front()->ValueCur, "5");
    EXPECT_EQ(Saved(*label), before);
}

TEST_F(FmPreviewTest, PrintRunsTheJobOnTheLabelsPrinterAndCloses) {
    auto label = RecordSheet(10);
    TFmPreview preview;
    preview.SetLabel(label.get(), 1, 10);
    ShowAndDraw(preview);
    Click(preview, "Action_Print");
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    EXPECT_FALSE(preview.isVisible());

    QStringList pdfs;
    for (QDirIterator it(THomeFolder::FilePath(QStringLiteral("Output")), {"*.pdf"}, QDir::Files);
         it.hasNext();)
        pdfs << it.next();
    ASSERT_EQ(pdfs.size(), 1);
    // The PDF has two pages; page 2 is rendered at 300 dpi, and its resolution is set to about
    // 11811 dots per metre so CellText finds the cells.
    EXPECT_EQ(TPdfPages::Sizes(pdfs[0]).size(), 2u);
    const QImage page2 = TPdfPages::Render(pdfs[0], 2, int(Dpi));
    ASSERT_FALSE(page2.isNull());
    QImage sheet = page2.convertToFormat(QImage::Format_RGB32);
    sheet.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
    // Records 7 to 10 fill cells 0 to 3 of page 2, so cell 3 holds R10 and the 14th serial.
    EXPECT_EQ(CellText(*label, sheet, 3), "R10/00014");
    // A print, unlike the preview, moves the serial numbers on.
    EXPECT_EQ(label->FSNs.front()->ValueCur, "15");
}

TEST_F(FmPreviewTest, FailuresAreShownAndTheWindowStaysOpen) {
    auto app = ChineseApp();
    auto label = RecordSheet(3);
    label->FPrinterName = QStringLiteral("No such printer");
    TFmPreview preview;
    preview.SetLabel(label.get(), 1, 3);
    QString shown;
    // Captures and closes the next message box; the error for a missing printer comes once the
    // window is shown.
    TModalAnswer::CloseMessageBox(&shown, &preview);
    ShowAndDraw(preview);
    QTest::qWait(100);
    EXPECT_EQ(shown, TKelvoraApp::GLang()->sMsgPrinterNotExist);
    EXPECT_TRUE(preview.SheetImage().isNull());

    shown.clear();
    TModalAnswer::CloseMessageBox(&shown, &preview);
    Click(preview, "Action_Print");
    EXPECT_EQ(shown, TKelvoraApp::GLang()->sMsgPrinterNotExist);
    EXPECT_TRUE(preview.isVisible());
    // The failed print leaves the serial number unchanged.
    EXPECT_EQ(label->FSNs.front()->ValueCur, "5");
}

TEST(FmPreviewScale, LargerAndSmallerStepWithinTheirRange) {
    struct TCase {
        int From, Larger, Smaller;
    };
    // Below 200 the step is 10, and from 200 up it is 20: 200 goes to 220 or 180, but 195 goes to
    // 205 or 185. Going down, 100 is a stop, so 110 and 106 both land on 100. 400 caps Larger and
    // 20 floors Smaller. A value already past a bound stays put on that side, as 500 and 12 show.
    for (const TCase c : {TCase{110, 120, 100}, TCase{100, 110, 90}, TCase{200, 220, 180}, TCase{20, 30, 20},
                          TCase{30, 40, 20}, TCase{390, 400, 370}, TCase{400, 400, 380}, TCase{500, 500, 480},
                          TCase{195, 205, 185}, TCase{106, 116, 100}, TCase{12, 22, 12}}) {
        EXPECT_EQ(TFmPreview::LargerScale(c.From), c.Larger) << c.From;
        EXPECT_EQ(TFmPreview::SmallerScale(c.From), c.Smaller) << c.From;
    }
}

TEST_F(FmPreviewTest, FitsTheSheetUntilAScaleIsChosen) {
    auto label = RecordSheet(6);
    TFmPreview preview;
    preview.SetLabel(label.get(), 1, 6);
    preview.resize(700, 600);
    ShowAndDraw(preview);
    auto* box = Find<QScrollArea>(preview, "sbSheet");
    auto* view = Find<TPreviewSheetView>(preview, "imgSheet");
    const QImage& sheet = preview.SheetImage();
    ASSERT_FALSE(sheet.isNull());
    // 62 x 79 mm at 300 dpi.
    EXPECT_EQ(sheet.size(), QSize(732, 933));
    // The fit scale leaves 20 pixels of margin in the scroll box and takes the smaller of the
    // height and width ratios, as a percentage.
    const auto fitted = [&] {
        return int(std::lround(
            std::min(double(box->height() - 20) / sheet.height(), double(box->width() - 20) / sheet.width()) *
            100));
    };
    EXPECT_TRUE(preview.AutoScale());
    EXPECT_EQ(preview.Scale(), fitted());
    EXPECT_EQ(view->height(), int(std::lround(sheet.height() * preview.Scale() / 100.0)));
    EXPECT_EQ(Find<QLabel>(preview, "lbScale")->text(), QStringLiteral("%1%").arg(preview.Scale()));
    // Centred while narrower than the box.
    EXPECT_NEAR(view->x() + view->width() / 2.0, box->viewport()->width() / 2.0, 1.0);

    preview.resize(900, 800);
    QTest::qWait(20);
    EXPECT_EQ(preview.Scale(), fitted());

    auto* scales = Find<QComboBox>(preview, "cbScale");
    scales->setCurrentIndex(scales->findText("150%"));
    // setCurrentIndex alone does not emit activated, which is the signal that stands for a user's
    // choice.
    emit scales->activated(scales->currentIndex());
    EXPECT_FALSE(preview.AutoScale());
    // 150 percent of 732 by 933 is 1098 by 1399.5, and the height rounds to 1400.
    EXPECT_EQ(view->size(), QSize(1098, 1400));
    preview.resize(700, 600);
    QTest::qWait(20);
    EXPECT_EQ(preview.Scale(), 150);
    EXPECT_EQ(view->x(), 0); // wider than the box: at its left

    Click(preview, "Action_Smaller");
    // From 150 the smaller step is 10; from 110 it stops at 100, where the view matches the sheet
    // pixel for pixel.
    EXPECT_EQ(preview.Scale(), 140);
    preview.SetScale(110);
    Click(preview, "Action_Smaller");
    EXPECT_EQ(preview.Scale(), 100);
    EXPECT_EQ(scales->currentText(), "100%");
    EXPECT_EQ(view->size(), sheet.size());
}

TEST_F(FmPreviewTest, TheMiddleButtonSwitchesTheWheelBetweenScrollingAndZooming) {
    auto label = RecordSheet(6);
    TFmPreview preview;
    preview.SetLabel(label.get(), 1, 6);
    preview.resize(500, 400);
    ShowAndDraw(preview);
    preview.SetScale(100);
    auto* box = Find<QScrollArea>(preview, "sbSheet");
    auto* view = Find<TPreviewSheetView>(preview, "imgSheet");
    QScrollBar* vertical = box->verticalScrollBar();
    QScrollBar* horizontal = box->horizontalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);

    // In mode 1 the wheel scrolls: one notch down moves the vertical bar by one step, and with
    // Shift it moves the horizontal bar instead. The scale stays the same.
    EXPECT_EQ(preview.WheelMode(), 1);
    Wheel(view, -120);
    EXPECT_EQ(vertical->value(), vertical->singleStep());
    Wheel(view, -120, Qt::ShiftModifier);
    EXPECT_EQ(horizontal->value(), horizontal->singleStep());
    EXPECT_EQ(preview.Scale(), 100);

    // A middle click switches the wheel to zooming and shows the move cursor. One notch up takes
    // 100 to 110, and two notches down over the viewport take it to 90.
    QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(preview.WheelMode(), 0);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
    Wheel(view, 120);
    EXPECT_EQ(preview.Scale(), 110);
    Wheel(box->viewport(), -120);
    Wheel(box->viewport(), -120);
    EXPECT_EQ(preview.Scale(), 90);

    QTest::mouseClick(box->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(preview.WheelMode(), 1);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FmPreviewTest, ALanguageSwitchRelabelsIt) {
    auto app = ChineseApp();
    auto label = RecordSheet(10);
    TFmPreview preview;
    preview.SetLabel(label.get(), 1, 10);
    preview.resize(640, 560);
    ShowAndDraw(preview);
    // In Chinese the captions come from the text table under FmPreview, so the test does not
    // repeat them.
    EXPECT_EQ(Find<QAction>(preview, "Action_Print")->text(), TUiTexts::Text(u"FmPreview", u"Action_Print"));
    EXPECT_EQ(Find<QComboBox>(preview, "cbScale")->itemText(0),
              TUiTexts::Text(u"FmPreview", u"sMsgAutoScale"));
    ExpectCaptionsFit(preview);
    Shot(preview, "FmPreview-zh");
    SwitchLanguage(*app, "ENGLISH");
    EXPECT_EQ(preview.windowTitle(), "Preview");
    EXPECT_EQ(Find<QAction>(preview, "Action_Print")->text(), "Print");
    EXPECT_EQ(Find<QAction>(preview, "Action_Next")->text(), "Next");
    EXPECT_EQ(Find<QComboBox>(preview, "cbScale")->itemText(0), "Fit");
    ExpectCaptionsFit(preview);
    Shot(preview, "FmPreview-en");
}
