// The picture library: an icon or a picture file replaces the picture of a
// picture item, from the dialog alone and from a double click on the canvas.
#include "ui/dialogs/FmImageStore.h"

#include "DialogTestSupport.h"
#include "ModalAnswer.h"
#include "items/IconLibrary.h"
#include "items/ItemKinds.h"
#include "items/LabelPic.h"
#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"

#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ImageStoreTest : public ::testing::Test {
protected:
    // Item kinds are registered before any item is made. The modified flag is reset so that tests
    // can tell whether applying a result marked the document.
    void SetUp() override {
        RegisterItemKinds();
        App = TDialogTest::ChineseApp();
        auto made = std::make_unique<TLabelPic>(&Doc);
        Pic = made.get();
        Doc.AddItem(std::move(made));
        Doc.IsModified = false;
        ASSERT_TRUE(Folder.isValid());
    }
    // Every call overwrites the same picture.png with a solid red image of the given size.
    QString PngFile(int width, int height) const {
        const QString path = Folder.filePath(QStringLiteral("picture.png"));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path, "PNG");
        return path;
    }
    // Builds the file chooser that ApplyResult calls for a file result. It returns path whatever
    // the parent widget is, and an empty optional acts like a cancelled file dialog.
    static std::function<std::optional<QString>(QWidget*)> Answer(std::optional<QString> path) {
        return [path](QWidget*) { return path; };
    }

    std::unique_ptr<TKelvoraApp> App;
    TLabelPrint Doc;
    TLabelPic* Pic = nullptr;
    QTemporaryDir Folder;
};

// Choosing category 3 fills ListIcon with exactly that category's icons. An icon result needs no
// file chooser, so nullptr is passed, and the picture becomes SVG holding the icon text as UTF-8,
// with rendered bits.
TEST_F(ImageStoreTest, TheChosenIconBecomesThePicture) {
    TFmImageStore store;
    auto* categories = TDialogTest::Find<QListWidget>(store, QStringLiteral("ListCategory"));
    ASSERT_EQ(categories->count(), 22);
    EXPECT_EQ(categories->item(0)->text(), QString::fromUtf8("办公"));
    EXPECT_EQ(categories->item(21)->text(), QString::fromUtf8("数字"));
    store.SetCategory(3);
    EXPECT_EQ(TDialogTest::Find<QListWidget>(store, QStringLiteral("ListIcon"))->count(),
              TIconLibrary::Icons(3).size());
    store.SetCurrentIcon(1);
    store.accept();
    EXPECT_EQ(store.Result(), TFmImageStore::TResult::Icon);
    ASSERT_TRUE(TFmImageStore::ApplyResult(store, *Pic, nullptr, nullptr));
    EXPECT_TRUE(Pic->IsSvg());
    EXPECT_EQ(Pic->FImageData, TIconLibrary::Icons(3)[1].toUtf8());
    EXPECT_FALSE(Pic->bits.isNull());
}

TEST_F(ImageStoreTest, ADoubleClickOnAnIconChoosesIt) {
    TFmImageStore store;
    store.show();
    // Waiting for exposure makes the later mouse events land on a visible list.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&store));
    store.SetCategory(19);
    auto* icons = TDialogTest::Find<QListWidget>(store, QStringLiteral("ListIcon"));
    ASSERT_GT(icons->count(), 1);
    const QPoint at = icons->visualItemRect(icons->item(1)).center();
    // The first click selects icon 1, and the double click then closes the library with that icon
    // chosen.
    QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(icons->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(store.isVisible());
    EXPECT_EQ(store.Result(), TFmImageStore::TResult::Icon);
    EXPECT_EQ(store.SelectedSvg(), TIconLibrary::Icons(19)[1]);
}

TEST_F(ImageStoreTest, APictureFileBecomesThePictureAndABadOneChangesNothing) {
    TFmImageStore store;
    // ChooseFile marks the result as File without any path yet; the path comes from the chooser
    // passed to ApplyResult, here a 40 by 20 PNG.
    store.ChooseFile();
    EXPECT_EQ(store.Result(), TFmImageStore::TResult::File);
    ASSERT_TRUE(TFmImageStore::ApplyResult(store, *Pic, Answer(PngFile(40, 20)), nullptr));
    EXPECT_EQ(Pic->FFileType, QStringLiteral("png"));
    EXPECT_EQ(Pic->img.size(), QSize(40, 20));
    EXPECT_FALSE(Pic->bits.isNull());

    const QString notAPicture = Folder.filePath(QStringLiteral("notes.png"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // A file named .png that does not decode makes ApplyResult fail and keeps the previous 40 by
    // 20 image.
    EXPECT_FALSE(TFmImageStore::ApplyResult(store, *Pic, Answer(notAPicture), nullptr));
    EXPECT_EQ(Pic->img.size(), QSize(40, 20));
    // The file dialog cancelled.
    EXPECT_FALSE(TFmImageStore::ApplyResult(store, *Pic, Answer(std::nullopt), nullptr));
}

TEST_F(ImageStoreTest, CancelChangesNothing) {
    TFmImageStore store;
    store.SetCategory(2);
    store.reject();
    EXPECT_EQ(store.Result(), TFmImageStore::TResult::Cancelled);
    // After a reject, even a valid file answer is ignored: the item gets no picture and the
    // document stays unmodified.
    EXPECT_FALSE(TFmImageStore::ApplyResult(store, *Pic, Answer(PngFile(4, 4)), nullptr));
    EXPECT_FALSE(Pic->HasPicture());
    EXPECT_FALSE(Doc.IsModified);
}

// A double click on a picture item on the canvas opens the library; its
// answers reach the item.
class ImageStoreCanvasTest : public ImageStoreTest {
protected:
    // A second picture item goes into the main window's own document, and the canvas is told of
    // the change before any click reaches it.
    void SetUp() override {
        ImageStoreTest::SetUp();
        Window = std::make_unique<TFmMainDesign>();
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        auto made = std::make_unique<TLabelPic>(Window->Document());
        Shown = made.get();
        Window->Document()->AddItem(std::move(made));
        Window->Designer()->DocumentChanged();
    }
    void TearDown() override {
        // The flag is reached through the window's document, so it has to be cleared before the
        // window is destroyed.
        Window->Document()->IsModified = false;
        Window.reset();
    }
    void DoubleClickPicture() {
        TLabelDesign* canvas = Window->Designer();
        // The canvas takes no clicks while the window system settles its size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->IsSizing; }, 3000));
        // ToCanvas turns the item's millimetre rectangle into canvas pixels, and the centre of
        // that rectangle is clicked.
        const QPoint centre = canvas
                                  ->ToCanvas(Shown->Left().ToMM(), Shown->Top().ToMM(),
                                             Shown->Left().ToMM() + Shown->Width().ToMM(),
                                             Shown->Top().ToMM() + Shown->Height().ToMM())
                                  .center();
        // The single click selects the item first, which the assertion confirms before the double
        // click that opens the library.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, centre);
        ASSERT_EQ(Window->Document()->CurPrintItem, Shown);
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, centre);
        // The window opens the library once the canvas's own event is over.
        QApplication::processEvents();
    }

    // Answers the next library by asking for a file, and the file dialog with path.
    static void AnswerWithFile(const QString& path) {
        // The file dialog's answer is queued from inside the library's answer, before ChooseFile,
        // so it is already waiting when the file dialog follows the library.
        TModalAnswer::Next([path](QWidget* modal) {
            auto* store = qobject_cast<TFmImageStore*>(modal);
            ASSERT_NE(store, nullptr);
            TModalAnswer::Next(
                [path](QWidget* dialog) {
                    auto* files = qobject_cast<QFileDialog*>(dialog);
                    ASSERT_NE(files, nullptr);
                    files->selectFile(path);
                    static_cast<QDialog*>(files)->accept();
                },
                store);
            store->ChooseFile();
        });
    }

    std::unique_ptr<TFmMainDesign> Window;
    TLabelPic* Shown = nullptr;
};

// answered proves the library really opened from the double click. The chosen icon then replaces
// Shown's picture and marks the window's document as modified.
TEST_F(ImageStoreCanvasTest, AnIconChosenAfterADoubleClick) {
    bool answered = false;
    TModalAnswer::Next([&](QWidget* modal) {
        auto* store = qobject_cast<TFmImageStore*>(modal);
        ASSERT_NE(store, nullptr);
        store->SetCategory(13);
        store->SetCurrentIcon(2);
        answered = true;
        store->accept();
    });
    DoubleClickPicture();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(Shown->IsSvg());
    EXPECT_EQ(Shown->FImageData, TIconLibrary::Icons(13)[2].toUtf8());
    EXPECT_TRUE(Window->Document()->IsModified);
}

// ButtonImage opens the library and adds a new picture item, which becomes the current item; with
// only a category chosen, the category's first icon is used.
TEST_F(ImageStoreCanvasTest, ThePictureCommandAddsAnIconOrAFile) {
    const auto added = [this] { return dynamic_cast<TLabelPic*>(Window->Document()->CurPrintItem); };
    TModalAnswer::Next([](QWidget* modal) {
        auto* store = qobject_cast<TFmImageStore*>(modal);
        ASSERT_NE(store, nullptr);
        store->SetCategory(6);
        store->accept();
    });
    Window->Action(u"ButtonImage")->trigger();
    ASSERT_NE(added(), nullptr);
    EXPECT_NE(added(), Shown);
    EXPECT_EQ(added()->FImageData, TIconLibrary::Icons(6)[0].toUtf8());

    const QString path = PngFile(40, 20);
    AnswerWithFile(path);
    const size_t before = Window->Document()->Items().size();
    Window->Action(u"ButtonImage")->trigger();
    // A file answer also adds exactly one item.
    EXPECT_EQ(Window->Document()->Items().size(), before + 1);
    EXPECT_EQ(added()->img.size(), QSize(40, 20));
    // A file's picture keeps its proportions.
    EXPECT_EQ(added()->Width().Count(), 2 * added()->Height().Count());
}

TEST_F(ImageStoreCanvasTest, AFileChosenAfterADoubleClick) {
    // A 30 by 60 file replacing the existing item's picture keeps that pixel size.
    const QString path = PngFile(30, 60);
    AnswerWithFile(path);
    DoubleClickPicture();
    EXPECT_EQ(Shown->FFileType, QStringLiteral("png"));
    EXPECT_EQ(Shown->img.size(), QSize(30, 60));
}

} // namespace
