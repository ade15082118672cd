// The design canvas driven as a user drives it: clicks, rubber bands, drags
// and resizes with the mouse at two zooms, keyboard steps, undo after a drag;
// each checked as the item's rectangle in millimetres.
#include "ui/canvas/LabelDesign.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "ui/canvas/VecScrollBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct TBox {
    double l, t, r, b;
};

class LabelDesignTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        RegisterItemKinds();
        Doc.FDPI = 300;
        Doc.FWidth = Fixed4::FromMM(100);
        Doc.FHeight = Fixed4::FromMM(60);
        Doc.FLeft = Fixed4::FromMM(2);
        Doc.FTop = Fixed4::FromMM(3);
        A = Place({10, 10, 30, 20});
        B = Place({40, 30, 60, 45});
        Doc.SelectNo();
        Doc.ClearUnDoList();
        Doc.SaveCurState();
        Box.resize(1200, 900);
        Box.setWidget(Design);
        Design->SetScrollBox(&Box);
        Design->SetLabelPrint(&Doc);
        Design->SetZoom(GetParam());
        Design->UpdateSize();
        Box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box));
        Design->IsSizing = false;
    }
    void TearDown() override { Design->SetLabelPrint(nullptr); }

    TLabelItem* Place(TBox box) {
        auto item = TItemFactory::Create(u"TLabelRect", &Doc);
        TLabelItem* added = item.get();
        Doc.AddItem(std::move(item));
        added->SetLeft(Fixed4::FromMM(box.l));
        added->SetTop(Fixed4::FromMM(box.t));
        added->SetRight(Fixed4::FromMM(box.r));
        added->SetBottom(Fixed4::FromMM(box.b));
        return added;
    }
    // The canvas pixel of a label position in millimetres.
    QPoint At(double x, double y) const {
        const double p = 300 / 25.4 * GetParam();
        return QPoint(int(std::lround((x + 2) * p)), int(std::lround((y + 3) * p)));
    }
    // One pixel, in millimetres: how exactly a pointer gesture can place.
    double Pixel() const { return 25.4 / 300 / GetParam(); }
    void ExpectBox(const TLabelItem* item, TBox box, double tolerance) const {
        EXPECT_NEAR(item->Left().ToMM(), box.l, tolerance);
        EXPECT_NEAR(item->Top().ToMM(), box.t, tolerance);
        EXPECT_NEAR(item->Right().ToMM(), box.r, tolerance);
        EXPECT_NEAR(item->Bottom().ToMM(), box.b, tolerance);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseMove(Design, from);
        QTest::mousePress(Design, Qt::LeftButton, modifiers, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(Design, from + (to - from) * step / 4);
        QTest::mouseRelease(Design, Qt::LeftButton, modifiers, to);
    }

    TLabelPrint Doc;
    TVecScrollBox Box;
    TLabelDesign* Design = new TLabelDesign;
    TLabelItem* A = nullptr;
    TLabelItem* B = nullptr;
};

} // namespace

TEST_P(LabelDesignTest, AClickSelectsAndABandSelectsWhatItTouches) {
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    EXPECT_TRUE(A->Selected());
    EXPECT_FALSE(B->Selected());
    EXPECT_EQ(Doc.CurPrintItem, A);
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(80, 55));
    EXPECT_EQ(Doc.GetSelectCnt(), 0);
    Drag(At(5, 5), At(50, 40));
    EXPECT_TRUE(A->Selected());
    EXPECT_TRUE(B->Selected());
    // Ctrl with a band takes B out again.
    Drag(At(35, 25), At(65, 50), Qt::ControlModifier);
    EXPECT_TRUE(A->Selected());
    EXPECT_FALSE(B->Selected());
}

TEST_P(LabelDesignTest, DraggingMovesTheItemAndUndoPutsItBack) {
    Drag(At(20, 15), At(25, 18));
    ExpectBox(A, {15, 13, 35, 23}, 2 * Pixel());
    ExpectBox(B, {40, 30, 60, 45}, 0);
    EXPECT_TRUE(Doc.IsModified);
    QTest::keyClick(Design, Qt::Key_Z, Qt::ControlModifier);
    ExpectBox(A, {10, 10, 30, 20}, 1e-9);
}

TEST_P(LabelDesignTest, ACornerHandleResizesAndFartherOutABandStarts) {
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    // 1 mm outside the left-top corner is the handle.
    Drag(At(9, 9), At(6, 7));
    ExpectBox(A, {7, 8, 30, 20}, 2 * Pixel());
    // 3 mm outside is the background: a band that touches nothing.
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    Drag(At(4, 5), At(2, 3));
    ExpectBox(A, {7, 8, 30, 20}, 2 * Pixel());
    EXPECT_EQ(Doc.GetSelectCnt(), 0);
}

TEST_P(LabelDesignTest, KeysMoveAndSizeTheSelection) {
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    QTest::keyClick(Design, Qt::Key_Right);
    ExpectBox(A, {11, 10, 31, 20}, 1e-9);
    QTest::keyClick(Design, Qt::Key_Up, Qt::AltModifier);
    ExpectBox(A, {11, 9.9, 31, 19.9}, 1e-9);
    QTest::keyClick(Design, Qt::Key_Right, Qt::ControlModifier);
    ExpectBox(A, {11, 9.9, 31.25, 19.9}, 1e-9);
    QTest::keyClick(Design, Qt::Key_Down, Qt::ControlModifier);
    ExpectBox(A, {11, 9.9, 31.25, 20.15}, 1e-9);
    QTest::keyClick(Design, Qt::Key_N);
    EXPECT_EQ(Doc.CurPrintItem, B);
    QTest::keyClick(Design, Qt::Key_Delete);
    EXPECT_EQ(Doc.Items().size(), 1u);
}

TEST_P(LabelDesignTest, ADragRedrawsTheLabelOnceNotAtEveryMove) {
    Box.repaint();
    QApplication::processEvents();
    const int before = Design->Layer().Renders();
    QTest::mouseMove(Design, At(20, 15));
    QTest::mousePress(Design, Qt::LeftButton, {}, At(20, 15));
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(Design, At(20 + step, 15));
        Design->repaint();
    }
    QTest::mouseRelease(Design, Qt::LeftButton, {}, At(30, 15));
    // Once when the moving item leaves the cache (and once more for the
    // surroundings when the window is idle); the moves draw over it.
    EXPECT_LE(Design->Layer().Renders() - before, 2);
}

TEST_P(LabelDesignTest, SelectingDoesNotRedrawTheLabel) {
    Box.repaint();
    QApplication::processEvents();
    const int before = Design->Layer().Renders();
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    Drag(At(5, 5), At(50, 40));
    QTest::keyClick(Design, Qt::Key_N);
    Design->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(A->Selected());
    // The marks are drawn over the cached label; moving a selected item by a
    // key is a change of the label and draws it again.
    EXPECT_EQ(Design->Layer().Renders(), before);
    QTest::keyClick(Design, Qt::Key_Right);
    Design->repaint();
    EXPECT_GT(Design->Layer().Renders(), before);
}

TEST_P(LabelDesignTest, ALineOffersOnlyItsTwoEndHandles) {
    Doc.SelectNo();
    auto line = TItemFactory::Create(u"TLabelLine", &Doc);
    TLabelItem* added = line.get();
    Doc.AddItem(std::move(line));
    added->SetLeft(Fixed4::FromMM(10));
    added->SetTop(Fixed4::FromMM(15));
    added->SetRight(Fixed4::FromMM(30));
    added->SetBottom(Fixed4::FromMM(20));
    Doc.SaveCurState();
    // Just outside the left-bottom corner there is no handle: a drag from
    // there never changes the line's extent.
    Drag(At(9, 21), At(5, 23));
    EXPECT_NEAR((added->Right() - added->Left()).ToMM(), 20, 1e-9);
    EXPECT_NEAR((added->Bottom() - added->Top()).ToMM(), 5, 1e-9);
    added->SetLeft(Fixed4::FromMM(10));
    added->SetTop(Fixed4::FromMM(15));
    added->SetRight(Fixed4::FromMM(30));
    added->SetBottom(Fixed4::FromMM(20));
    // The right-bottom end is a handle.
    Doc.SelectNo();
    added->SetSelected(true);
    Doc.CurPrintItem = added;
    Drag(At(31, 21), At(35, 23));
    ExpectBox(added, {10, 15, 34, 22}, 2 * Pixel());
}

TEST_P(LabelDesignTest, DraggingPastTheVisibleAreaScrolls) {
    Box.resize(300, 250);
    QApplication::processEvents();
    const int before = Box.verticalScrollBar()->value();
    QTest::mouseMove(Design, At(20, 15));
    QTest::mousePress(Design, Qt::LeftButton, {}, At(20, 15));
    for (int step = 1; step <= 30; ++step)
        QTest::mouseMove(Design, At(20, 15 + step));
    QTest::mouseRelease(Design, Qt::LeftButton, {}, At(20, 45));
    EXPECT_GT(Box.verticalScrollBar()->value(), before);
}

TEST_P(LabelDesignTest, TheClickThatClosesADialogDoesNotReachTheLabel) {
    TKelvoraApp app{QLocale(QLocale::English)};
    TKelvoraApp::GSet()->InputGuard().Set();
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    EXPECT_EQ(Doc.GetSelectCnt(), 0);
    TKelvoraApp::GSet()->InputGuard().Reset();
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    EXPECT_TRUE(A->Selected());
}

TEST_P(LabelDesignTest, CopyAndPasteGoThroughTheClipboard) {
    QTest::mouseClick(Design, Qt::LeftButton, {}, At(20, 15));
    QTest::keyClick(Design, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(Design, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Doc.Items().size(), 3u);
    EXPECT_EQ(Doc.Items().back()->KindName(), QStringLiteral("TLabelRect"));
    // Plain text becomes a text item.
    QGuiApplication::clipboard()->setText(QStringLiteral("Pallet 7"));
    QTest::keyClick(Design, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Doc.Items().size(), 4u);
    EXPECT_EQ(Doc.Items().back()->Text(), QStringLiteral("Pallet 7"));
    // A file list without a picture or a PDF adds nothing.
    auto* files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))});
    QGuiApplication::clipboard()->setMimeData(files);
    QTest::keyClick(Design, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Doc.Items().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Zooms, LabelDesignTest, ::testing::Values(1.0, 2.5));
