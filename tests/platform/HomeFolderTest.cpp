/*
 * Checks how THomeFolder chooses its folder. A KELVORA_HOME value wins. Otherwise a Setting.ini
 * beside the program makes the program's own folder the home. Failing both, a kelvora folder under
 * the user's data folder is used and created. The fixture unsets the variable, points
 * XDG_DATA_HOME at a scratch folder and calls Reset, so each test starts with no choice made.
 */
#include "platform/HomeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Runs with KELVORA_HOME unset and the user's data folder in a scratch
// folder, and puts both back afterwards.
class HomeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        FHome = qgetenv("KELVORA_HOME");
        FData = qgetenv("XDG_DATA_HOME");
        qunsetenv("KELVORA_HOME");
        qputenv("XDG_DATA_HOME", FScratch.path().toLocal8Bit());
        // Reset makes the next Path() choose again, from the environment that was just set.
        THomeFolder::Reset();
    }
    void TearDown() override {
        // Deletes any Setting.ini a test left beside the program, so a later test does not see a
        // portable copy.
        QFile::remove(Portable());
        qputenv("KELVORA_HOME", FHome);
        qputenv("XDG_DATA_HOME", FData);
        THomeFolder::Reset();
    }
    static QString Portable() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Setting.ini"); }

    QTemporaryDir FScratch;
    QByteArray FHome, FData;
};
} // namespace

TEST_F(HomeFolderTest, AnInstalledProgramKeepsItsFilesInTheUsersDataFolder) {
    ASSERT_FALSE(QFile::exists(Portable()));
    EXPECT_EQ(THomeFolder::Path(), FScratch.path() + QStringLiteral("/kelvora/"));
    EXPECT_TRUE(QDir(FScratch.path() + QStringLiteral("/kelvora")).exists());
}

TEST_F(HomeFolderTest, APortableCopyKeepsItsFilesBesideItself) {
    QFile settings(Portable());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.close();
    // The file must exist before the choice is made, so the choice is reset after the file is
    // created.
    THomeFolder::Reset();
    EXPECT_EQ(THomeFolder::Path(), QCoreApplication::applicationDirPath() + u'/');
}

TEST_F(HomeFolderTest, TheEnvironmentChoosesFirst) {
    qputenv("KELVORA_HOME", FScratch.filePath(QStringLiteral("chosen")).toLocal8Bit());
    // Reset is needed again because the variable changed after SetUp.
    THomeFolder::Reset();
    EXPECT_EQ(THomeFolder::Path(), FScratch.filePath(QStringLiteral("chosen")) + u'/');
}
