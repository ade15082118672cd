/*
 * Tests that the autostart entry is written under the user's configuration folder, with the
 * executable path quoted and escaped, and that a configuration path which cannot be a folder
 * raises a file error. For each test the fixture points XDG_CONFIG_HOME at a temporary folder and
 * puts the old value back afterwards, so no real entry is touched.
 */
#include "app/Autostart.h"

#include "AppTestFiles.h"
#include "platform/KelvoraError.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The user's configuration folder inside a temporary folder.
class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous value is saved so that TearDown can put it back.
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Config().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", FOldConfig); }
    QString Config() const { return FDir.path() + QStringLiteral("/config"); }

    // FDir removes the temporary folder when the fixture is destroyed, which happens after
    // TearDown.
    QTemporaryDir FDir;
    QByteArray FOldConfig;
};

} // namespace

TEST_F(AutostartTest, EnableWritesAnEntryThatStartsThisExecutableAndDisableRemovesIt) {
    const QString entry = Config() + QStringLiteral("/autostart/kelvora.desktop");
    EXPECT_EQ(TAutostart::EntryPath(), entry);
    EXPECT_FALSE(TAutostart::IsEnabled());

    // A folder with a blank and a per cent sign: quoted and escaped.
    const QString executable = FDir.path() + QStringLiteral("/My 100% Labels/kelvora");
    TAutostart::Enable(executable);
    ASSERT_TRUE(TAutostart::IsEnabled());
    const QStringList lines = QString::fromUtf8(ReadBytes(entry)).split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    // The path is quoted because of the blank, and its single per cent sign is doubled, so "My
    // 100% Labels" appears as "My 100%% Labels"; arg leaves %% alone.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"%1/My 100%% Labels/kelvora\"").arg(FDir.path())))
        << lines.join(u'\n').toStdString();
    for (const char* line : {"Type=Application", "Name=Kelvora", "Icon=kelvora"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;

    // The external validator runs only where it is installed; elsewhere this check is skipped.
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validate.isEmpty()) {
        QProcess process;
        process.start(validate, {entry});
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }

    // Ticking again rewrites the entry; clearing removes it, twice is no error.
    TAutostart::Set(true, QStringLiteral("/usr/bin/kelvora"));
    // A path with no blank and no per cent sign is written without quotes.
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(entry)).contains(u"\nExec=/usr/bin/kelvora\n"));
    TAutostart::Set(false);
    EXPECT_FALSE(TAutostart::IsEnabled());
    EXPECT_NO_THROW(TAutostart::Disable());
}

TEST_F(AutostartTest, AFolderThatCannotBeWrittenIsReported) {
    // A plain file where the configuration folder should be makes it impossible to create the
    // autostart folder under it.
    WriteBytes(Config(), "not a folder");
    try {
        TAutostart::Enable(QStringLiteral("/usr/bin/kelvora"));
        FAIL() << "no error";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Kind(), TErrorKind::File);
        // The message must name the entry file.
        EXPECT_TRUE(e.Message().contains(u"kelvora.desktop")) << e.Message().toStdString();
    }
}
