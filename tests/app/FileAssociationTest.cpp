/*
 * Tests the desktop integration that registers the program as handler of its label file type. Link
 * writes a desktop entry, a MIME package, an icon and entries in the user's default-application
 * list, and Unlink removes only those. A fixture points the XDG data and configuration variables
 * at a temporary folder, so each test writes there and not into the real home. Further tests cover
 * the error raised when a folder cannot be created, the fallback to the home folder for unset or
 * relative variables, quoting of the executable in the Exec line, and list edits that keep every
 * other line.
 */
#include "app/FileAssociation.h"

#include "AppTestFiles.h"
#include "app/MimeAppsList.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The user's XDG data and configuration folders inside a temporary folder.
class FileAssociationTest : public ::testing::Test {
protected:
    // Saves the previous values before overriding them so TearDown can put them back; the
    // variables belong to the whole process and would otherwise reach later tests.
    void SetUp() override {
        FOldData = qgetenv("XDG_DATA_HOME");
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", (FDir.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/config")).toLocal8Bit());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", FOldData);
        qputenv("XDG_CONFIG_HOME", FOldConfig);
    }
    // Data and Config build paths below the same folders SetUp exported, so the expectations match
    // where the code under test resolves its files.
    QString Data(const QString& name) const { return FDir.path() + QStringLiteral("/data/") + name; }
    QString Config(const QString& name) const { return FDir.path() + QStringLiteral("/config/") + name; }

    // The temporary folder is removed when the fixture is destroyed, and every file a test wrote
    // goes with it.
    QTemporaryDir FDir;
    QByteArray FOldData;
    QByteArray FOldConfig;
};

// Returns the first line beginning with "Exec=", or an empty string when there is none, so a
// missing key fails the comparison instead of matching.
QString ExecLine(const QString& desktopEntry) {
    for (const QString& line : desktopEntry.split(u'\n'))
        if (line.startsWith(u"Exec="))
            return line;
    return {};
}

} // namespace

TEST_F(FileAssociationTest, LinkWritesTheEntriesThatStartThisExecutable) {
    // The folder name holds a space, so the path must be quoted: with a temporary folder /tmp/x
    // the expected line is Exec="/tmp/x/My Labels/kelvora" %f.
    const QString executable = FDir.path() + QStringLiteral("/My Labels/kelvora");
    TFileAssociation(executable).Link();

    const QString entry = QString::fromUtf8(ReadBytes(Data("applications/kelvora.desktop")));
    EXPECT_EQ(ExecLine(entry), QStringLiteral("Exec=\"%1\" %f").arg(executable));
    EXPECT_TRUE(entry.contains(u"\nMimeType=application/x-kelvora-label;\n"));
    EXPECT_TRUE(entry.contains(u"\nIcon=kelvora\n"));
    // The written MIME package must equal the bundled resource byte for byte.
    EXPECT_EQ(ReadBytes(Data("mime/packages/kelvora.xml")), TFileAssociation::Resource("kelvora.xml"));
    EXPECT_TRUE(QFileInfo::exists(Data("icons/hicolor/scalable/apps/kelvora.svg")));
    // The type must appear in both the default and the added-associations groups, with the groups
    // separated by a blank line.
    EXPECT_EQ(ReadBytes(Config("mimeapps.list")),
              "[Default Applications]\napplication/x-kelvora-label=kelvora.desktop;\n\n"
              "[Added Associations]\napplication/x-kelvora-label=kelvora.desktop;\n");

    // Where the desktop's tools exist they accept what was written: the
    // type's database knows "*.mpt", and the entry validates.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty())
        EXPECT_TRUE(ReadBytes(Data("mime/globs2")).contains(":application/x-kelvora-label:*.mpt"));
    // Validation runs only when the tool is on the PATH; on a non-zero exit the tool's output is
    // printed to explain the failure.
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validate.isEmpty()) {
        QProcess process;
        process.start(validate, {Data("applications/kelvora.desktop")});
        // ASSERT stops the test if the process never finishes, so the exit code is only read from
        // a finished process.
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }

    // Linking again changes nothing in the list.
    TFileAssociation(executable).Link();
    // A second Link must not add a second kelvora.desktop to the default group; the list is parsed
    // here rather than compared as text.
    EXPECT_EQ(TMimeAppsList(QString::fromUtf8(ReadBytes(Config("mimeapps.list"))))
                  .Entries(TMimeAppsList::DefaultGroup, TFileAssociation::MimeType),
              QStringList{"kelvora.desktop"});
}

TEST_F(FileAssociationTest, UnlinkRemovesExactlyOurEntries) {
    QDir().mkpath(Config({}));
    // The list holds a comment, another type's default, a competing handler for our type and a
    // removed-associations group; after Unlink the file must be byte-identical to this text.
    const QByteArray others = "# kept as written\n"
                              "[Default Applications]\n"
                              "text/plain=gedit.desktop;\n"
                              "application/x-kelvora-label=other-labels.desktop;\n"
                              "\n"
                              "[Removed Associations]\n"
                              "image/png=gimp.desktop;\n";
    WriteBytes(Config("mimeapps.list"), others);
    QDir().mkpath(Data("applications"));
    WriteBytes(Data("applications/other.desktop"), "[Desktop Entry]\n");

    TFileAssociation link(QStringLiteral("/usr/bin/kelvora"));
    link.Link();
    const TMimeAppsList linked(QString::fromUtf8(ReadBytes(Config("mimeapps.list"))));
    // Link puts our entry ahead of the existing handler instead of replacing it.
    EXPECT_EQ(linked.Entries(TMimeAppsList::DefaultGroup, TFileAssociation::MimeType),
              QStringList({"kelvora.desktop", "other-labels.desktop"}));

    link.Unlink();
    EXPECT_EQ(ReadBytes(Config("mimeapps.list")), others);
    EXPECT_FALSE(QFileInfo::exists(Data("applications/kelvora.desktop")));
    EXPECT_FALSE(QFileInfo::exists(Data("mime/packages/kelvora.xml")));
    EXPECT_FALSE(QFileInfo::exists(Data("icons/hicolor/scalable/apps/kelvora.svg")));
    // Other desktop entries in the same folder must survive Unlink.
    EXPECT_TRUE(QFileInfo::exists(Data("applications/other.desktop")));

    // Unlinking what is not linked is no error and changes nothing.
    link.Unlink();
    EXPECT_EQ(ReadBytes(Config("mimeapps.list")), others);
}

TEST_F(FileAssociationTest, AFolderThatCannotBeWrittenIsReported) {
    // A file where the configuration folder should be.
    WriteBytes(FDir.path() + QStringLiteral("/config"), "not a folder");
    // Link must throw; reaching FAIL means it returned normally.
    try {
        TFileAssociation(QStringLiteral("/usr/bin/kelvora")).Link();
        FAIL() << "no error";
    } catch (const EKelvoraError& e) {
        // The error is classed as a file error, and its message names the list file that could not
        // be written.
        EXPECT_EQ(e.Kind(), TErrorKind::File);
        EXPECT_TRUE(e.Message().contains(u"mimeapps.list")) << e.Message().toStdString();
    }
}

// A relative XDG_DATA_HOME is treated like an unset one, and both fall back below the home folder;
// TearDown restores both variables afterwards.
TEST_F(FileAssociationTest, UnsetOrRelativeFoldersFallBackToTheHomeFolder) {
    qputenv("XDG_DATA_HOME", "relative/data");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(TFileAssociation::DataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
    EXPECT_EQ(TFileAssociation::MimeAppsPath(), QDir::homePath() + QStringLiteral("/.config/mimeapps.list"));
}

// Each case pairs an executable path with the exact argument expected in the Exec line.
TEST(FileAssociation, ExecArgumentsAreQuotedAndEscaped) {
    const struct {
        const char* path;
        const char* written;
    } cases[] = {
        {"/usr/bin/kelvora", "/usr/bin/kelvora"},
        {"/opt/My Labels/kelvora", "\"/opt/My Labels/kelvora\""},
        // Inside quotes ", `, $ and \ take a backslash; the file's own string
        // escapes then double every backslash.
        {"/opt/a\"b$c/kelvora", "\"/opt/a\\\\\"b\\\\$c/kelvora\""},
        {"/opt/a\\b/kelvora", "\"/opt/a\\\\\\\\b/kelvora\""},
        // A percent sign is a field code unless doubled.
        {"/opt/100%/kelvora", "/opt/100%%/kelvora"},
    };
    // A failing case prints its input path.
    for (const auto& c : cases)
        EXPECT_EQ(TFileAssociation::ExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.written))
            << c.path;
}

// Prepend moves an existing y.desktop to the front instead of adding a second copy, the group
// named Other is left alone, and removing a key's last entry drops the key's whole line.
TEST(MimeAppsList, EditsKeepOtherLinesAsTheyWere) {
    TMimeAppsList list(QStringLiteral("[Default Applications]\n"
                                      "text/plain=gedit.desktop;\n"
                                      "a/b=x.desktop;y.desktop;\n"
                                      "[Other]\n"
                                      "a/b=z.desktop\n"));
    list.Prepend(TMimeAppsList::DefaultGroup, u"a/b", QStringLiteral("y.desktop"));
    EXPECT_EQ(list.Entries(TMimeAppsList::DefaultGroup, u"a/b"), QStringList({"y.desktop", "x.desktop"}));
    EXPECT_EQ(list.Entries(u"Other", u"a/b"), QStringList({"z.desktop"}));
    EXPECT_TRUE(list.Remove(TMimeAppsList::DefaultGroup, u"a/b", u"x.desktop"));
    EXPECT_TRUE(list.Remove(TMimeAppsList::DefaultGroup, u"a/b", u"y.desktop"));
    // Removing an entry that is already gone returns false.
    EXPECT_FALSE(list.Remove(TMimeAppsList::DefaultGroup, u"a/b", u"y.desktop"));
    EXPECT_EQ(list.Text(), QStringLiteral("[Default Applications]\n"
                                          "text/plain=gedit.desktop;\n"
                                          "[Other]\n"
                                          "a/b=z.desktop\n"));
}
