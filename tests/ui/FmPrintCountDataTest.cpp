/*
 * Drives the print quantity dialog, which asks for records to print and copies per record in two
 * spin boxes. The tests cover the ranges of both boxes, Enter as OK and Escape as Cancel from any
 * control, and locking the copies box. They also cover relabelling on a language switch and a
 * hide-copies check box whose state is stored in the app settings. That setting is read back by a
 * new app instance, so it persists across restarts.
 */
#include "ui/dialogs/FmPrintCountData.h"

#include "DialogTestSupport.h"
#include "app/GSet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace TDialogTest;

namespace {

// Types text over the box's whole content.
void TypeInto(QSpinBox& box, const QString& text) {
    box.setFocus();
    // Selecting first makes the typed text replace the box's content rather than add to it.
    box.selectAll();
    QTest::keyClicks(&box, text);
}

// Clicks a check box on its box, where a user clicks it.
void Tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

} // namespace

TEST(FmPrintCountData, TypedCountsAreTakenWithinTheirRangesAndEnterIsOK) {
    struct TCase {
        const char* Box;
        const char* Typed;
        int Records, Copies;
    };
    // Every case starts from 3 records and 7 copies. Records accept 100000, but copies stop at
    // 9999, so the fifth digit of 99999 is dropped. A 0 is below both minimums, so the boxes keep
    // their values.
    const TCase cases[] = {
        {"edPrintCount", "250", 250, 7},
        {"edRepeatCount", "12", 3, 12},
        // Below the minimum: the box keeps its last value.
        {"edPrintCount", "0", 3, 7},
        {"edRepeatCount", "0", 3, 7},
        {"edPrintCount", "100000", 100000, 7},
        // Past the maximum the last digit is refused.
        {"edRepeatCount", "99999", 3, 9999},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Box) + " <- " + c.Typed);
        // A fresh dialog for each case, since Enter closes the previous one.
        TFmPrintCountData dialog;
        dialog.show();
        Find<QSpinBox>(dialog, "edPrintCount")->setValue(3);
        Find<QSpinBox>(dialog, "edRepeatCount")->setValue(7);
        QSpinBox* box = Find<QSpinBox>(dialog, c.Box);
        TypeInto(*box, c.Typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.PrintCount(), c.Records);
        EXPECT_EQ(dialog.RepeatCount(), c.Copies);
    }
}

TEST(FmPrintCountData, EnterIsOKAndEscapeIsCancelWhereverTheFocusIs) {
    // Each control gets two fresh dialogs, one closed with Enter and one with Escape, because a
    // key press closes the dialog it is sent to.
    for (const char* focus : {"ckHideRepeatCnt", "PrintAll", "Cancel", "OK"}) {
        SCOPED_TRACE(focus);
        TFmPrintCountData ok;
        ok.show();
        QWidget* control = Find<QWidget>(ok, focus);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(ok.result(), QDialog::Accepted);
        EXPECT_FALSE(ok.isVisible());

        TFmPrintCountData cancel;
        cancel.show();
        control = Find<QWidget>(cancel, focus);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_EQ(cancel.result(), QDialog::Rejected);
        EXPECT_FALSE(cancel.isVisible());
    }
}

TEST(FmPrintCountData, HidingTheCopiesIsASettingThatSurvivesARestart) {
    {
        auto app = ChineseApp();
        TFmPrintCountData dialog;
        dialog.show();
        EXPECT_TRUE(Find<QSpinBox>(dialog, "edRepeatCount")->isVisible());
        Find<QSpinBox>(dialog, "edRepeatCount")->setValue(4);
        // Ticking hides both the copies box and its label at once and writes the setting
        // immediately.
        Tick(Find<QCheckBox>(dialog, "ckHideRepeatCnt"));
        EXPECT_FALSE(Find<QSpinBox>(dialog, "edRepeatCount")->isVisible());
        EXPECT_FALSE(Find<QLabel>(dialog, "RepeatCount")->isVisible());
        EXPECT_TRUE(TKelvoraApp::GSet()->HideRepeatCnt);
        // Hidden, the box still gives the value it had.
        QTest::mouseClick(Find<QPushButton>(dialog, "OK"), Qt::LeftButton);
        EXPECT_EQ(dialog.RepeatCount(), 4);
    }
    {
        // A new app instance reads the stored setting: the box starts ticked and the copies box
        // hidden, and its value there is 1.
        auto app = ChineseApp();
        TFmPrintCountData dialog;
        dialog.show();
        EXPECT_TRUE(Find<QCheckBox>(dialog, "ckHideRepeatCnt")->isChecked());
        EXPECT_FALSE(Find<QSpinBox>(dialog, "edRepeatCount")->isVisible());
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.RepeatCount(), 1);

        // Showing them again is stored as well.
        TFmPrintCountData again;
        again.show();
        Tick(Find<QCheckBox>(again, "ckHideRepeatCnt"));
        EXPECT_TRUE(Find<QSpinBox>(again, "edRepeatCount")->isVisible());
    }
    // The untick in the second dialog was stored too, so a third instance reads it as cleared.
    auto app = ChineseApp();
    EXPECT_FALSE(TKelvoraApp::GSet()->HideRepeatCnt);
}

TEST(FmPrintCountData, ALockedCopyCountCannotBeChanged) {
    TFmPrintCountData dialog;
    // Only the copies box is locked; the record count stays editable.
    dialog.SetRepeatEnabled(false);
    EXPECT_FALSE(Find<QSpinBox>(dialog, "edRepeatCount")->isEnabled());
    EXPECT_TRUE(Find<QSpinBox>(dialog, "edPrintCount")->isEnabled());
}

TEST(FmPrintCountData, ALanguageSwitchRelabelsItAndTheCaptionsFit) {
    auto app = ChineseApp();
    TFmPrintCountData dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), TUiTexts::Text(u"FmPrintCountData", u"Caption"));
    EXPECT_EQ(Find<QLabel>(dialog, "PrintCount")->text(), TUiTexts::Text(u"FmPrintCountData", u"PrintCount"));
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmPrintCountData-zh");

    SwitchLanguage(*app, "ENGLISH");
    EXPECT_EQ(dialog.windowTitle(), "Print Quantity");
    EXPECT_EQ(Find<QLabel>(dialog, "PrintCount")->text(), "Records to print");
    EXPECT_EQ(Find<QLabel>(dialog, "RepeatCount")->text(), "Copies per record");
    EXPECT_EQ(Find<QCheckBox>(dialog, "ckHideRepeatCnt")->text(), "Hide copies per record");
    EXPECT_EQ(Find<QPushButton>(dialog, "Cancel")->text(), "Cancel");
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmPrintCountData-en");
}
