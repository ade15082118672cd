// The main window as the user meets it: command availability, new, open,
// zoom bounds, the close query and the UI language.
#include "ui/MainDesign.h"
#include "ModalAnswer.h"
#include "app/ErrorHandler.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "model/RecoveryStore.h"
#include "print/PrinterPort.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/dialogs/FmPrintCountData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets a new application object in a Chinese locale, and the error handler is redirected
// so that messages are appended to Shown instead of being displayed. Tests can then assert on the
// exact message text, or print every message when they expect none.
class MainDesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        App = std::make_unique<TKelvoraApp>(QLocale(QLocale::Chinese, QLocale::China));
        TKelvoraApp::ErrorHandler()->SetShowMessage([this](const QString& text) { Shown << text; });
    }
    void TearDown() override {
        // Window is reset first, so the main window is destroyed while the application object
        // still exists.
        Window.reset();
        App.reset();
    }
    // Builds the main window from the given command-line arguments, shows it and waits for it to
    // be exposed. It then drains pending events so startup work queued on the event loop has run
    // before the test looks at the window. The returned reference is owned by Window and is valid
    // until Window is reset.
    TFmMainDesign& Open(const QStringList& arguments = {}) {
        Window = std::make_unique<TFmMainDesign>(arguments);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
        return *Window;
    }
    // Creates an item of the named kind for the window's current document and moves ownership into
    // that document. The raw pointer returned is valid only while the document still holds the
    // item.
    TLabelItem* Add(TFmMainDesign& w, const char16_t* kind) {
        auto item = TItemFactory::Create(QStringView(kind), w.Document());
        TLabelItem* added = item.get();
        w.Document()->AddItem(std::move(item));
        return added;
    }
    // Answers the next message box with that button.
    static void Answer(QMessageBox::StandardButton button) {
        // A zero-delay single shot runs on the next turn of an event loop, which is the modal loop
        // of the message box opened by the call that follows. Answer must therefore be queued
        // before that call. If no message box is the active modal widget at that moment, nothing
        // is clicked.
        QTimer::singleShot(0, [button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(button)->click();
        });
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
    QStringList Shown;
};

} // namespace

// Checks which commands are enabled for four selection states, applied in order.
TEST_F(MainDesignTest, CommandsFollowTheSelection) {
    TFmMainDesign& w = Open();
    struct TState {
        const char* name;
        std::function<void()> select;
        bool align, sameFont, remove, centre;
    };
    TLabelItem* text = Add(w, u"TLabelText");
    TLabelItem* rect = Add(w, u"TLabelRect");
    // The states build on one another. "two items" only adds rect to the selection left by "one
    // item", and the last state only changes which item is current. Reordering the rows would
    // change what each row checks.
    const TState states[] = {
        {"no item", [&] { w.Document()->SelectNo(); }, false, false, false, false},
        {"one item",
         [&] {
             w.Document()->SelectNo();
             text->SetSelected(true);
             w.Document()->CurPrintItem = text;
         },
         false, false, true, true},
        {"two items, a text current",
         [&] {
             rect->SetSelected(true);
             w.Document()->CurPrintItem = text;
         },
         true, true, true, true},
        {"two items, a shape current", [&] { w.Document()->CurPrintItem = rect; }, true, false, true, true},
    };
    for (const TState& state : states) {
        SCOPED_TRACE(state.name);
        state.select();
        // Availability is recomputed explicitly after each selection change, before any action is
        // read.
        w.UpdateAvailability();
        for (const char16_t* key :
             {u"ActionAlignLeft", u"ActionAlignCenterV", u"ActionSpaceH", u"ActionSameWidth"})
            EXPECT_EQ(w.Action(QStringView(key))->isEnabled(), state.align);
        EXPECT_EQ(w.Action(u"ActionSameFont")->isEnabled(), state.sameFont);
        EXPECT_EQ(w.Action(u"ActionDelete")->isEnabled(), state.remove);
        // Bringing to top is expected to follow the same flag as Delete: any selected item enables
        // it.
        EXPECT_EQ(w.Action(u"ActionTop")->isEnabled(), state.remove);
        // Centring needs one selected item, whereas the alignment and spacing group needs two.
        EXPECT_EQ(w.Action(u"ActionMiddleH")->isEnabled(), state.centre);
    }
    // Delete on one of several makes the last item current; on the only one
    // it leaves none.
    w.Document()->CurPrintItem = text;
    w.Action(u"ActionDelete")->trigger();
    EXPECT_EQ(w.Document()->CurPrintItem, rect);
    w.Action(u"ActionDelete")->trigger();
    EXPECT_EQ(w.Document()->CurPrintItem, nullptr);
    EXPECT_FALSE(w.Action(u"ActionDelete")->isEnabled());
}

// The paper size, column and row layout, printer choice and zoom from the old document carry over
// to the new one. Its items and the file name do not.
TEST_F(MainDesignTest, NewKeepsThePaperLayoutPrinterAndZoom) {
    TFmMainDesign& w = Open();
    TLabelPrint& d = *w.Document();
    d.FWidth = Fixed4::FromMM(100);
    d.FHeight = Fixed4::FromMM(50);
    d.FPaperWidth = Fixed4::FromMM(320);
    d.FPaperHeight = Fixed4::FromMM(110);
    d.FColumnCount = 3;
    d.FRowCount = 2;
    d.FColumnMargin = Fixed4::FromMM(4);
    d.FIsDefPrinter = false;
    d.FPrinterName = QStringLiteral("Kelvora PDF");
    d.FzoomRate = 150;
    Add(w, u"TLabelText");
    // The old document is marked unmodified before New, and this test answers no message box.
    d.IsModified = false;
    w.Action(u"ActionNew")->trigger();
    const TLabelPrint& n = *w.Document();
    // d and n are compared by address only. After New, the test reads only n.
    EXPECT_NE(&n, &d);
    EXPECT_TRUE(n.Items().empty());
    EXPECT_EQ(n.FWidth, Fixed4::FromMM(100));
    EXPECT_EQ(n.FHeight, Fixed4::FromMM(50));
    EXPECT_EQ(n.FPaperWidth, Fixed4::FromMM(320));
    EXPECT_EQ(n.FColumnCount, 3);
    EXPECT_EQ(n.FRowCount, 2);
    EXPECT_EQ(n.FColumnMargin, Fixed4::FromMM(4));
    EXPECT_EQ(n.FPrinterName, QStringLiteral("Kelvora PDF"));
    EXPECT_FALSE(n.FIsDefPrinter);
    // The stored rate of 150 percent comes back as a zoom factor of 1.5.
    EXPECT_DOUBLE_EQ(w.Zoom(), 1.5);
    EXPECT_TRUE(w.FileName.isEmpty());
}

// The two arguments, joined with a space, form a path that does not exist. The window still holds
// a new, unnamed document and reports exactly one message that embeds the joined path.
TEST_F(MainDesignTest, AMissingPathLeavesANewLabelAndSaysSo) {
    TFmMainDesign& w = Open({QStringLiteral("/no/such"), QStringLiteral("folder/a.mpt")});
    ASSERT_NE(w.Document(), nullptr);
    EXPECT_TRUE(w.FileName.isEmpty());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown[0], QString::fromUtf8("文件/no/such folder/a.mpt不存在"));
}

// The temporary path contains a space, so splitting it yields two arguments, as an unquoted shell
// command would. The window is expected to join them back into one path, open that file, set
// HasFilePara and put the path first in the recent-file list.
TEST_F(MainDesignTest, APathInTwoArgumentsOpensThatOneFile) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("My Labels"));
    const QString path = dir.filePath(QStringLiteral("My Labels/a.mpt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELVORA_TEST_DATA "/every_kind.mpt"), path));
    TFmMainDesign& w = Open(path.split(u' '));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    EXPECT_EQ(w.FileName, path);
    EXPECT_TRUE(w.HasFilePara);
    EXPECT_FALSE(w.Document()->Items().empty());
    EXPECT_EQ(TKelvoraApp::GSet()->LastFiles.value(0), path);
}

// The file has the label extension but holds unrelated XML. After the failed open, the same
// document object and its one item must remain, and the single message must name the path.
TEST_F(MainDesignTest, AFileThatIsNotALabelLeavesTheOpenOneAlone) {
    TFmMainDesign& w = Open();
    Add(w, u"TLabelText");
    const TLabelPrint* before = w.Document();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.mpt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<shopping><item>milk</item></shopping>");
    file.close();
    w.Run([&] { w.OpenFile(path); });
    EXPECT_EQ(w.Document(), before);
    EXPECT_EQ(w.Document()->Items().size(), 1u);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(path));
}

// Starting at 7.995, one Larger step lands on 8.005 and a second step leaves it there. At 0.2,
// Small changes nothing.
TEST_F(MainDesignTest, ZoomStopsAtItsBounds) {
    TFmMainDesign& w = Open();
    w.ApplyZoom(7.995);
    w.Action(u"ActionLarger")->trigger();
    EXPECT_NEAR(w.Zoom(), 8.005, 1e-9);
    w.Action(u"ActionLarger")->trigger();
    EXPECT_NEAR(w.Zoom(), 8.005, 1e-9);
    // The canvas stays within what a window can hold.
    EXPECT_LE(w.Designer()->width(), TLabelDesign::MaxSide);
    w.ApplyZoom(0.2);
    w.Action(u"ActionSmall")->trigger();
    EXPECT_NEAR(w.Zoom(), 0.2, 1e-9);
    // A preset string sets both the window's zoom, 1.5 here, and the document's stored rate of
    // 150.
    w.ZoomPreset(QStringLiteral("150%"));
    EXPECT_NEAR(w.Zoom(), 1.5, 1e-9);
    EXPECT_EQ(w.Document()->FzoomRate, 150);
}

TEST_F(MainDesignTest, CancelInTheCloseQueryKeepsEverything) {
    TFmMainDesign& w = Open();
    Add(w, u"TLabelText");
    ASSERT_TRUE(w.Document()->IsModified);
    const TLabelPrint* before = w.Document();
    // With the document modified, close opens a query. Cancel makes close return false and leaves
    // the window, the document and its item untouched.
    Answer(QMessageBox::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Document(), before);
    EXPECT_EQ(w.Document()->Items().size(), 1u);
    // No closes without saving, so close returns true.
    Answer(QMessageBox::No);
    EXPECT_TRUE(w.close());
}

TEST_F(MainDesignTest, ALanguageSwitchRelabelsTheWindow) {
    TFmMainDesign& w = Open();
    // The dialog is created and shown before the switch. Its new title afterwards shows that the
    // language change reaches open dialogs as well as the main window.
    TFmPrintCountData dialog(&w);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("设置打印数量"));
    EXPECT_EQ(w.Action(u"ActionNew")->text(), QString::fromUtf8("新建"));
    // The first menu-bar entry is the File menu, checked by its text before and after the switch.
    EXPECT_EQ(w.menuBar()->actions().value(0)->text(), QString::fromUtf8("文件"));
    w.Action(u"ActionEnglish")->trigger();
    EXPECT_EQ(TKelvoraApp::GSet()->Language, QStringLiteral("ENGLISH"));
    EXPECT_TRUE(w.Action(u"ActionEnglish")->isChecked());
    EXPECT_EQ(w.Action(u"ActionNew")->text(), QStringLiteral("New"));
    EXPECT_EQ(w.menuBar()->actions().value(0)->text(), QStringLiteral("File"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Kelvora")));
    EXPECT_FALSE(w.windowTitle().contains(QString::fromUtf8("条码")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Quantity"));
}

// LastFiles is seeded before the window opens, with a missing file first. BuildRecentMenu is
// expected to make one entry per path, the missing one disabled and labelled with its path.
TEST_F(MainDesignTest, RecentFilesThatAreGoneAreShownDisabled) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("present.mpt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELVORA_TEST_DATA "/every_kind.mpt"), present));
    const QString gone = dir.filePath(QStringLiteral("gone.mpt"));
    TKelvoraApp::GSet()->LastFiles = {gone, present};
    TFmMainDesign& w = Open();
    w.BuildRecentMenu();
    const QList<QAction*> entries = w.RecentMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), gone);
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_TRUE(entries[1]->isEnabled());
    entries[1]->trigger();
    EXPECT_EQ(w.FileName, present);
    // The opened file moves to the front, once.
    EXPECT_EQ(TKelvoraApp::GSet()->LastFiles, (QStringList{present, gone}));
}

TEST_F(MainDesignTest, PrintAsksTheCountsPrintsAndSavesTheSerialNumbersBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.mpt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELVORA_SAMPLE), path));
    // The copy is made owner-readable and writable, so printing can write the serial numbers back
    // into it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    TFmMainDesign& w = Open({path});
    ASSERT_EQ(w.FileName, path);
    w.Document()->FIsDefPrinter = false;
    w.Document()->FPrinterName = TKelvoraApp::GSet()->PdfPrinterName;
    // Handles the next dialog: sets the spin box named edPrintCount to 3 and accepts. The cast
    // assumes that dialog is a QDialog.
    TModalAnswer::Next([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("edPrintCount"))->setValue(3);
        static_cast<QDialog*>(dialog)->accept();
    });
    w.Action(u"ActionPrint")->trigger();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    // Three labels went out, so the file goes on from 1042 + 3.
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    ASSERT_FALSE(saved.FSNs.empty());
    EXPECT_EQ(saved.FSNs[0]->ValueCur, QStringLiteral("1045"));
    EXPECT_FALSE(QDir(TPrinters::OutputFolder()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    // After printing, a PDF must exist in the output folder and no lock file may be left beside
    // the label file.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

TEST_F(MainDesignTest, ALabelLeftByACrashIsOfferedBackOnce) {
    {
        TFmMainDesign& w = Open();
        TLabelItem* text = Add(w, u"TLabelText");
        text->SetText(QStringLiteral("Unsaved work"));
        // The minute's copy; the window then ends without closing, as a crash would.
        w.SaveRecoveryCopy();
        // The recovery copy is awaited before the window is destroyed, so the second window sees a
        // complete copy.
        w.Recovery()->Wait();
        Window.reset();
    }
    TFmMainDesign& w = Open();
    Answer(QMessageBox::Yes);
    // Yes restores the unsaved item, and the document comes back marked as modified.
    w.OfferRecovery();
    ASSERT_EQ(w.Document()->Items().size(), 1u);
    EXPECT_EQ(w.Document()->Items()[0]->Text(), QStringLiteral("Unsaved work"));
    EXPECT_TRUE(w.Document()->IsModified);
    // Taken once: a clean exit of this window leaves nothing to offer.
    Answer(QMessageBox::No);
    EXPECT_TRUE(w.close());
    Window.reset();
    // A fresh store reading the same recovery location finds nothing pending after the clean
    // close.
    TRecoveryStore store;
    EXPECT_TRUE(store.Pending().empty());
}

// The press at (10, 8) lands inside the 5..15 by 5..12 rectangle, and the release at (18, 11)
// moves it 8 mm right and 3 mm down, so the file should hold 13, 8, 23, 15. The 0.1 mm tolerance
// covers pixel rounding.
TEST_F(MainDesignTest, AnItemDraggedOnTheCanvasIsWhereTheSavedFileSays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moved.mpt"));
    TFmMainDesign& w = Open();
    w.ApplyZoom(1.0);
    TLabelItem* rect = Add(w, u"TLabelRect");
    rect->SetLeft(Fixed4::FromMM(5));
    rect->SetTop(Fixed4::FromMM(5));
    rect->SetRight(Fixed4::FromMM(15));
    rect->SetBottom(Fixed4::FromMM(12));
    w.Repaint();
    // p is pixels per millimetre at zoom 1. The helper adds the label margins FLeft and FTop
    // before scaling.
    const double p = w.Document()->FDPI / 25.4;
    const auto at = [&](double x, double y) {
        return QPoint(int(std::lround((x + w.Document()->FLeft.ToMM()) * p)),
                      int(std::lround((y + w.Document()->FTop.ToMM()) * p)));
    };
    TLabelDesign* canvas = w.Designer();
    // IsSizing is cleared before the gesture starts, as the canvas tests also do.
    canvas->IsSizing = false;
    QTest::mouseMove(canvas, at(10, 8));
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(10, 8));
    QTest::mouseMove(canvas, at(14, 10));
    QTest::mouseMove(canvas, at(18, 11));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(18, 11));
    w.FileName = path;
    QString shown;
    // Catches the message box raised by Save and keeps its text in shown. A non-empty text proves
    // a message appeared.
    TModalAnswer::CloseMessageBox(&shown, &w);
    w.Action(u"ActionSave")->trigger();
    EXPECT_FALSE(shown.isEmpty());
    TLabelPrint saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    ASSERT_EQ(saved.Items().size(), 1u);
    const TLabelItem& item = *saved.Items()[0];
    EXPECT_NEAR(item.Left().ToMM(), 13, 0.1);
    EXPECT_NEAR(item.Top().ToMM(), 8, 0.1);
    EXPECT_NEAR(item.Right().ToMM(), 23, 0.1);
    EXPECT_NEAR(item.Bottom().ToMM(), 15, 0.1);
    // A successful save clears the modified flag of the open document.
    EXPECT_FALSE(w.Document()->IsModified);
}
