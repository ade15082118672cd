/*
 * Tests the dialog that exports the label as a JPEG with a coloured border, driving its whole
 * modal chain. TModalAnswer::Next queues a handler for the next modal to open. Each test queues
 * FillIn for the export dialog, and FillIn in turn queues answers for the colour dialog and the
 * save dialog just before pressing the buttons that open them. The fixture label is a 40 by 30 mm
 * sheet at 300 dpi with one 2D symbol encoding EXPORT-42, so the written picture can be measured
 * and its symbol decoded.
 */
#include "ui/dialogs/FmSaveToPic.h"

#include "../print/PrintTestSupport.h"
#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace TDialogTest;
using namespace TPrintTest;

namespace {

class FmSaveToPicTest : public ::testing::Test {
protected:
    // Item kinds are registered once for the whole suite, before any fixture builds a label.
    static void SetUpTestSuite() { RegisterItemKinds(); }
    void SetUp() override {
        label = MakeSheet(40, 30, 1, 1);
        // The 300 dpi set here is the base for the expected pixel size in the first test.
        label->FDPI = 300;
        auto qr = std::make_unique<TLabelBar2D>(label.get());
        PlaceItem(*qr, 10_mm, 5_mm, 20_mm, 20_mm);
        qr->SetText(QStringLiteral("EXPORT-42"));
        label->AppendItem(std::move(qr));
        label->UpdateTextValue();
    }

    // Fills in the dialog as a user would and presses OK: border width, a
    // colour through the colour dialog, then the file name in the save
    // dialog (none: cancelled). Hands back what the closing message said.
    void FillIn(QWidget* dialog, int border, const QColor& color, const QString& file, QString* told) {
        auto* width = Find<QSpinBox>(*dialog, "edBorderWidth");
        // Focus and selectAll come first so that the typed digits replace the spin box's value
        // instead of being added to it.
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, QString::number(border));
        // Each answer is queued just before the click that opens its modal: the colour dialog
        // first, then the save dialog that OK opens.
        TModalAnswer::Next(
            [color](QWidget* modal) {
                auto* colors = qobject_cast<QColorDialog*>(modal);
                ASSERT_NE(colors, nullptr);
                colors->setCurrentColor(color);
                colors->accept();
            },
            dialog);
        QTest::mouseClick(Find<QPushButton>(*dialog, "pnBorderColor"), Qt::LeftButton);
        TModalAnswer::Next(
            [file, told, dialog](QWidget* modal) {
                auto* files = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(files, nullptr);
                // An empty name stands for the user cancelling the save dialog; the export dialog
                // is then expected to end Rejected.
                if (file.isEmpty()) {
                    files->reject();
                    return;
                }
                // The message box handler is queued before the save dialog accepts, so the
                // completion message that follows is closed and its text kept in told.
                TModalAnswer::CloseMessageBox(told, dialog);
                files->selectFile(file);
                QMetaObject::invokeMethod(files, "accept");
            },
            dialog);
        QTest::mouseClick(Find<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
    }

    std::unique_ptr<TLabelPrint> label;
    QTemporaryDir dir;
};

// The mean colour of a strip of pixels; JPEG blurs single pixels.
QColor Mean(const QImage& image, const QRect& rect) {
    // Sums each channel over the inclusive rectangle; QRect's right() and bottom() are
    // left+width-1 and top+height-1, so n equals the number of pixels summed. For example,
    // QRect(0,0,4,3) averages 12 pixels.
    double r = 0, g = 0, b = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
    const double n = double(rect.width()) * rect.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Allows up to 24 levels of difference on each channel, for JPEG's colour drift.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

} // namespace

TEST_F(FmSaveToPicTest, TheJpegHasTheBorderAroundTheLabelAtTheDesignersZoom) {
    struct TCase {
        int Border;
        double Zoom;
        QColor Color;
    };
    // Three border widths, including 0, each at a different zoom and colour.
    for (const TCase c : {TCase{12, 1.0, QColor(220, 20, 30)}, TCase{5, 0.8, QColor(20, 40, 200)},
                          TCase{0, 1.5, QColor(0, 160, 0)}}) {
        SCOPED_TRACE(c.Border);
        const QString file = dir.filePath(QStringLiteral("label-%1.jpg").arg(c.Border));
        TFmSaveToPic dialog(label.get(), c.Zoom);
        QString told;
        TModalAnswer::Next([&](QWidget* modal) { FillIn(modal, c.Border, c.Color, file, &told); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(told, TUiTexts::Text(u"FmSaveToPic", u"sMsgSaveComplete"));

        QImage picture(file, "JPG");
        ASSERT_FALSE(picture.isNull());
        // The label at 300 dpi times the zoom, and the border on every side.
        const int w = int(std::lround(40 / 25.4 * 300 * c.Zoom)),
                  h = int(std::lround(30 / 25.4 * 300 * c.Zoom));
        EXPECT_EQ(picture.size(), QSize(w + 2 * c.Border, h + 2 * c.Border));
        if (c.Border > 0) {
            const int n = c.Border;
            // Each strip is n-2 pixels thick and starts at the outer edge, keeping two pixels away
            // from where the border meets the label; a border of 5 gives 3-pixel strips.
            for (const QRect& edge :
                 {QRect(0, 0, picture.width(), n - 2), QRect(0, 0, n - 2, picture.height()),
                  QRect(picture.width() - n + 2, 0, n - 2, picture.height()),
                  QRect(0, picture.height() - n + 2, picture.width(), n - 2)})
                EXPECT_TRUE(Near(Mean(picture, edge), c.Color)) << Mean(picture, edge).name().toStdString();
        }
        // Inside, the white label and its symbol.
        const QImage inside = picture.copy(c.Border, c.Border, w, h);
        // A 10-pixel-high strip, two pixels in from the label's top-left corner, must read as the
        // white background.
        EXPECT_TRUE(Near(Mean(inside, QRect(2, 2, w / 5, 10)), Qt::white));
        const auto symbol = Decode(inside);
        ASSERT_TRUE(symbol.has_value());
        EXPECT_EQ(symbol->Text, "EXPORT-42");
    }
}

// Cancelling the save dialog ends the export dialog Rejected and leaves the temporary folder
// without files.
TEST_F(FmSaveToPicTest, CancellingTheFileDialogClosesItWithoutAPicture) {
    TFmSaveToPic dialog(label.get(), 1.0);
    TModalAnswer::Next([&](QWidget* modal) { FillIn(modal, 3, Qt::red, QString(), nullptr); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FmSaveToPicTest, TheCompletionMessageIsEnglishOutsideAChineseInterface) {
    // The app starts in Chinese and is switched to English before the dialog is built, so the
    // title, the caption and the completion message are all English.
    auto app = ChineseApp();
    SwitchLanguage(*app, "ENGLISH");
    TFmSaveToPic dialog(label.get(), 1.0);
    EXPECT_EQ(dialog.windowTitle(), "Image Border");
    EXPECT_EQ(Find<QLabel>(dialog, "BorderColor")->text(), "Border colour");
    QString told;
    const QString file = dir.filePath(QStringLiteral("english.jpg"));
    TModalAnswer::Next([&](QWidget* modal) { FillIn(modal, 2, Qt::black, file, &told); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(told, "Save complete");
    EXPECT_TRUE(QFileInfo::exists(file));
}

// The dialog is already open when the language changes; its texts must change in place, and the
// captions must still fit.
TEST_F(FmSaveToPicTest, ALanguageSwitchRelabelsItAndTheCaptionsFit) {
    auto app = ChineseApp();
    TFmSaveToPic dialog(label.get(), 1.0);
    dialog.show();
    EXPECT_EQ(Find<QLabel>(dialog, "BorderWidth")->text(), TUiTexts::Text(u"FmSaveToPic", u"BorderWidth"));
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmSaveToPic-zh");
    SwitchLanguage(*app, "ENGLISH");
    EXPECT_EQ(Find<QLabel>(dialog, "BorderWidth")->text(), "Border width");
    EXPECT_EQ(Find<QPushButton>(dialog, "btCancel")->text(), "Cancel");
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmSaveToPic-en");
}
