/*
 * Drives the two buttons of the file-association dialog and reads the message box each one shows.
 * It checks that linking writes a desktop entry and unlinking removes it, and that the title and
 * text follow the application language. ReadNextMessage must be armed before the click, because
 * the box runs modally and the click returns only after it closes.
 */
#include "ui/dialogs/FmFileLink.h"

#include "ModalAnswer.h"
#include "app/KelvoraApp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Closes the next message box, keeping its title and text.
void ReadNextMessage(QString* title, QString* text) {
    TModalAnswer::Next([title, text](QWidget* window) {
        *title = window->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(window))
            *text = box->text();
        window->close();
    });
}

class FileLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The XDG data and config homes point into a temporary folder, so the entry and
        // mimeapps.list are written there instead of into the user's own folders.
        qputenv("XDG_DATA_HOME", (FDir.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/config")).toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // Clicks a button of the dialog and returns the message it shows.
    static QString ClickAndRead(QWidget* dialog, const char* button) {
        QString title, text;
        ReadNextMessage(&title, &text);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        // Title and text are joined with a bar, giving for example 文件关联|关联完成, so one comparison
        // checks both.
        return title + u'|' + text;
    }
    QString DesktopEntry() const {
        QFile file(FDir.path() + QStringLiteral("/data/applications/kelvora.desktop"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(FileLinkTest, TheButtonsLinkAndUnlinkThisProgram) {
    TFmFileLink dialog;
    EXPECT_EQ(ClickAndRead(&dialog, "btLink"), QStringLiteral("文件关联|关联完成"));
    // Exec must name this very executable followed by %f, the desktop-entry placeholder for the
    // opened file.
    EXPECT_TRUE(DesktopEntry().contains(
        QStringLiteral("\nExec=%1 %f\n").arg(QCoreApplication::applicationFilePath())))
        << DesktopEntry().toStdString();
    EXPECT_TRUE(QFileInfo::exists(FDir.path() + QStringLiteral("/config/mimeapps.list")));

    EXPECT_EQ(ClickAndRead(&dialog, "btUnLink"), QStringLiteral("文件关联|取消完成"));
    // An empty read means the entry file can no longer be opened, or is empty, after unlinking.
    EXPECT_TRUE(DesktopEntry().isEmpty());
}

TEST_F(FileLinkTest, TheMessagesFollowTheLanguage) {
    TKelvoraApp app(QLocale::c());
    app.ChangeLanguage(QStringLiteral("ENGLISH"));
    TFmFileLink dialog;
    EXPECT_EQ(ClickAndRead(&dialog, "btLink"), QStringLiteral("File association|Association Complete"));
    EXPECT_EQ(ClickAndRead(&dialog, "btUnLink"), QStringLiteral("File association|Cancel complete"));
}
