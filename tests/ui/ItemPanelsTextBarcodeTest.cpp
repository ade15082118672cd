// The text, linear barcode and 2D barcode panels driven through their
// controls in a real main window: three items of the kind selected, the
// panel showing the first, the third locked.
#include "../print/PrintTestSupport.h"
#include "../symbols/SymbolTestSupport.h"
#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelBar2D.h"
#include "items/LabelText.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmCodePageSelect.h"
#include "ui/panels/FmBar1DProp.h"
#include "ui/panels/PropertyPanel.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace TDialogTest;

namespace {

// Each test calls Open with one kind, which builds the application and an 1100 by 800 main window,
// creates three items, locks the third, selects all and binds Panel to the first; the helpers then
// drive controls by object name and Check compares the items.
class ItemPanelTest : public ::testing::Test {
protected:
    void Open(const char16_t* kind) {
        RegisterItemKinds();
        App = ChineseApp();
        Window = std::make_unique<TFmMainDesign>();
        Window->resize(1100, 800);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        TLabelPrint& doc = *Window->Document();
        // Made in the order C, B, A, so A is the last one added.
        for (TLabelItem** item : {&C, &B, &A}) {
            auto made = TItemFactory::Create(QStringView(kind), &doc);
            *item = made.get();
            doc.AddItem(std::move(made));
        }
        C->SetIsLock(true);
        doc.SelectAll();
        doc.CurPrintItem = A;
        // Selection and current item are set first; UpdateEditor then must bind the kind's panel
        // to A, which the asserts check.
        Window->Designer()->UpdateEditor();
        Panel = Window->Designer()->Panel(QString::fromUtf16(kind));
        ASSERT_NE(Panel, nullptr);
        ASSERT_EQ(Panel->OwnerObj, A);
    }
    void TearDown() override {
        // Window is null when Open never made it; otherwise the flag is cleared so the window
        // closes on an unmodified document, and the window goes before the application.
        if (Window)
            Window->Document()->IsModified = false;
        Window.reset();
        App.reset();
    }
    template <class T> T* Control(const char* name) const {
        auto* control = Panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Choose(const char* list, int index) {
        auto* combo = Control<QComboBox>(list);
        // setCurrentIndex does not emit activated, which QComboBox sends only for a user's choice,
        // so the helper emits it to reach handlers that apply on activated.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void Type(const char* field, const char* text) {
        // The numeric fields here are TVecCurrenceEdit; select-all makes the keys replace the text
        // and Return commits it.
        auto* edit = Control<TVecCurrenceEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Click(const char* button) { Control<QAbstractButton>(button)->click(); }

    // One control set through its widget, and what it changes on an item.
    struct TCase {
        // Labels the scoped trace, so a failure names the case.
        const char* what;
        std::function<void()> act;
        // Renders the property as text, through Field or its own reader.
        std::function<QString(TLabelItem&)> read;
        QString expected;
    };
    // Each case reaches the shown and the other unlocked item; the locked one
    // keeps its value.
    void Check(const std::vector<TCase>& cases) {
        // Cases run in order on the same three items, so each starts from what the ones before
        // left.
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.what);
            const QString locked = c.read(*C);
            // A case whose expected value equals the locked item's start value would pass without
            // the control doing anything.
            ASSERT_NE(locked, c.expected) << "the case must change something";
            c.act();
            EXPECT_EQ(c.read(*A), c.expected);
            EXPECT_EQ(c.read(*B), c.expected);
            EXPECT_EQ(c.read(*C), locked);
        }
    }
    // A family the machine has that differs from the shown one.
    static QString OtherFamily(const QComboBox& list) {
        for (int i = 0; i < list.count(); ++i)
            if (i != list.currentIndex() && QFontDatabase::families().contains(list.itemText(i)))
                return list.itemText(i);
        return {};
    }
    // Looks the entry up by its text and picks it through Choose, so activated fires.
    void ChooseFamily(const QString& family) {
        auto* list = Control<QComboBox>("txtFontName");
        Choose("txtFontName", list->findText(family));
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
    TPropertyPanel* Panel = nullptr;
    TLabelItem *A = nullptr, *B = nullptr, *C = nullptr;
};

// Reads a member through a pointer to member: Fixed4 values as their raw Count, others cast to
// int, so booleans read "0" or "1" and a bold weight "800".
template <class TItem, class TField> std::function<QString(TLabelItem&)> Field(TField TItem::*field) {
    return [field](TLabelItem& item) {
        const auto& value = dynamic_cast<TItem&>(item).*field;
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Fixed4>)
            return QString::number(value.Count());
        else
            return QString::number(int(value));
    };
}

// Gives millimetres as the same raw Count that Field produces for Fixed4 members, so typed "1.5"
// compares with Mm(1.5).
QString Mm(double mm) {
    return QString::number(Fixed4::FromMM(mm).Count());
}

} // namespace

TEST_F(ItemPanelTest, TextPanelControlsReachEverySelectedUnlockedText) {
    Open(u"TLabelText");
    using T = TLabelText;
    // The auto width and auto height clicks expect 0, so both start on; size list entry 3 is
    // expected to set a 14.761 mm height.
    Check({
        {"size list", [&] { Choose("ckFontSize", 3); }, Field(&T::FFontHeight), Mm(14.761)},
        {"font height", [&] { Type("txtFontHeight", "6.5"); }, Field(&T::FFontHeight), Mm(6.5)},
        {"font width", [&] { Type("txtFontWidth", "2"); }, Field(&T::FFontWidth), Mm(2)},
        {"char space", [&] { Type("txtCharSpace", "0.5"); }, Field(&T::FCharSpace), Mm(0.5)},
        {"line space", [&] { Type("txtLineSpace", "1.5"); }, Field(&T::FLineSpace), Mm(1.5)},
        {"auto width", [&] { Click("cbAutoWidth"); }, Field(&T::FAutoWidth), "0"},
        {"word wrap", [&] { Click("ckWordWrap"); }, Field(&T::FWordWrap), "1"},
        {"auto height", [&] { Click("cbAutoHeight"); }, Field(&T::FAutoHeight), "0"},
        {"auto small", [&] { Click("cbAutoSmall"); }, Field(&T::FAutoSmall), "1"},
        {"direction", [&] { Click("btFontD_left"); }, Field(&T::FCharFace), "1"},
        {"horizontal", [&] { Click("btHAlign_right"); }, Field(&T::FHAlign), "2"},
        {"vertical", [&] { Click("btVAlign_center"); }, Field(&T::FVAlign), "1"},
        {"bold", [&] { Click("btBold"); }, Field(&T::FFontWeight), "800"},
        {"italic", [&] { Click("btItalic"); }, Field(&T::FItalic), "1"},
        {"underline", [&] { Click("btUnderLine"); }, Field(&T::FUnderLine), "1"},
    });
    // A style button toggles from the shown item's state.
    Click("btBold");
    // The first bold click gave A and B a weight of 800; the second reads A's 800 and sets 400 on
    // both.
    EXPECT_EQ(static_cast<TLabelText*>(A)->FFontWeight, 400);
    EXPECT_EQ(static_cast<TLabelText*>(B)->FFontWeight, 400);
    // The panel shows what it set: pressed buttons, the chosen size.
    EXPECT_TRUE(Control<QToolButton>("btFontD_left")->isChecked());
    EXPECT_FALSE(Control<QToolButton>("btFontD_up")->isChecked());
    EXPECT_TRUE(Control<QToolButton>("btItalic")->isChecked());
    EXPECT_FALSE(Control<QToolButton>("btBold")->isChecked());
    EXPECT_EQ(Control<TVecCurrenceEdit>("txtLineSpace")->text(), QStringLiteral("1.5"));
}

TEST_F(ItemPanelTest, TextFontNameChangesTheShownTextAlone) {
    Open(u"TLabelText");
    auto* list = Control<QComboBox>("txtFontName");
    // The stored face is listed even where the machine lacks it.
    EXPECT_EQ(list->currentText(), static_cast<TLabelText*>(A)->FFontName);
    // Asserted non-empty, because an empty family would make the choice below no real change.
    const QString family = OtherFamily(*list);
    ASSERT_FALSE(family.isEmpty());
    // B is selected too, so its name is kept to show the choice reaches A alone.
    const QString before = static_cast<TLabelText*>(B)->FFontName;
    ChooseFamily(family);
    EXPECT_EQ(static_cast<TLabelText*>(A)->FFontName, family);
    EXPECT_EQ(static_cast<TLabelText*>(B)->FFontName, before);
    // The box was refitted to the new face and the panel shows it.
    EXPECT_EQ(Control<TVecCurrenceEdit>("txtWidth")->text(), QString::number(A->Width().ToMM()));
    EXPECT_TRUE(Window->Document()->IsModified);
}

TEST_F(ItemPanelTest, PastedTextInFontHeightIsTakenBack) {
    Open(u"TLabelText");
    auto* height = Control<TVecCurrenceEdit>("txtFontHeight");
    height->setFocus();
    height->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(height, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(height->text(), QStringLiteral("abc"));
    // Leaving the field applies numbers only: it shows the height again and
    // no text changes.
    Control<TVecCurrenceEdit>("txtFontWidth")->setFocus();
    // Focus moving to the width field drops the pasted text; 4.92 is the height a new text shows,
    // and all three keep DefaultFontHeight.
    EXPECT_EQ(height->text(), QStringLiteral("4.92"));
    for (TLabelItem* item : {A, B, C})
        EXPECT_EQ(static_cast<TLabelText*>(item)->FFontHeight, TLabelText::DefaultFontHeight);
    // A typed 0 is a number and applies.
    Type("txtFontHeight", "0");
    // Zero is applied as a zero Fixed4 on A and B.
    EXPECT_EQ(static_cast<TLabelText*>(A)->FFontHeight, Fixed4());
    EXPECT_EQ(static_cast<TLabelText*>(B)->FFontHeight, Fixed4());
}

TEST_F(ItemPanelTest, UpsideDownTextShowsDownPressedAndTurningSwapsTheBox) {
    Open(u"TLabelText");
    // Only A and B get face 2; C keeps face 0, which the last checks rely on.
    for (TLabelItem* item : {A, B})
        static_cast<TLabelText*>(item)->FCharFace = 2;
    // The faces were set on the items directly, so UpdateShow makes the panel read them.
    Panel->UpdateShow();
    EXPECT_TRUE(Control<QToolButton>("btFontD_down")->isChecked());
    EXPECT_FALSE(Control<QToolButton>("btFontD_up")->isChecked());
    const Fixed4 w = A->Width(), h = A->Height(), lockedW = C->Width();
    // Width and height must differ, or the swap below could not be seen.
    ASSERT_NE(w, h);
    // Turning from face 2 to right gives face 3 and swaps width and height on A and B; the locked
    // C keeps face 0 and its width.
    Click("btFontD_right");
    for (TLabelItem* item : {A, B}) {
        EXPECT_EQ(static_cast<TLabelText*>(item)->FCharFace, 3);
        EXPECT_EQ(item->Width(), h);
        EXPECT_EQ(item->Height(), w);
    }
    EXPECT_EQ(static_cast<TLabelText*>(C)->FCharFace, 0);
    EXPECT_EQ(C->Width(), lockedW);
    EXPECT_TRUE(Control<QToolButton>("btFontD_right")->isChecked());
    EXPECT_FALSE(Control<QToolButton>("btFontD_down")->isChecked());
}

TEST_F(ItemPanelTest, LockedTextDisablesEveryEditControlUntilUnlocked) {
    Open(u"TLabelText");
    // The locked C becomes the shown item, and the panel must follow it.
    Window->Document()->CurPrintItem = C;
    Window->Designer()->UpdateEditor();
    ASSERT_EQ(Panel->OwnerObj, C);
    const char* controls[] = {"txtLeft",      "txtWidth",    "txtFontName", "ckFontSize",  "txtFontHeight",
                              "txtLineSpace", "ckWordWrap",  "cbAutoSmall", "btFontD_up",  "btHAlign_left",
                              "btVAlign_top", "btUnderLine", "btBold",      "cbAutoHeight"};
    for (const char* name : controls)
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    auto* lock = Control<QCheckBox>("Check_IsLock");
    ASSERT_TRUE(lock->isEnabled());
    // All three are selected: the lock box reaches every one of them.
    lock->click();
    EXPECT_FALSE(C->IsLock());
    for (const char* name : controls)
        EXPECT_TRUE(Control<QWidget>(name)->isEnabled()) << name;
}

TEST_F(ItemPanelTest, LinearBarcodePanelControlsReachEverySelectedUnlockedBarcode) {
    Open(u"TLabelBar1D");
    using T = TLabelBar1D;
    // Found before the cases run, from the list as it stands on the new item.
    const QString family = OtherFamily(*Control<QComboBox>("txtFontName"));
    ASSERT_FALSE(family.isEmpty());
    // Rotation 1 is expected to swap the box, so the new 20 by 10 mm barcode ends 10 mm wide, as
    // checked below.
    Check({
        {"type", [&] { Choose("cb1", 3); },
         [](TLabelItem& i) { return QString::number(static_cast<T&>(i).BarcodeType()); }, "3"},
        {"rotation", [&] { Choose("cbRotate", 1); }, Field(&T::FRotation), "1"},
        {"print better", [&] { Click("ckPrintBetter"); }, Field(&T::FPrintBetter), "1"},
        {"show text", [&] { Click("ckShowText"); }, Field(&T::FShowText), "0"},
        {"font name", [&] { ChooseFamily(family); },
         [](TLabelItem& i) { return static_cast<T&>(i).FFontName; }, family},
        {"size list", [&] { Choose("ckFontSize", 5); }, Field(&T::FFontHeight), Mm(11.071)},
        {"font height", [&] { Type("txtFontHeight", "2.5"); }, Field(&T::FFontHeight), Mm(2.5)},
        {"font width", [&] { Type("txtFontWidth", "1"); }, Field(&T::FFontWidth), Mm(1)},
        {"char space", [&] { Type("txtCharSpace", "0.3"); }, Field(&T::FCharSpace), Mm(0.3)},
        {"alignment", [&] { Click("btHAlign_right"); }, Field(&T::FHAlign), "2"},
        {"bold", [&] { Click("btBold"); }, Field(&T::FFontWeight), "800"},
    });
    // The panel shows what was set: the symbology's name, size entry 5 and a pressed bold button.
    EXPECT_EQ(Control<QComboBox>("cb1")->currentText(), QStringLiteral("Code39"));
    EXPECT_EQ(Control<QComboBox>("ckFontSize")->currentIndex(), 5);
    EXPECT_TRUE(Control<QToolButton>("btBold")->isChecked());
    // A quarter turn swaps the box.
    EXPECT_EQ(A->Width(), Fixed4::FromMM(10));
    EXPECT_EQ(Control<TVecCurrenceEdit>("txtWidth")->text(), QStringLiteral("10"));
}

TEST_F(ItemPanelTest, ModuleWidthFollowsThePrintOptimisation) {
    Open(u"TLabelBar1D");
    auto& bar = static_cast<TLabelBar1D&>(*A);
    // The new item: 20 mm of Code 128 "1234567890", 90 modules, at 300 dpi.
    ASSERT_EQ(bar.Width(), Fixed4::FromMM(20));
    ASSERT_EQ(bar.BarWidth, 90);
    ASSERT_EQ(Window->Document()->FDPI, 300);
    auto* mil = Control<QLabel>("Label_mil");
    // 0.222 mm is 20 mm over 90 modules, and 8.7 mil the same width in thousandths of an inch.
    EXPECT_EQ(mil->text(), QStringLiteral("X: 0.222mm 8.7mil"));
    Click("ckPrintBetter");
    // The expected text matches whole printer pixels per module: 20 mm at 300 dpi is 236 pixels, 2
    // per module, and 2 × 25.4 / 300 is 0.169 mm or 6.7 mil.
    EXPECT_EQ(mil->text(), QStringLiteral("X: 0.169mm 6.7mil"));
    // Another symbology counts other modules, shown at once.
    Choose("cb1", 3);
    EXPECT_GT(bar.BarWidth, 90);
    // The label must be rebuilt from the new module count as soon as the type changes, matching
    // ModuleWidthText's own answer.
    EXPECT_EQ(mil->text(), TFmBar1DProp::ModuleWidthText(bar.Width(), 300, bar.BarWidth, true));
    // One pixel per module at 300 dpi, 25.4 / 300, gives 0.085 mm and 3.3 mil.
    EXPECT_EQ(mil->text(), QStringLiteral("X: 0.085mm 3.3mil"));
    // A box narrower than the symbol still prints one pixel per module.
    EXPECT_EQ(TFmBar1DProp::ModuleWidthText(Fixed4::FromMM(5), 300, 90, true),
              QStringLiteral("X: 0.085mm 3.3mil"));
    // With no modules and no optimisation, the text is empty.
    EXPECT_EQ(TFmBar1DProp::ModuleWidthText(Fixed4::FromMM(5), 300, 0, false), QString());
}

TEST_F(ItemPanelTest, LockedLinearBarcodeDisablesItsControls) {
    Open(u"TLabelBar1D");
    // The document's lock is set, and UpdateShow makes the panel read it.
    Window->Document()->FIsLock = true;
    Panel->UpdateShow();
    for (const char* name : {"txtLeft", "cb1", "cbRotate", "ckPrintBetter", "ckShowText", "txtFontName",
                             "ckFontSize", "txtCharSpace", "btHAlign_center", "btBold"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    // The lock box stays enabled while every listed control is closed.
    EXPECT_TRUE(Control<QCheckBox>("Check_IsLock")->isEnabled());
}

TEST_F(ItemPanelTest, TwoDimensionalPanelControlsReachEverySelectedUnlockedSymbol) {
    Open(u"TLabelBar2D");
    using T = TLabelBar2D;
    // Queues an answer for the next modal dialog: it must be the code page picker, the grid row
    // holding the given number is made current and OK is clicked; the asserts fail inside the
    // answer if any of these is missing.
    const auto answer = [](int codePage) {
        TModalAnswer::Next([codePage](QWidget* modal) {
            auto* dialog = qobject_cast<TFmCodePageSelect*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("Grid"));
            const auto found = grid->findItems(QString::number(codePage), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty());
            grid->setCurrentItem(found.front());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
        });
    };
    auto* pages = Control<QStackedWidget>("Pages");
    // A new 2D item must show page 2 of the per-type options.
    EXPECT_EQ(pages->currentIndex(), 2);
    // QR options come first, then type 0, then PDF417 and Data Matrix options; bt1 and bt2 open
    // the code page picker, answered with 936 and 1252.
    Check({
        {"rotation", [&] { Choose("cbRotate", 2); }, Field(&T::FRotation), "2"},
        {"QR encoding", [&] { Choose("cmbQREncoding", 1); }, Field(&T::FQREncoding), "1"},
        {"QR level", [&] { Choose("cmbQRErrorLevels", 3); }, Field(&T::FQRErrorLevels), "3"},
        {"type", [&] { Choose("cb1", 0); }, Field(&T::FBarcodeType), "0"},
        {"PDF level", [&] { Choose("cmbPDFErrorCorrection", 3); }, Field(&T::FPDFErrorCorrection), "3"},
        {"PDF compaction", [&] { Choose("cmbPDFCompactionMode", 2); }, Field(&T::FPDFCompactionMode), "2"},
        {"PDF code page",
         [&] {
             answer(936);
             Click("bt1");
         },
         Field(&T::FPDFCodePage), "936"},
        {"DM size", [&] { Choose("cmbDMSymbolSize", 4); }, Field(&T::FDMSymbolSize), "4"},
        {"DM encoding", [&] { Choose("cmbDMEncoding", 2); }, Field(&T::FDMEncoding), "2"},
        {"DM code page",
         [&] {
             answer(1252);
             Click("bt2");
         },
         Field(&T::FDMCodePage), "1252"},
    });
    // The page follows the type; the code page shows as a number.
    EXPECT_EQ(pages->currentIndex(), 0);
    Shot(*Panel, QStringLiteral("FmBar2DProp-pdf417-zh"));
    EXPECT_EQ(Control<QLineEdit>("txtPDFCodePage")->text(), QStringLiteral("936"));
    // The field is read-only, so the picker buttons are the way to set the code page.
    EXPECT_TRUE(Control<QLineEdit>("txtPDFCodePage")->isReadOnly());
    // Data Matrix size entry 4 is expected to read 14x14.
    EXPECT_EQ(Control<QComboBox>("cmbDMSymbolSize")->currentText(), QStringLiteral("14x14"));
    // A new PDF417 kept its height and took whole millimetres of width.
    EXPECT_EQ(A->Height(), Fixed4::FromMM(10));
    // The remainder of Count by 10000 must be zero, so by the comment above one millimetre is
    // 10000 counts.
    EXPECT_EQ(A->Width().Count() % 10000, 0);
    EXPECT_EQ(Control<TVecCurrenceEdit>("txtWidth")->text(), QString::number(A->Width().ToMM()));

    // Type 1 must bring up options page 1.
    Choose("cb1", 1);
    EXPECT_EQ(pages->currentIndex(), 1);
    Shot(*Panel, QStringLiteral("FmBar2DProp-datamatrix-zh"));
    // Cancel changes nothing.
    TModalAnswer::Next([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    // The picker is dismissed by reject, so the code page stays 936.
    Click("bt1");
    EXPECT_EQ(static_cast<T&>(*A).FPDFCodePage, 936);
}

TEST_F(ItemPanelTest, TwoDimensionalOptionsStayOpenWhileTheDocumentIsLocked) {
    Open(u"TLabelBar2D");
    Window->Document()->FIsLock = true;
    Panel->UpdateShow();
    // With the document locked, position, size, type and rotation close, while the symbol options
    // and both code page buttons stay open.
    for (const char* name : {"txtLeft", "txtHeight", "cb1", "cbRotate"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    for (const char* name :
         {"cmbQRErrorLevels", "cmbQREncoding", "cmbPDFErrorCorrection", "cmbDMEncoding", "bt1", "bt2"})
        EXPECT_TRUE(Control<QWidget>(name)->isEnabled()) << name;
    // An open option still reaches A and B, never the locked C.
    Check({{"QR level", [&] { Choose("cmbQRErrorLevels", 2); }, Field(&TLabelBar2D::FQRErrorLevels), "2"}});
}

TEST_F(ItemPanelTest, TwoDimensionalWidthRefitsTheHeight) {
    Open(u"TLabelBar2D");
    // A 15 mm width must also refit the height to 15 mm, and the height field must show it.
    Type("txtWidth", "15");
    EXPECT_EQ(A->Width(), Fixed4::FromMM(15));
    EXPECT_EQ(A->Height(), Fixed4::FromMM(15));
    EXPECT_EQ(Control<TVecCurrenceEdit>("txtHeight")->text(), QStringLiteral("15"));
}

TEST_F(ItemPanelTest, PanelsFollowTheLanguageAndFitTheDock) {
    Open(u"TLabelText");
    TLabelPrint& doc = *Window->Document();
    auto* dock = Window->findChild<QDockWidget*>(QStringLiteral("panelHoder"));
    ASSERT_NE(dock, nullptr);
    // One linear and one 2D barcode join the text items, so each language can show all three
    // panels.
    std::vector<TLabelItem*> shown;
    for (const char16_t* kind : {u"TLabelBar1D", u"TLabelBar2D"}) {
        auto made = TItemFactory::Create(QStringView(kind), &doc);
        shown.push_back(made.get());
        doc.AddItem(std::move(made));
    }
    // Makes the item current, checks its panel is bound to it, narrows the dock, then checks width
    // and captions.
    const auto show = [&](TLabelItem* item, const QString& shot) {
        doc.CurPrintItem = item;
        Window->Designer()->UpdateEditor();
        TPropertyPanel* panel = Window->Designer()->Panel(item->KindName());
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->OwnerObj, item);
        // Narrow as the dock is by default.
        Window->resizeDocks({dock}, {260}, Qt::Horizontal);
        // Lets the dock's resize and the layout settle before the panel is measured.
        QApplication::processEvents();
        EXPECT_LE(panel->width(), 260);
        ExpectCaptionsFit(*panel->widget());
        Shot(*panel, shot);
    };
    const auto all = [&](const char* language) {
        show(A, QStringLiteral("FmTextProp-%1").arg(QLatin1String(language)));
        show(shown[0], QStringLiteral("FmBar1DProp-%1").arg(QLatin1String(language)));
        show(shown[1], QStringLiteral("FmBar2DProp-%1").arg(QLatin1String(language)));
    };
    // Fetched once, so the same lists are checked across every language.
    auto* sizes1D = Window->Designer()
                        ->Panel(QStringLiteral("TLabelBar1D"))
                        ->findChild<QComboBox*>(QStringLiteral("ckFontSize"));
    auto* levels = Window->Designer()
                       ->Panel(QStringLiteral("TLabelBar2D"))
                       ->findChild<QComboBox*>(QStringLiteral("cmbPDFErrorCorrection"));
    all("zh");
    // The Chinese entry pairs a size name with its point size; entry 13 is current.
    EXPECT_EQ(sizes1D->itemText(0), QString::fromUtf8("一英寸 72"));
    EXPECT_EQ(sizes1D->currentIndex(), 13);
    EXPECT_EQ(levels->itemText(1), QString::fromUtf8("0级"));
    SwitchLanguage(*App, QStringLiteral("ENGLISH"));
    all("en");
    // Outside Chinese the size names give way to the point sizes; each list
    // keeps its place.
    EXPECT_EQ(sizes1D->itemText(0), QStringLiteral("72"));
    EXPECT_EQ(sizes1D->itemText(17), QStringLiteral("4.5"));
    EXPECT_EQ(sizes1D->currentIndex(), 13);
    EXPECT_EQ(levels->itemText(1), QStringLiteral("Level 0"));
    auto* textPanel = Window->Designer()->Panel(QStringLiteral("TLabelText"));
    EXPECT_EQ(textPanel->findChild<QGroupBox*>(QStringLiteral("GroupFont"))->title(), QStringLiteral("Font"));
    EXPECT_EQ(textPanel->findChild<QCheckBox*>(QStringLiteral("cbAutoSmall"))->text(),
              QStringLiteral("Shrink text to fit"));
    auto* symbolSizes = Window->Designer()
                            ->Panel(QStringLiteral("TLabelBar2D"))
                            ->findChild<QComboBox*>(QStringLiteral("cmbDMSymbolSize"));
    EXPECT_EQ(symbolSizes->itemText(0), QStringLiteral("Auto"));
    // The Data Matrix list holds Auto and then 30 sizes, ending at 144x144.
    EXPECT_EQ(symbolSizes->count(), 31);
    EXPECT_EQ(symbolSizes->itemText(30), QStringLiteral("144x144"));
    // The other translations fit the dock as well; Traditional Chinese keeps
    // the size names.
    for (const char* language : {"PORTUGAL", "KOREAN", "TRADITIONAL"}) {
        SCOPED_TRACE(language);
        SwitchLanguage(*App, QString::fromLatin1(language));
        // The lowercased language name becomes the suffix passed with each panel.
        all(QByteArray(language).toLower().constData());
    }
    // After Traditional Chinese the first entry is again a name ending in " 72".
    EXPECT_NE(sizes1D->itemText(0), QStringLiteral("72"));
    EXPECT_TRUE(sizes1D->itemText(0).endsWith(QStringLiteral(" 72")));
}

namespace {

// What the design canvas shows of each item, with a quiet zone around it.
std::vector<QImage> ItemsOnCanvas(TFmMainDesign& window, std::initializer_list<TLabelItem*> items) {
    // Nothing is left selected, so selection marks do not cover the symbols in the grab.
    window.Document()->SelectNo();
    window.Designer()->DocumentChanged();
    const QImage canvas = window.Designer()->grab().toImage();
    // The grab is in device pixels, so millimetres scale by the canvas's pixels per millimetre
    // times the device pixel ratio; int truncates each edge.
    const double scale = window.Designer()->PixelsPerMm() * canvas.devicePixelRatio();
    const auto px = [scale](Fixed4 at) { return int(at.ToMM() * scale); };
    // The neighbours lie farther.
    const Fixed4 margin = Fixed4::FromMM(1.5);
    std::vector<QImage> shown;
    for (TLabelItem* item : items)
        shown.push_back(canvas.copy(QRect(QPoint(px(item->Left() - margin), px(item->Top() - margin)),
                                          QPoint(px(item->Right() + margin), px(item->Bottom() + margin)))));
    return shown;
}

// The format of each symbol that holds the items' text.
template <class TRead> std::vector<QString> Formats(const std::vector<QImage>& shown, TRead read) {
    std::vector<QString> formats;
    for (const QImage& image : shown) {
        const auto symbol = read(image);
        // A symbol counts only when read and holding the items' text; otherwise its entry is
        // empty, so the result keeps one entry per image in order.
        formats.push_back(symbol && symbol->Text == "1234567890" ? symbol->Format : QString());
    }
    return formats;
}

} // namespace

TEST_F(ItemPanelTest, TheCanvasShowsTheSymbologyChosenInThePanel) {
    Open(u"TLabelBar2D");
    int k = 0;
    for (TLabelItem* item : {A, B, C}) {
        // Squares of 12 mm at left 2, 18 and 34 mm leave 4 mm between them.
        const double left = 2 + 16 * k++;
        item->SetLeft(Fixed4::FromMM(left));
        item->SetTop(Fixed4::FromMM(2));
        item->SetRight(Fixed4::FromMM(left + 12));
        item->SetBottom(Fixed4::FromMM(14));
    }
    // Zoom 2 enlarges the symbols on the canvas before the grab.
    Window->Designer()->SetZoom(2);
    Window->Designer()->UpdateSize();
    // Type entry 1 must make A and B Data Matrix symbols.
    Choose("cb1", 1);
    // The locked one stays a QR Code.
    const std::vector<QString> expected{"DataMatrix", "DataMatrix", "QRCode"};
    EXPECT_EQ(Formats(ItemsOnCanvas(*Window, {A, B, C}), TPrintTest::Decode), expected);
}

TEST_F(ItemPanelTest, TheCanvasShowsTheLinearSymbologyChosenInThePanel) {
    Open(u"TLabelBar1D");
    int k = 0;
    for (TLabelItem* item : {A, B, C}) {
        // Boxes of 13 by 10 mm at left 2, 18 and 34 mm leave 3 mm between them; zoom 3 enlarges
        // them.
        const double left = 2 + 16 * k++;
        item->SetLeft(Fixed4::FromMM(left));
        item->SetTop(Fixed4::FromMM(2));
        item->SetRight(Fixed4::FromMM(left + 13));
        item->SetBottom(Fixed4::FromMM(12));
    }
    Window->Designer()->SetZoom(3);
    Window->Designer()->UpdateSize();
    // Whole pixels per module, on the canvas as on the printer.
    Click("ckPrintBetter");
    // Entry 9 must give Code 93 on A and B, while the locked C stays Code 128.
    Choose("cb1", 9);
    const std::vector<QString> expected{"Code93", "Code93", "Code128"};
    EXPECT_EQ(Formats(ItemsOnCanvas(*Window, {A, B, C}),
                      [](const QImage& image) { return TSymbolTest::Decode(image); }),
              expected);
}
