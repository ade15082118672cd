/*
 * Tests the language texts. A fixed table maps the stored language setting to a file name and an
 * identifier. ApplyLanguage loads that file from the home folder's Language folder and refreshes
 * the shared messages, and Text, Relabel and RelabelList look up texts by section and key, with
 * built-in fallbacks. Each test writes its own file and then loads it through ApplyLanguage or
 * LoadFile. The tests fix what happens when a file, section or key is missing, empty or fails to
 * parse: the texts loaded earlier or the built-in defaults stay in place.
 */
#include "app/GLang.h"

#include "AppTestFiles.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Creates the folder on every call, so a test can write into it without preparing it first; the
// returned path ends in a slash and is joined to file names directly.
QString LanguageFolder() {
    const QString folder = THomeFolder::FilePath(QStringLiteral("Language/"));
    QDir().mkpath(folder);
    return folder;
}

// Wraps the given sections in an XML declaration and a Language root element.
void WriteLanguage(const QString& fileName, const QByteArray& sections) {
    WriteBytes(LanguageFolder() + fileName,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language>" + sections + "</Language>");
}

// Holds only three texts, two shared messages in GLang and one button text in Main, so any other
// key shows its fallback.
const QByteArray EnglishGLang =
    "<GLang><sMsgPara>Parameter</sMsgPara><sMsgNotExist>does not exist</sMsgNotExist>"
    "</GLang><Main><btOK>OK</btOK></Main>";

} // namespace

TEST(GLang, TheLanguageTableMapsSettingsToFilesAndIdentifiers) {
    // Setting names are matched case-sensitively: an unknown name, lower case or an empty setting
    // gives the same row as CHINESE. The Korean and Traditional file names begin with a capital
    // letter.
    const std::tuple<const char16_t*, const char16_t*, int> cases[] = {
        {u"CHINESE", u"chinese.txt", 2052},         {u"ENGLISH", u"english.txt", 1033},
        {u"PORTUGAL", u"portugal.txt", 2070},       {u"KOREAN", u"Korean.txt", 1042},
        {u"TRADITIONAL", u"Traditional.txt", 1028}, {u"FRENCH", u"chinese.txt", 2052},
        {u"english", u"chinese.txt", 2052},         {u"", u"chinese.txt", 2052},
    };
    for (const auto& [setting, file, id] : cases) {
        const TLanguageRow& row = TGLang::LanguageRow(setting);
        EXPECT_EQ(row.FileName, QStringView(file)) << QStringView(setting).toString().toStdString();
        EXPECT_EQ(row.LangID, id);
    }
}

// No english.txt was written, so ApplyLanguage still sets the identifier but loads nothing, and
// every text keeps its built-in value.
TEST(GLang, EnglishWithoutItsFileKeepsTheChineseDefaults) {
    TGLang lang;
    lang.ApplyLanguage(u"ENGLISH", LanguageFolder());
    EXPECT_EQ(lang.langID, 1033);
    EXPECT_FALSE(lang.IsLoaded());
    EXPECT_EQ(lang.sMsgPara, u"参数");
    EXPECT_EQ(lang.sMsgTableExist, u"表已存在");
    EXPECT_EQ(lang.Text(u"Main", u"FormTitle", QStringLiteral("条码打印软件")), u"条码打印软件");
}

// Korean.txt is absent, so switching keeps the English document loaded before: the shared messages
// and section texts stay English while langID changes.
TEST(GLang, SwitchingToALanguageWithoutAFileKeepsTheTextsLoadedBefore) {
    WriteLanguage(QStringLiteral("english.txt"), EnglishGLang);
    TGLang lang;
    lang.ApplyLanguage(u"ENGLISH", LanguageFolder());
    EXPECT_EQ(lang.sMsgPara, u"Parameter");
    // A key missing from the section takes the built-in text.
    EXPECT_EQ(lang.sMsgField, u"字段");

    lang.ApplyLanguage(u"KOREAN", LanguageFolder());
    EXPECT_EQ(lang.langID, 1042);
    EXPECT_EQ(lang.sMsgPara, u"Parameter");
    EXPECT_EQ(lang.Text(u"Main", u"btOK", QStringLiteral("确定")), u"OK");
}

// Korean.txt loads but has no GLang section, so the shared messages keep their English values
// while its Main section takes effect.
TEST(GLang, ASectionlessFileKeepsTheSharedMessages) {
    WriteLanguage(QStringLiteral("english.txt"), EnglishGLang);
    WriteLanguage(QStringLiteral("Korean.txt"), "<Main><btOK>확인</btOK></Main>");
    TGLang lang;
    lang.ApplyLanguage(u"ENGLISH", LanguageFolder());
    lang.ApplyLanguage(u"KOREAN", LanguageFolder());
    EXPECT_EQ(lang.sMsgPara, u"Parameter");
    EXPECT_EQ(lang.Text(u"Main", u"btOK", QStringLiteral("确定")), u"확인");
}

// An element that is present but empty, in either form, gives an empty string rather than the
// fallback; only a missing key takes the built-in text. Relabel returns the texts in the order of
// the keys.
TEST(GLang, AnEmptyElementGivesAnEmptyText) {
    WriteLanguage(QStringLiteral("english.txt"), "<FmAbout><btOK></btOK><btClose/></FmAbout>");
    TGLang lang;
    ASSERT_TRUE(lang.LoadFile(LanguageFolder() + QStringLiteral("english.txt")));
    const TLangKey keys[] = {{"btOK", "确定"}, {"btClose", "关闭"}, {"btHelp", "帮助"}};
    EXPECT_EQ(lang.Relabel(u"FmAbout", keys), QStringList({"", "", "帮助"}));
    EXPECT_EQ(lang.Text(u"FmAbout", u"btOK", QStringLiteral("确定")), u"");
    // A window whose section is missing keeps what it shows.
    EXPECT_EQ(lang.Relabel(u"FmScanSet", keys), std::nullopt);
}

// Items are translated by position; built-in items past the end of the file's list keep their
// text, and a file list longer than the built-in one is cut to its length. A missing list or
// section gives nullopt.
TEST(GLang, ListsAreTranslatedEntryByEntry) {
    WriteLanguage(QStringLiteral("english.txt"),
                  "<FmScanSet><cbMode><Item>a</Item><Item>b</Item><Item>c</Item><Item>d</Item><Item>e</Item>"
                  "<Item>f</Item></cbMode><cbShort><Item>a</Item><Item>b</Item></cbShort></FmScanSet>");
    TGLang lang;
    ASSERT_TRUE(lang.LoadFile(LanguageFolder() + QStringLiteral("english.txt")));
    const QStringList builtIn = {"一", "二", "三", "四"};
    EXPECT_EQ(lang.RelabelList(u"FmScanSet", u"cbMode", builtIn), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(lang.RelabelList(u"FmScanSet", u"cbShort", builtIn), QStringList({"a", "b", "三", "四"}));
    EXPECT_EQ(lang.RelabelList(u"FmScanSet", u"cbMissing", builtIn), std::nullopt);
    EXPECT_EQ(lang.RelabelList(u"FmOther", u"cbMode", builtIn), std::nullopt);
}

// Only direct children of the root count as sections, the first match wins, and names are compared
// case-sensitively.
TEST(GLang, SectionsAreTheFirstMatchingDirectChildOfTheRoot) {
    WriteLanguage(QStringLiteral("english.txt"),
                  "<Outer><Main><Caption>nested</Caption></Main></Outer>"
                  "<Main><Caption>first</Caption></Main><Main><Caption>second</Caption></Main>");
    TGLang lang;
    // Without a loaded document FindNode returns null.
    EXPECT_EQ(lang.FindNode(u"Main"), nullptr); // nothing loaded
    ASSERT_TRUE(lang.LoadFile(LanguageFolder() + QStringLiteral("english.txt")));
    EXPECT_EQ(lang.Text(u"Main", u"Caption", {}), u"first");
    EXPECT_EQ(lang.FindNode(u"main"), nullptr);
}

// Korean.txt has mismatched tags and does not parse; LoadFile returns false for it and for a
// missing file, and the English document stays current.
TEST(GLang, AFileThatDoesNotParseKeepsThePreviousDocument) {
    WriteLanguage(QStringLiteral("english.txt"), EnglishGLang);
    WriteBytes(LanguageFolder() + QStringLiteral("Korean.txt"), "<Language><GLang><sMsgPara>x</GLang>");
    TGLang lang;
    ASSERT_TRUE(lang.LoadFile(LanguageFolder() + QStringLiteral("english.txt")));
    EXPECT_FALSE(lang.LoadFile(LanguageFolder() + QStringLiteral("Korean.txt")));
    EXPECT_FALSE(lang.LoadFile(LanguageFolder() + QStringLiteral("missing.txt")));
    // UpdateMsg rereads the shared messages from the English document that is still loaded.
    lang.UpdateMsg();
    EXPECT_EQ(lang.sMsgPara, u"Parameter");
}

TEST(GLang, UpdateMsgLoadsAllTwentySharedMessages) {
    const char* keys[] = {"sMsgPara",
                          "sMsgField",
                          "sMsgNotExist",
                          "sMsgFileNotExist",
                          "sMsgRecPrinted",
                          "sMsgSnEnd",
                          "sMsgTextFileNameCannotEmpty",
                          "sMsgTextFileNotExist",
                          "sMsgTextFileNameIsEmpty",
                          "sMsgTextFilePrintComplete",
                          "sMsgConnectToSqlError",
                          "sMsgSqlDataIsEmpty",
                          "sMsgPrinterNotExist",
                          "sMsgBarcodeContentError",
                          "sMsgFromCannot0",
                          "sMsgStartPrint",
                          "sMsgNoData",
                          "sMsgDefaultPrinter",
                          "sMsgTableNameCannotEmpty",
                          "sMsgTableExist"};
    QByteArray section = "<GLang>";
    for (const char* key : keys)
        section += QByteArray("<") + key + ">T-" + key + "</" + key + ">";
    WriteLanguage(QStringLiteral("english.txt"), section + "</GLang>");

    TGLang lang;
    lang.ApplyLanguage(u"ENGLISH", LanguageFolder());
    // The fields follow the order of keys, so index i compares each field with its own key's text.
    const QString fields[] = {lang.sMsgPara,
                              lang.sMsgField,
                              lang.sMsgNotExist,
                              lang.sMsgFileNotExist,
                              lang.sMsgRecPrinted,
                              lang.sMsgSnEnd,
                              lang.sMsgTextFileNameCannotEmpty,
                              lang.sMsgTextFileNotExist,
                              lang.sMsgTextFileNameIsEmpty,
                              lang.sMsgTextFilePrintComplete,
                              lang.sMsgConnectToSqlError,
                              lang.sMsgSqlDataIsEmpty,
                              lang.sMsgPrinterNotExist,
                              lang.sMsgBarcodeContentError,
                              lang.sMsgFromCannot0,
                              lang.sMsgStartPrint,
                              lang.sMsgNoData,
                              lang.sMsgDefaultPrinter,
                              lang.sMsgTableNameCannotEmpty,
                              lang.sMsgTableExist};
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(fields[i], QStringLiteral("T-") + QLatin1String(keys[i]));
}
