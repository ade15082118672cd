/*
 * Tests how TUserManual finds and opens the PDF manual. The first test writes an empty manual into
 * the home folder and intercepts file URLs to see which path is handed to the desktop viewer. The
 * second opens a manual that is absent and reads the warning box it shows. The third checks that
 * switching the app to English puts an English file name ahead of the shipped one.
 */
#include "ui/dialogs/UserManual.h"

#include "ModalAnswer.h"
#include "app/KelvoraApp.h"
#include "platform/HomeFolder.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Stands for the desktop's PDF viewer.
class TViewer : public QObject {
    Q_OBJECT
public slots:
    void Show(const QUrl& url) { Opened << url; }

public:
    QList<QUrl> Opened;
};

} // namespace

TEST(UserManual, TheManualOpensInTheDesktopsViewer) {
    const QString path = THomeFolder::FilePath(TUserManual::FileName());
    QFile file(path);
    // An empty file is enough, since only the path passed to the viewer is checked.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TViewer viewer;
    // File URLs then reach the Show slot, so opening the manual is recorded instead of starting a
    // real viewer.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "Show");
    QWidget owner;
    EXPECT_TRUE(TUserManual::Open(&owner, path));
    // Removed before the viewer is destroyed, so no handler is left pointing at a deleted object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(viewer.Opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
}

TEST(UserManual, AMissingManualIsNamedWithItsPath) {
    EXPECT_TRUE(TUserManual::FileName().endsWith(u"V2.pdf"));
    // No build puts a manual beside the test programs.
    EXPECT_EQ(TUserManual::Path(), TUserManual::Folders().first() + u'/' + TUserManual::FileName());

    QWidget owner;
    QString title, text;
    // The callback stores the box's title and text, then closes it so Open can return.
    TModalAnswer::Next([&](QWidget* window) {
        title = window->windowTitle();
        text = qobject_cast<QMessageBox*>(window)->text();
        window->close();
    });
    EXPECT_FALSE(TUserManual::Open(&owner));
    EXPECT_EQ(title, QStringLiteral("提示"));
    EXPECT_EQ(text, QStringLiteral("找不到使用手册\n") + TUserManual::Path());
}

TEST(UserManual, AManualInTheUiLanguageComesBeforeTheOneThatShips) {
    // With the default language only the shipped manual is searched for.
    EXPECT_EQ(TUserManual::FileNames(), QStringList{TUserManual::FileName()});
    TKelvoraApp app(QLocale::c());
    app.ChangeLanguage(QStringLiteral("ENGLISH"));
    EXPECT_EQ(TUserManual::FileNames(),
              QStringList({"Kelvora Barcode Label Printing_User Manual V2.pdf", TUserManual::FileName()}));
}

#include "UserManualTest.moc"
