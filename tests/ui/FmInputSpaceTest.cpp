/*
 * Tests TFmInputSpace::Ask, which opens the spacing dialog modally and returns the typed distance
 * in millimetres, or nothing on cancel. TModalAnswer::Next drives each dialog while Ask waits.
 * Good text is taken with either a point or a comma as the decimal mark, and blanks around it are
 * ignored. Bad text brings a message box and keeps the dialog open until it is corrected.
 */
#include "ui/dialogs/FmInputSpace.h"

#include "DialogTestSupport.h"
#include "ModalAnswer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace TDialogTest;

namespace {

// Clears edSpace and types the text key by key, so the new value fully replaces the earlier one,
// as the correction after a rejected entry needs.
void TypeOver(QWidget* dialog, const QString& text) {
    auto* edit = Find<QLineEdit>(*dialog, "edSpace");
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(FmInputSpace, ADistanceInEitherDecimalFormIsTaken) {
    struct TCase {
        const char* Typed;
        double Distance;
    };
    // 10000 is accepted while 10000.5 in the next test is rejected, so 10000 is the largest
    // distance taken.
    for (const TCase& c :
         {TCase{"2.5", 2.5}, TCase{"-1,25", -1.25}, TCase{" 3 ", 3}, TCase{"0", 0}, TCase{"10000", 10000}}) {
        SCOPED_TRACE(c.Typed);
        TModalAnswer::Next([&](QWidget* dialog) {
            TypeOver(dialog, c.Typed);
            QTest::keyClick(Find<QLineEdit>(*dialog, "edSpace"), Qt::Key_Return);
        });
        const auto distance = TFmInputSpace::Ask(nullptr);
        ASSERT_TRUE(distance.has_value());
        EXPECT_DOUBLE_EQ(*distance, c.Distance);
    }
}

TEST(FmInputSpace, ATextThatIsNotADistanceIsExplainedAndTheDialogStaysOpen) {
    auto app = ChineseApp();
    for (const char* typed : {"abc", "", "2.5mm", "1.2.3", "10000.5", "nan"}) {
        SCOPED_TRACE(typed);
        QString told;
        bool stayedOpen = false;
        TModalAnswer::Next([&](QWidget* dialog) {
            TypeOver(dialog, typed);
            // The message box answer is queued before the click that raises it and keeps the box's
            // text in told; the second btOK click, after typing 4, ends Ask.
            TModalAnswer::CloseMessageBox(&told, dialog);
            QTest::mouseClick(Find<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
            stayedOpen = dialog->isVisible();
            // Corrected, it is taken.
            TypeOver(dialog, "4");
            QTest::mouseClick(Find<QPushButton>(*dialog, "btOK"), Qt::LeftButton);
        });
        const auto distance = TFmInputSpace::Ask(nullptr);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(told, TUiTexts::Text(u"FmInputSpace", u"sMsgNotNumber"));
        EXPECT_EQ(distance, 4.0);
    }
}

TEST(FmInputSpace, CancelGivesNothing) {
    TModalAnswer::Next([](QWidget* dialog) {
        TypeOver(dialog, "7");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(TFmInputSpace::Ask(nullptr).has_value());
}

TEST(FmInputSpace, ALanguageSwitchRelabelsItAndTheCaptionsFit) {
    auto app = ChineseApp();
    TFmInputSpace dialog;
    dialog.show();
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmInputSpace-zh");
    SwitchLanguage(*app, "ENGLISH");
    EXPECT_EQ(dialog.windowTitle(), "Spacing");
    EXPECT_EQ(Find<QLabel>(dialog, "LabelSpace")->text(), "Spacing (mm)");
    EXPECT_EQ(Find<QPushButton>(dialog, "btCancel")->text(), "Cancel");
    ExpectCaptionsFit(dialog);
    Shot(dialog, "FmInputSpace-en");
}
