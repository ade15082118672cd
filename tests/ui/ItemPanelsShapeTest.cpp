// The line, rectangle, picture, PDF page and table panels in a real main
// window, driven through their controls as a user works them: every edit
// reaches the shown item and the other selected items of the kind, never a
// locked one, and survives saving the label.
#include "DialogTestSupport.h"
#include "PickerTestSupport.h"
#include "content/LabelPara.h"
#include "items/ItemKinds.h"
#include "items/LabelGrid.h"
#include "items/LabelLine.h"
#include "items/LabelPdf.h"
#include "items/LabelPic.h"
#include "items/LabelRect.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "print/PrintTestSupport.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmParaSelect.h"
#include "ui/panels/FmConvertProp.h"
#include "ui/panels/ImagePropPanel.h"
#include "ui/panels/PropertyPanels.h"
#include "ui/panels/VecCurrenceEdit.h"
#include "ui/panels/VecIntegerEdit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// Renders a Fixed4 as its millimetre value through QString::number, so cases compare plain text: a
// 1.5 mm line width reads "1.5" and a 10 mm box reads "10".
QString Mm(Fixed4 value) {
    return QString::number(value.ToMM());
}

// Encodes a solid dark green RGB32 image of the given pixel size as PNG bytes in memory, which
// gives a picture a known aspect ratio without a file on disk; Png(200, 100) is twice as wide as
// high.
QByteArray Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each test builds one: it owns the application and a shown main window, places three items of one
// kind through Place, and drives the panel bound to the shown item through its controls' object
// names.
class ItemPanelsFixture {
public:
    // The wait for exposure matters because the key clicks sent by Type, Paste and Choose need a
    // shown window whose widgets can take focus.
    ItemPanelsFixture() {
        RegisterItemKinds();
        App = TDialogTest::ChineseApp();
        Window = std::make_unique<TFmMainDesign>();
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    // The modified flag is cleared before the window goes, so teardown meets an unmodified
    // document whatever the test changed; the window is released before the application it was
    // built under.
    ~ItemPanelsFixture() {
        Window->Document()->IsModified = false;
        Window.reset();
        App.reset();
    }

    TLabelPrint& Doc() const { return *Window->Document(); }

    // Three items of a kind, all selected: A shown, B beside it, C locked.
    void Place(const QString& kind, const std::function<void(TLabelItem&)>& prepare = nullptr) {
        // Made in the order C, B, A, each added to the document before prepare runs on it, so
        // prepare reaches C too, which is only locked afterwards.
        for (TLabelItem** item : {&C, &B, &A}) {
            auto made = TItemFactory::Create(kind, &Doc());
            *item = made.get();
            Doc().AddItem(std::move(made));
            if (prepare)
                prepare(**item);
        }
        C->SetIsLock(true);
        // Cleared after placing and preparing, so the IsModified flag a case checks later can only
        // have been set by the panel edit.
        Doc().IsModified = false;
        // All three are selected and A is made current before UpdateEditor; the two asserts then
        // stop the test if no panel, or one bound to another item, came up.
        Doc().SelectAll();
        Doc().CurPrintItem = A;
        Window->Designer()->UpdateEditor();
        Panel = Window->Designer()->Panel(kind);
        ASSERT_NE(Panel, nullptr);
        ASSERT_EQ(Panel->OwnerObj, A);
        // Picture and PDF panels get a chooser that answers "LOT" without opening a dialog, so
        // ButtonSelectPara applies at once; the picker test installs the real chooser instead.
        if (auto* image = dynamic_cast<TImagePropPanel*>(Panel))
            image->ChoosePara = [](const TLabelPrint&, QWidget*) {
                return std::optional<QString>(QStringLiteral("LOT"));
            };
    }

    // findChild searches the whole subtree under the panel by object name; a missing name is
    // reported as a failure carrying that name, and null is returned.
    template <class T> T* Control(const char* name) const {
        auto* control = Panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Focus and select-all make the typed keys replace the field's text instead of adding to it;
    // Return then commits the value as a user would.
    void Type(const char* field, const char* text) const {
        auto* edit = Control<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Text the key filter would refuse arrives by paste.
    void Paste(const char* field, const char* text) const {
        auto* edit = Control<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        // The text goes through the clipboard so the edit's key filter never judges each key;
        // Ctrl+V puts it over the selection and Return commits it.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Chooses a list entry by keys, which applies it as choosing it with the mouse does.
    void Choose(const char* list, int index) const {
        auto* combo = Control<QComboBox>(list);
        combo->setFocus();
        // Home moves to entry 0 and each Down one entry further, so entry 3 takes three presses;
        // the check fails if the list is shorter than the index asks.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), index);
    }
    // QAbstractButton::click emits the signals a mouse click does and toggles checkable buttons,
    // so check boxes and tool buttons share this helper.
    void Click(const char* button) const { Control<QAbstractButton>(button)->click(); }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
    // Set by Place to the panel bound to A; a test that binds another item sets it itself, as the
    // canvas test does.
    TPropertyPanel* Panel = nullptr;
    // Point into items the document owns: A is the shown item, B another selected item, C selected
    // but locked.
    TLabelItem *A = nullptr, *B = nullptr, *C = nullptr;
};

// One control of a panel: what the user does, the property it sets as
// text, and what the property then reads.
struct TControlCase {
    // Doubles as the gtest instance name, so it holds only letters and digits.
    const char* Name;
    const char* Kind;
    std::function<void(ItemPanelsFixture&)> Edit;
    std::function<QString(const TLabelItem&)> Value;
    // Compared with what Value reads on A, on B and on the reloaded A; the test requires that the
    // locked C start with a different value.
    const char* Expected;
    // Runs on each of the three items before C is locked, to give them a start state the edit can
    // change.
    std::function<void(TLabelItem&)> Prepare = nullptr;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const TControlCase& c, std::ostream* os) {
    *os << c.Name;
}

// Adapts a reader of one item type to any TLabelItem; the dynamic_cast to a reference throws
// std::bad_cast if a case's Kind creates an item of another type.
template <class TItem> std::function<QString(const TLabelItem&)> Read(QString (*read)(const TItem&)) {
    return [read](const TLabelItem& item) { return read(dynamic_cast<const TItem&>(item)); };
}

// Joins the turn value with the box as width x height: a 20 by 10 mm picture turned to 3 reads "3
// 10x20".
QString Angle(const TLabelPicture& p) {
    return QStringLiteral("%1 %2x%3").arg(p.FAngle).arg(Mm(p.Width()), Mm(p.Height()));
}

// Worked values: row heights 5 and 6 make an 11 mm table, column widths 7, 8 and 9 a 24 mm one;
// equalising rows of 5, 10, 15 gives three of 10 and columns of 4, 8, 12 three of 8; five typed
// rows read five heights of 10. The border boxes read 0 after one click, so they start on.
const TControlCase ControlCases[] = {
    {"LineWidth", "TLabelLine", [](auto& f) { f.Type("txtLineWidth", "1.5"); },
     Read<TLabelLine>([](const auto& l) { return Mm(l.FLineWidth); }), "1.5"},
    {"LinePenStyle", "TLabelLine", [](auto& f) { f.Choose("cmbPenStyle", 3); },
     Read<TLabelLine>([](const auto& l) { return QString::number(l.FPenStyle); }), "3"},
    {"LineCapStart", "TLabelLine", [](auto& f) { f.Choose("cmbCapStart", 8); },
     Read<TLabelLine>([](const auto& l) { return QString::number(l.FCapStart); }), "8"},
    {"LineCapEnd", "TLabelLine", [](auto& f) { f.Choose("cmbCapEnd", 5); },
     Read<TLabelLine>([](const auto& l) { return QString::number(l.FCapEnd); }), "5"},
    {"LineCapDash", "TLabelLine", [](auto& f) { f.Choose("cmbCapDash", 2); },
     Read<TLabelLine>([](const auto& l) { return QString::number(l.fCapDash); }), "2"},
    {"RectLineWidth", "TLabelRect", [](auto& f) { f.Type("txtLineWidth", "0.8"); },
     Read<TLabelRect>([](const auto& r) { return Mm(r.FLineWidth); }), "0.8"},
    {"RectPenStyle", "TLabelRect", [](auto& f) { f.Choose("cmbPenStyle", 4); },
     Read<TLabelRect>([](const auto& r) { return QString::number(r.FPenStyle); }), "4"},
    {"RectShape", "TLabelRect", [](auto& f) { f.Choose("cmbShape", 2); },
     Read<TLabelRect>([](const auto& r) { return QString::number(r.FRectShape); }), "2"},
    {"RectRadius", "TLabelRect", [](auto& f) { f.Type("txtRadius", "3.25"); },
     Read<TLabelRect>([](const auto& r) { return Mm(r.FRadius); }), "3.25"},
    {"RectFill", "TLabelRect", [](auto& f) { f.Click("cbIsFill"); },
     Read<TLabelRect>([](const auto& r) { return QString::number(r.FIsFill); }), "1"},
    // A wide picture turned right stands up, turned left too.
    {"PicTurnRight", "TLabelPic", [](auto& f) { f.Click("bt3"); }, Read<TLabelPicture>(Angle), "3 10x20",
     [](TLabelItem& i) { i.SetWidth(20_mm); }},
    {"PicTurnLeft", "TLabelPic", [](auto& f) { f.Click("bt4"); }, Read<TLabelPicture>(Angle), "1 10x20",
     [](TLabelItem& i) { i.SetWidth(20_mm); }},
    {"PicBlack", "TLabelPic", [](auto& f) { f.Click("ckIsBlack"); },
     Read<TLabelPicture>([](const auto& p) { return QString::number(p.FIsBlack); }), "1"},
    {"PicJustShow", "TLabelPic", [](auto& f) { f.Click("ckIsJustShow"); },
     Read<TLabelPicture>([](const auto& p) { return QString::number(p.FIsJustShow); }), "1"},
    {"PicPathPara", "TLabelPic", [](auto& f) { f.Click("ButtonSelectPara"); },
     Read<TLabelPicture>([](const auto& p) { return p.FPathPara; }), "LOT"},
    {"PdfTurnRight", "TLabelPdf", [](auto& f) { f.Click("bt3"); }, Read<TLabelPicture>(Angle), "3 10x20",
     [](TLabelItem& i) { i.SetWidth(20_mm); }},
    {"PdfBlack", "TLabelPdf", [](auto& f) { f.Click("ckIsBlack"); },
     Read<TLabelPicture>([](const auto& p) { return QString::number(p.FIsBlack); }), "1"},
    {"PdfJustShow", "TLabelPdf", [](auto& f) { f.Click("ckIsJustShow"); },
     Read<TLabelPicture>([](const auto& p) { return QString::number(p.FIsJustShow); }), "1"},
    {"PdfPathPara", "TLabelPdf", [](auto& f) { f.Click("ButtonSelectPara"); },
     Read<TLabelPicture>([](const auto& p) { return p.FPathPara; }), "LOT"},
    {"GridBorderWidth", "TLabelGrid", [](auto& f) { f.Type("txtLineWidthBorder", "0.3"); },
     Read<TLabelGrid>([](const auto& g) { return Mm(g.FLineWidthBorder); }), "0.3"},
    {"GridRowCount", "TLabelGrid", [](auto& f) { f.Type("txtRowCnt", "5"); },
     Read<TLabelGrid>([](const auto& g) { return g.RowHeights(); }), "10,10,10,10,10"},
    // "+" on a shown table of 3 columns gives every selected table 4.
    {"GridColumnPlus", "TLabelGrid", [](auto& f) { f.Click("btColInc"); },
     Read<TLabelGrid>([](const auto& g) { return QString::number(g.ColumnCnt()); }), "4"},
    {"GridRowMinus", "TLabelGrid", [](auto& f) { f.Click("btRowDec"); },
     Read<TLabelGrid>([](const auto& g) { return QString::number(g.RowCnt()); }), "2"},
    {"GridRowHeights", "TLabelGrid", [](auto& f) { f.Type("txtRowHeights", "5,6"); },
     Read<TLabelGrid>([](const auto& g) { return g.RowHeights() + u' ' + Mm(g.Height()); }), "5,6 11"},
    {"GridColumnWidths", "TLabelGrid", [](auto& f) { f.Type("txtColumnWidths", "7,8,9"); },
     Read<TLabelGrid>([](const auto& g) { return g.ColumnWidths() + u' ' + Mm(g.Width()); }), "7,8,9 24"},
    {"GridTop", "TLabelGrid", [](auto& f) { f.Click("ckHasTop"); },
     Read<TLabelGrid>([](const auto& g) { return QString::number(g.FHasTopLine); }), "0"},
    {"GridBottom", "TLabelGrid", [](auto& f) { f.Click("ckHasBottom"); },
     Read<TLabelGrid>([](const auto& g) { return QString::number(g.FHasBottomLine); }), "0"},
    {"GridLeft", "TLabelGrid", [](auto& f) { f.Click("ckHasLeft"); },
     Read<TLabelGrid>([](const auto& g) { return QString::number(g.FHasLeftLine); }), "0"},
    {"GridRight", "TLabelGrid", [](auto& f) { f.Click("ckHasRight"); },
     Read<TLabelGrid>([](const auto& g) { return QString::number(g.FHasRightLine); }), "0"},
    {"GridEqualRows", "TLabelGrid", [](auto& f) { f.Click("btRowEqual"); },
     Read<TLabelGrid>([](const auto& g) { return g.RowHeights(); }), "10,10,10",
     [](TLabelItem& i) { dynamic_cast<TLabelGrid&>(i).SetRowHeights(QStringLiteral("5,10,15")); }},
    {"GridEqualColumns", "TLabelGrid", [](auto& f) { f.Click("btColumnEqual"); },
     Read<TLabelGrid>([](const auto& g) { return g.ColumnWidths(); }), "8,8,8",
     [](TLabelItem& i) { dynamic_cast<TLabelGrid&>(i).SetColumnWidths(QStringLiteral("4,8,12")); }},
};

class PanelControlTest : public ::testing::TestWithParam<TControlCase> {};

TEST_P(PanelControlTest, ReachesEverySelectedUnlockedItemAndTheSavedLabel) {
    const TControlCase& c = GetParam();
    ItemPanelsFixture f;
    f.Place(QString::fromLatin1(c.Kind), c.Prepare);
    // C is read first because, being locked, it must still read this after the edit.
    const QString before = c.Value(*f.C);
    // A case whose Expected equals the start value would pass even if the control did nothing;
    // this assert rules that out.
    ASSERT_NE(before, QString::fromUtf8(c.Expected)) << "the case changes nothing";
    c.Edit(f);
    EXPECT_EQ(c.Value(*f.A), QString::fromUtf8(c.Expected));
    EXPECT_EQ(c.Value(*f.B), QString::fromUtf8(c.Expected));
    EXPECT_EQ(c.Value(*f.C), before);
    // Place cleared the flag, so only the edit can have set it.
    EXPECT_TRUE(f.Doc().IsModified);

    // Saving to text and loading into a fresh document checks that the edit lives in what the
    // label saves, not only in the live objects.
    TLabelPrint reloaded;
    ASSERT_TRUE(reloaded.LoadFromString(f.Doc().SaveToString()));
    // The reloaded items are new objects, so A is found again by name; find_if takes the first
    // item with that name.
    const QString name = f.A->Name();
    const auto& items = reloaded.Items();
    const auto saved =
        std::find_if(items.begin(), items.end(), [&](const auto& i) { return i->Name() == name; });
    ASSERT_NE(saved, items.end());
    EXPECT_EQ(c.Value(**saved), QString::fromUtf8(c.Expected));
}

// The name generator suffixes each instance with its case, as in
// Controls/PanelControlTest.ReachesEverySelectedUnlockedItemAndTheSavedLabel/GridRowMinus.
INSTANTIATE_TEST_SUITE_P(Controls, PanelControlTest, ::testing::ValuesIn(ControlCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// What a lock leaves open on each panel.
struct TLockCase {
    const char* Kind;
    // Controls that must be enabled exactly while neither the item nor the document is locked.
    std::vector<const char*> Closed;
    // Controls that must be enabled in every lock state the test passes through.
    std::vector<const char*> Open;
};

void PrintTo(const TLockCase& c, std::ostream* os) {
    *os << c.Kind;
}

// Line and rectangle panels keep only the lock box open; pictures and PDF pages keep their turn,
// black and parameter controls, tables their row and column steps.
const TLockCase LockCases[] = {
    {"TLabelLine",
     {"txtLeft", "txtHeight", "txtLineWidth", "cmbPenStyle", "cmbCapStart", "cmbCapEnd", "cmbCapDash"},
     {"Check_IsLock"}},
    {"TLabelRect",
     {"txtWidth", "txtLineWidth", "cmbPenStyle", "cmbShape", "txtRadius", "cbIsFill"},
     {"Check_IsLock"}},
    {"TLabelPic", {"txtTop", "bt1", "bt2", "ckIsJustShow"}, {"bt3", "bt4", "ckIsBlack", "ButtonSelectPara"}},
    {"TLabelPdf",
     {"txtWidth", "bt1", "bt2", "ckIsJustShow", "ButtonFull", "ButtonResetSize"},
     {"bt3", "bt4", "ckIsBlack", "ButtonSelectPara"}},
    {"TLabelGrid",
     {"txtLeft", "txtLineWidthBorder", "txtLineWidthInner", "txtRowCnt", "txtColumnCnt", "txtRowHeights",
      "txtColumnWidths", "ckHasTop", "ckHasBottom", "ckHasLeft", "ckHasRight", "btRowEqual", "btColumnEqual"},
     {"btRowInc", "btRowDec", "btColInc", "btColDec", "Check_IsLock"}},
};

class PanelLockTest : public ::testing::TestWithParam<TLockCase> {};

TEST_P(PanelLockTest, TheItemsLockAndTheDocumentsLockCloseTheSameControls) {
    ItemPanelsFixture f;
    f.Place(QString::fromLatin1(GetParam().Kind));
    // The how text labels the state in each failure message, so a failing control names both
    // itself and the lock that closed it.
    const auto expect = [&](bool locked, const char* how) {
        for (const char* name : GetParam().Closed)
            EXPECT_EQ(f.Control<QWidget>(name)->isEnabled(), !locked) << how << ' ' << name;
        for (const char* name : GetParam().Open)
            EXPECT_TRUE(f.Control<QWidget>(name)->isEnabled()) << how << ' ' << name;
    };
    expect(false, "open");
    // The lock is set on the item directly, then UpdateShow makes the panel read it again.
    f.A->SetIsLock(true);
    f.Panel->UpdateShow();
    expect(true, "item locked");
    // The lock box opens the item again.
    f.Click("Check_IsLock");
    // The click must have cleared A's lock before the controls are checked open.
    EXPECT_FALSE(f.A->IsLock());
    expect(false, "unlocked");
    // The document's lock is set while A itself is unlocked, and must close the same controls the
    // item's lock did.
    f.Doc().FIsLock = true;
    f.Panel->UpdateShow();
    expect(true, "document locked");
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelLockTest, ::testing::ValuesIn(LockCases),
                         [](const auto& info) { return std::string(info.param.Kind); });

// With the whole document locked, the turn button stays open and still turns A to 3, while the
// locked C stays at 0.
TEST(ItemPanelsTest, ControlsLeftOpenByALockStillReachTheUnlockedItems) {
    ItemPanelsFixture f;
    f.Place(QStringLiteral("TLabelPic"));
    f.Doc().FIsLock = true;
    f.Panel->UpdateShow();
    f.Click("bt3");
    EXPECT_EQ(dynamic_cast<TLabelPic*>(f.A)->FAngle, 3);
    EXPECT_EQ(dynamic_cast<TLabelPic*>(f.C)->FAngle, 0);
}

// Here the shown table A is the locked one: the column step leaves it at 3 columns and still gives
// B 4.
TEST(ItemPanelsTest, TheTableStepsStillReachTheUnlockedTables) {
    ItemPanelsFixture f;
    f.Place(QStringLiteral("TLabelGrid"));
    f.A->SetIsLock(true);
    f.Panel->UpdateShow();
    f.Click("btColInc");
    EXPECT_EQ(dynamic_cast<TLabelGrid*>(f.A)->ColumnCnt(), 3);
    EXPECT_EQ(dynamic_cast<TLabelGrid*>(f.B)->ColumnCnt(), 4);
}

TEST(ItemPanelsTest, TableMinusStopsAtOneColumn) {
    ItemPanelsFixture f;
    // Every table starts with one column, C included, because prepare runs before C is locked.
    f.Place(QStringLiteral("TLabelGrid"),
            [](TLabelItem& i) { dynamic_cast<TLabelGrid&>(i).SetColumnCnt(1); });
    // listPos is taken as the undo position; a step that changes nothing must not add an entry.
    const int undoSteps = f.Doc().listPos;
    f.Click("btColDec");
    for (TLabelItem* item : {f.A, f.B, f.C})
        EXPECT_EQ(dynamic_cast<TLabelGrid*>(item)->ColumnCnt(), 1);
    EXPECT_EQ(f.Doc().listPos, undoSteps);
    // Typed, a count below one keeps one column too.
    f.Type("txtColumnCnt", "0");
    EXPECT_EQ(dynamic_cast<TLabelGrid*>(f.A)->ColumnCnt(), 1);
    // The field shows the kept count of 1, not the typed 0.
    EXPECT_EQ(f.Control<QLineEdit>("txtColumnCnt")->text(), QStringLiteral("1"));
}

TEST(ItemPanelsTest, PastedTextThatIsNoNumberChangesNothing) {
    struct TCase {
        const char* kind;
        const char* field;
        const char* shown;
    };
    // Each row names a numeric field and the value it shows on a new item; "abc" pasted there must
    // leave that value shown, the selected items' saved text the same and the document unmodified.
    for (const TCase& c :
         {TCase{"TLabelLine", "txtLineWidth", "0.5"}, TCase{"TLabelRect", "txtRadius", "2"},
          TCase{"TLabelGrid", "txtLineWidthBorder", "0.5"}, TCase{"TLabelGrid", "txtLineWidthInner", "0.2"},
          TCase{"TLabelGrid", "txtRowCnt", "3"}, TCase{"TLabelGrid", "txtColumnCnt", "3"}}) {
        SCOPED_TRACE(c.field);
        // A new fixture per row, so no row sees items or flags another row left.
        ItemPanelsFixture f;
        f.Place(QString::fromLatin1(c.kind));
        // The selected items saved as text give one comparison covering every property at once.
        const QString before = f.Doc().SaveSelectedItemsToString();
        f.Paste(c.field, "abc");
        EXPECT_EQ(f.Control<QLineEdit>(c.field)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f.Doc().SaveSelectedItemsToString(), before);
        EXPECT_FALSE(f.Doc().IsModified);
    }
}

TEST(ItemPanelsTest, ATableWidthRescalesTheColumnsAndThePanelShowsThem) {
    ItemPanelsFixture f;
    f.Place(QStringLiteral("TLabelGrid"));
    // A new table has 3 columns of 10 mm; a 45 mm width rescales them to 15 each on A and B, while
    // the locked C keeps 10,10,10.
    f.Type("txtWidth", "45");
    for (TLabelItem* item : {f.A, f.B})
        EXPECT_EQ(dynamic_cast<TLabelGrid*>(item)->ColumnWidths(), QStringLiteral("15,15,15"));
    EXPECT_EQ(dynamic_cast<TLabelGrid*>(f.C)->ColumnWidths(), QStringLiteral("10,10,10"));
    EXPECT_EQ(f.Control<QLineEdit>("txtColumnWidths")->text(), QStringLiteral("15,15,15"));
}

TEST(ItemPanelsTest, ProportionButtonsFitTheShownPictureAlone) {
    ItemPanelsFixture f;
    // A picture twice as wide as high in square boxes.
    f.Place(QStringLiteral("TLabelPic"), [](TLabelItem& i) {
        dynamic_cast<TLabelPic&>(i).SetImageData(Png(200, 100), QStringLiteral("png"));
    });
    auto* a = dynamic_cast<TLabelPic*>(f.A);
    // bt2 keeps A's 10 mm width and takes the height from the picture's ratio, 10 × 100 / 200 = 5
    // mm; B stays 10 mm though selected. At 300 dpi, 10 mm and 5 mm are 118 and 59 whole pixels.
    f.Click("bt2");
    EXPECT_EQ(a->Height(), 5_mm);
    EXPECT_EQ(f.B->Height(), 10_mm);
    // The screen bitmap follows the new box at 300 dpi.
    EXPECT_EQ(a->bits.size(), QSize(118, 59));
    EXPECT_EQ(f.Control<QLineEdit>("txtHeight")->text(), QStringLiteral("5"));
    // With A 15 mm high, bt1 keeps that height and sets the width 15 × 200 / 100 = 30 mm, again on
    // A alone.
    f.A->SetHeight(15_mm);
    f.Click("bt1");
    EXPECT_EQ(a->Width(), 30_mm);
    EXPECT_EQ(f.B->Width(), 10_mm);
}

TEST(ItemPanelsTest, PdfPageSizeButtonsSizeTheItemAndTheLabel) {
    // A one-page A4 PDF is written in a temporary folder; writer and painter end with the inner
    // block, so the file is complete before any item loads it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a4.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("A4"));
    }
    ItemPanelsFixture f;
    f.Place(QStringLiteral("TLabelPdf"),
            [&](TLabelItem& i) { dynamic_cast<TLabelPdf&>(i).LoadImageFromFile(path); });
    // The reset gives A the page's size, 210 by 297 mm within half a millimetre, and leaves B at
    // its 10 mm.
    f.Click("ButtonResetSize");
    EXPECT_NEAR(f.A->Width().ToMM(), 210, 0.5);
    EXPECT_NEAR(f.A->Height().ToMM(), 297, 0.5);
    EXPECT_EQ(f.B->Width(), 10_mm);
    // A is shrunk again so the effect of ButtonFull can be seen.
    f.A->SetWidth(10_mm);
    f.A->SetHeight(10_mm);
    // ButtonFull moves A to the label's origin and sizes the label to A: the label's width equals
    // A's width and its paper height A's height.
    f.Click("ButtonFull");
    EXPECT_EQ(f.A->Left(), Fixed4());
    EXPECT_EQ(f.A->Top(), Fixed4());
    EXPECT_NEAR(f.Doc().FWidth.ToMM(), 210, 0.5);
    EXPECT_EQ(f.Doc().FWidth, f.A->Width());
    EXPECT_EQ(f.Doc().FPaperHeight, f.A->Height());
    EXPECT_EQ(f.Control<QLineEdit>("txtLeft")->text(), QStringLiteral("0"));
    // The label panel shows the label's new size.
    auto* labelWidth = f.Window->findChild<QLineEdit*>(QStringLiteral("Edit_Width"));
    ASSERT_NE(labelWidth, nullptr);
    // The label panel's width field is expected to hold the width formatted with 'g' and 10
    // significant digits.
    EXPECT_EQ(labelWidth->text(), QString::number(f.Doc().FWidth.ToMM(), 'g', 10));
}

TEST(ItemPanelsTest, ThePathParameterComesFromTheParameterPicker) {
    ItemPanelsFixture f;
    // Both parameters exist before Place, LOT added first; the picker's row 1 is then expected to
    // give BATCH.
    for (const char* name : {"LOT", "BATCH"}) {
        auto para = std::make_unique<TLabelPara>();
        para->Name = QString::fromLatin1(name);
        para->Value = QStringLiteral("/srv/pictures/a.png");
        f.Doc().AddPara(std::move(para));
    }
    f.Place(QStringLiteral("TLabelPic"),
            [](TLabelItem& i) { dynamic_cast<TLabelPic&>(i).SetPathPara(QStringLiteral("OLD")); });
    // The stub that Place installed is replaced by the real picker, which TPickerTest answers.
    dynamic_cast<TImagePropPanel*>(f.Panel)->ChoosePara = &TFmParaSelect::Choose;
    const auto path = [](TLabelItem* item) { return dynamic_cast<TLabelPic*>(item)->FPathPara; };

    // Cancel on row 0 must leave the OLD path parameter in place.
    TPickerTest::AnswerGrid(0, TPickerTest::TAnswer::Cancel);
    f.Click("ButtonSelectPara");
    EXPECT_EQ(path(f.A), QStringLiteral("OLD"));
    TPickerTest::AnswerGrid(1);
    f.Click("ButtonSelectPara");
    EXPECT_EQ(path(f.A), QStringLiteral("BATCH"));
    EXPECT_EQ(path(f.B), QStringLiteral("BATCH"));
    // The locked C keeps OLD while A and B take the chosen name.
    EXPECT_EQ(path(f.C), QStringLiteral("OLD"));
    EXPECT_EQ(f.Control<QLineEdit>("txtPathPara")->text(), QStringLiteral("BATCH"));

    // With no parameters left, OK gives an empty name, which clears the path parameter.
    for (const char* name : {"LOT", "BATCH"})
        f.Doc().DelPara(f.Doc().FindPara(QString::fromLatin1(name)));
    TPickerTest::AnswerGrid(-1);
    f.Click("ButtonSelectPara");
    EXPECT_EQ(path(f.A), QString());
    EXPECT_EQ(f.Control<QLineEdit>("txtPathPara")->text(), QString());
}

TEST(ItemPanelsTest, AShapeChosenOnThePanelIsWhatTheCanvasDraws) {
    ItemPanelsFixture f;
    // A single rectangle is added without Place and moved to 5 mm, 5 mm; DocumentChanged must bind
    // the rectangle panel to it, as the assert checks.
    auto made = TItemFactory::Create(u"TLabelRect", &f.Doc());
    TLabelItem* rect = made.get();
    f.Doc().AddItem(std::move(made));
    rect->OffsetTo(5_mm, 5_mm);
    TLabelDesign* canvas = f.Window->Designer();
    canvas->DocumentChanged();
    f.Panel = canvas->Panel(QStringLiteral("TLabelRect"));
    ASSERT_EQ(f.Panel->OwnerObj, rect);
    // Inside the outline, clear of the selection marks.
    const QRect inside = canvas->ToCanvas(5, 5, 15, 15).adjusted(8, 8, -8, -8);
    const QRect corner(inside.topLeft(), QSize(3, 3));
    // Grabs the canvas anew on each call, so every count sees the latest drawing.
    const auto dark = [&](const QRect& area) {
        return TPrintTest::DarkPixels(canvas->grab().toImage(), area);
    };
    // Unfilled, the inside has no dark pixels; filling makes every one of them dark; shape 2
    // leaves the corner square clear while the 3 by 3 square at the centre stays dark, all 9
    // pixels.
    EXPECT_EQ(dark(inside), 0);
    f.Click("cbIsFill");
    EXPECT_EQ(dark(inside), inside.width() * inside.height());
    f.Choose("cmbShape", 2);
    EXPECT_EQ(dark(corner), 0);
    EXPECT_EQ(dark(QRect(inside.center(), QSize(3, 3))), 9);
}

TEST(ItemPanelsTest, EveryKindHasItsPanel) {
    ItemPanelsFixture f;
    // The converter kind's panel must be a TFmConvertProp; each of the five other kinds must have
    // a panel holding a GroupOther child.
    EXPECT_NE(dynamic_cast<TFmConvertProp*>(f.Window->Designer()->Panel(QStringLiteral("TLabelConvert"))),
              nullptr);
    for (const char* kind : {"TLabelLine", "TLabelRect", "TLabelPic", "TLabelPdf", "TLabelGrid"})
        EXPECT_NE(f.Window->Designer()
                      ->Panel(QString::fromLatin1(kind))
                      ->findChild<QWidget*>(QStringLiteral("GroupOther")),
                  nullptr)
            << kind;
}

} // namespace
