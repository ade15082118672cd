// The property panels' number fields and the position group every panel has,
// driven by keystrokes as a user types them.
#include "ui/panels/PropertyPanel.h"
#include "app/KelvoraApp.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/panels/VecCurrenceEdit.h"
#include "ui/panels/VecIntegerEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

// Length fields take one dot and a minus only in front, while count fields take digits only.
// Traced: "1.2.3" gives "1.23" and "123", "-1-2" gives "-12" and "12", and ".5" gives "5" although
// "-.5" is kept. "00" keeps one zero as a length but both as a count.
TEST(NumberFieldTest, TypedKeysAreFiltered) {
    struct TCase {
        const char* typed;
        const char* length;
        const char* count;
    };
    const TCase cases[] = {
        {"12.5", "12.5", "125"}, {".5", "5", "5"},    {"1.2.3", "1.23", "123"}, {"-1-2", "-12", "12"},
        {"00", "0", "00"},       {"-00", "-0", "00"}, {"a1b", "1", "1"},        {"1-", "1", "1"},
        {"-.5", "-.5", "5"},     {"7 mm", "7", "7"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fresh fields for each case, so no text carries over from the case before.
        TVecCurrenceEdit length;
        TVecIntegerEdit count;
        QTest::keyClicks(&length, QString::fromLatin1(c.typed));
        QTest::keyClicks(&count, QString::fromLatin1(c.typed));
        EXPECT_EQ(length.text(), QString::fromLatin1(c.length));
        EXPECT_EQ(count.text(), QString::fromLatin1(c.count));
    }
}

TEST(NumberFieldTest, EnterAppliesAndPastedTextThatIsNoNumberGoesBack) {
    for (bool count : {false, true}) {
        SCOPED_TRACE(count ? "count" : "length");
        // Both kinds are driven through their shared base, so one body checks both filters and the
        // Applied signal.
        std::unique_ptr<TNumberEdit> field;
        if (count)
            field = std::make_unique<TVecIntegerEdit>();
        else
            field = std::make_unique<TVecCurrenceEdit>();
        int applied = 0;
        QObject::connect(field.get(), &TNumberEdit::Applied, [&] { ++applied; });
        field->setText(QStringLiteral("5"));
        QTest::keyClick(field.get(), Qt::Key_Return);
        // setText did not count, so only the Return applied.
        EXPECT_EQ(applied, 1);
        // Pasted text passes the key filter, but is not applied: the field
        // takes back its value.
        field->selectAll();
        // A paste goes past the key filter, which is why "abc" reaches the field at all.
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(field.get(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("abc"));
        QTest::keyClick(field.get(), Qt::Key_Return);
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(field->text(), QStringLiteral("5"));
        // So is a field emptied by the user.
        field->selectAll();
        QTest::keyClick(field.get(), Qt::Key_Backspace);
        QTest::keyClick(field.get(), Qt::Key_Return);
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(field->text(), QStringLiteral("5"));
        // A typed number applies.
        QTest::keyClicks(field.get(), QStringLiteral("7"));
        QTest::keyClick(field.get(), Qt::Key_Return);
        EXPECT_EQ(applied, 2);
        EXPECT_EQ(field->text(), QStringLiteral("57"));
    }
}

namespace {

// A main window with three rectangles, all selected; C is locked and A is the current item the
// panel shows.
class PositionGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kinds are registered first, since the items are then made by their class name.
        RegisterItemKinds();
        App = std::make_unique<TKelvoraApp>(QLocale(QLocale::Chinese, QLocale::China));
        Window = std::make_unique<TFmMainDesign>();
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        TLabelPrint& doc = *Window->Document();
        // Created in the order C, B, A; each pointer member is filled with the item just made
        // before the document takes ownership.
        for (TLabelItem** item : {&C, &B, &A}) {
            auto made = TItemFactory::Create(u"TLabelRect", &doc);
            *item = made.get();
            doc.AddItem(std::move(made));
        }
        C->SetIsLock(true);
        doc.SelectAll();
        doc.CurPrintItem = A;
        // The editor is refreshed after CurPrintItem is set, so the panel binds to A.
        Window->Designer()->UpdateEditor();
        Panel = Window->Designer()->Panel(QStringLiteral("TLabelRect"));
        ASSERT_NE(Panel, nullptr);
    }
    // The edits leave the document modified, and the flag is cleared before the window goes. The
    // window is destroyed before the app, the reverse of creation.
    void TearDown() override {
        Window->Document()->IsModified = false;
        Window.reset();
        App.reset();
    }
    // Looks a control up by its object name and gives null when none matches.
    template <class T> T* Control(const char* name) const {
        return Panel->findChild<T*>(QString::fromLatin1(name));
    }
    // Selecting all first makes the typed text replace the field, and Return applies it.
    void Type(const char* field, const char* text) {
        auto* edit = Control<TVecCurrenceEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
    TPropertyPanel* Panel = nullptr;
    TLabelItem *A = nullptr, *B = nullptr, *C = nullptr;
};

} // namespace

// One typed value must reach A and B but skip the locked C.
TEST_F(PositionGroupTest, AFieldReachesEverySelectedUnlockedItem) {
    EXPECT_EQ(Panel->OwnerObj, A);
    const Fixed4 lockedLeft = C->Left(), widthBefore = A->Width();
    const QString name = A->Name();
    Type("txtLeft", "12.5");
    EXPECT_EQ(A->Left(), Fixed4::FromMM(12.5));
    EXPECT_EQ(B->Left(), Fixed4::FromMM(12.5));
    EXPECT_EQ(C->Left(), lockedLeft);
    Type("txtWidth", "30");
    EXPECT_EQ(A->Width(), Fixed4::FromMM(30));
    EXPECT_EQ(B->Width(), Fixed4::FromMM(30));
    // Undo takes the width back on every item at once, one step.
    Window->Document()->UnDo();
    // After the undo the item is found by its saved name, not through A.
    const auto& items = Window->Document()->Items();
    const auto shown =
        std::find_if(items.begin(), items.end(), [&](const auto& i) { return i->Name() == name; });
    ASSERT_NE(shown, items.end());
    EXPECT_EQ((*shown)->Width(), widthBefore);
    // Left keeps 12.5, because only the width step was taken back.
    EXPECT_EQ((*shown)->Left(), Fixed4::FromMM(12.5));
}

// The field shows the old value again, written as QString::number of its millimetres.
TEST_F(PositionGroupTest, TextThatIsNotANumberChangesNothing) {
    const Fixed4 before = A->Top();
    auto* top = Control<TVecCurrenceEdit>("txtTop");
    top->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(top, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(top, Qt::Key_Return);
    EXPECT_EQ(A->Top(), before);
    EXPECT_EQ(top->text(), QString::number(before.ToMM()));
}

// Locking disables the position fields but not the box itself, so the items can still be unlocked.
TEST_F(PositionGroupTest, TheLockBoxLocksAndTheFieldsFollow) {
    auto* lock = Control<QCheckBox>("Check_IsLock");
    lock->click();
    EXPECT_TRUE(A->IsLock());
    EXPECT_TRUE(B->IsLock());
    EXPECT_FALSE(Control<TVecCurrenceEdit>("txtLeft")->isEnabled());
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_EQ(Control<QGroupBox>("GroupPositon")->title(), QString::fromUtf8("位置大小"));
}
