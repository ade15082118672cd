#include "app/BuiltInTexts.h"
#include "app/GLang.h"

#include "AppTestFiles.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString SourceDir = QStringLiteral(KELVORA_SOURCE_DIR);

// Chinese, Japanese and Korean characters, full-width forms included.
bool IsCjk(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

struct TLiteral {
    int Line;
    QString Text;
};

// The string literals of a C++ source, comments skipped. Escapes stay as
// written; the texts looked for hold none.
QList<TLiteral> StringLiterals(const QString& source) {
    QList<TLiteral> literals;
    int line = 1;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && next == u'/') {
            while (i + 1 < n && source[i + 1] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            for (i += 2; i + 1 < n && !(source[i] == u'*' && source[i + 1] == u'/'); ++i)
                line += source[i] == u'\n';
            ++i;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source[i - 1].isDigit()))) {
            const int start = line;
            QString text;
            for (++i; i < n && source[i] != c; ++i) {
                if (source[i] == u'\\' && i + 1 < n)
                    text += source[i++];
                text += source[i];
            }
            if (c == u'"')
                literals.append({start, text});
        }
    }
    return literals;
}

QString Where(const QString& file, int line) {
    return QDir(SourceDir).relativeFilePath(file) + u':' + QString::number(line);
}

} // namespace

// Texts the language files never translate: fixed messages and names that
// stay as they are whatever the UI language. A text a window or a message
// shows in the UI language belongs in the built-in table instead.
const QSet<QString> FixedTexts = {
    // Errors the error handler shows and the fixed errors of serial numbers.
    "服务器无法访问", "打开串口失败", "数据保存失败，其它用户已经更改了数据! 请刷新后再试！",
    "该记录已被使用，无法删除！", "无此序列号", "序列号的值不符合规范", "GetSNValue, 非法字符",
    // The name of a new serial number.
    "序号",
    // Picture and PDF page items, and the linear barcode's content error.
    "该图像文件不存在", "PDF文件已加密，无法打开", "PDF文件没有页面", "不是有效的PDF文件", "无法读取文件 %1",
    "内容错误:",
    // The field name a search setting stores, turned into its column name
    // whatever the UI language.
    "字段",
    // Font family names.
    "微软雅黑", "宋体", "黑体", "新宋体", "楷体", "仿宋"};

// Tables of data whose descriptions are part of the data.
const QStringList DataFiles = {"app/BuiltInPapers.cpp", "content/GS1AiTable.cpp", "content/LabelCheck.cpp",
                               "content/ExpFunctions.cpp", "items/IconLibrary.cpp"};

TEST(BuiltInTexts, NoUiTextIsWrittenOutsideTheTable) {
    QSet<QString> builtIn;
    for (const TBuiltInText& text : TBuiltInTexts::Texts())
        builtIn.insert(text.Text.toString());
    for (const TBuiltInList& list : TBuiltInTexts::Lists())
        for (QStringView item : list.Items)
            builtIn.insert(item.toString());
    builtIn.remove(QString());

    int files = 0;
    QDirIterator it(SourceDir + QStringLiteral("/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(SourceDir + QStringLiteral("/src")).relativeFilePath(file);
        if (relative.startsWith(u"app/BuiltInTexts"))
            continue;
        ++files;
        const QString source = QString::fromUtf8(ReadBytes(file));
        if (!relative.startsWith(u"app/"))
            EXPECT_FALSE(source.contains(u"TKelvoraApp::GLang()"))
                << relative.toStdString() << ": ask TGLang::Current() for texts";
        for (const TLiteral& literal : StringLiterals(source)) {
            // Data and fixed names may look like a UI text without being one.
            if (DataFiles.contains(relative) || FixedTexts.contains(literal.Text))
                continue;
            // A Latin default such as "DPI" or "FUC1" also names a file
            // element or a token; a Chinese text is always a UI text.
            if (!std::any_of(literal.Text.begin(), literal.Text.end(), IsCjk))
                continue;
            const std::string where = Where(file, literal.Line).toStdString();
            if (builtIn.contains(literal.Text))
                ADD_FAILURE() << where << " repeats the built-in text \"" << literal.Text.toStdString()
                              << '"';
            else
                ADD_FAILURE() << where << ": \"" << literal.Text.toStdString()
                              << "\" belongs in the built-in texts (app/BuiltInTexts*.cpp)";
        }
    }
    EXPECT_GT(files, 100);
}

TEST(BuiltInTexts, EachTextAndListIsBuiltInOnce) {
    QSet<QString> seen;
    for (const TBuiltInText& text : TBuiltInTexts::Texts()) {
        const QString id = QStringLiteral("%1/%2").arg(text.Section, text.Key);
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
        EXPECT_EQ(TBuiltInTexts::FindText(text.Section, text.Key), &text) << id.toStdString();
    }
    EXPECT_EQ(TBuiltInTexts::FindText(u"Main", u"NoSuchKey"), nullptr);
    EXPECT_EQ(TBuiltInTexts::FindText(u"NoSuchSection", u"Caption"), nullptr);
    for (const TBuiltInList& list : TBuiltInTexts::Lists()) {
        const QString id = QStringLiteral("%1/[%2]").arg(list.Section, list.List);
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
        EXPECT_EQ(TBuiltInTexts::FindList(list.Section, list.List), &list) << id.toStdString();
    }
}

TEST(BuiltInTexts, TheTableAnswersWhereTheLanguageFileIsSilent) {
    const QString file = THomeFolder::FilePath(QStringLiteral("english.txt"));
    WriteBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language>"
                     "<GLang><sMsgPara>Parameter</sMsgPara></GLang>"
                     "<SNList><sMsgStepCannot0>The step must not be 0</sMsgStepCannot0></SNList>"
                     "<FmAddSysVar><Item>Records</Item><Item>Record number</Item></FmAddSysVar></Language>");
    TGLang lang;
    EXPECT_EQ(lang.sMsgPara, u"参数");
    EXPECT_EQ(lang.Text(u"SNList", u"sMsgStepCannot0"), u"每次增加值不能为0");
    EXPECT_EQ(lang.List(u"FmAddSysVar", {}).value(1), u"当前是第几笔数据");

    ASSERT_TRUE(lang.LoadFile(file));
    lang.UpdateMsg();
    EXPECT_EQ(lang.sMsgPara, u"Parameter");
    EXPECT_EQ(lang.sMsgField, u"字段");
    EXPECT_EQ(lang.Text(u"SNList", u"sMsgStepCannot0"), u"The step must not be 0");
    EXPECT_EQ(lang.Text(u"SNList", u"sMsgSNIsUsed"), u"该序号已被使用,无法删除");
    const QStringList captions = lang.List(u"FmAddSysVar", {});
    ASSERT_EQ(captions.size(), 7);
    EXPECT_EQ(captions.mid(0, 3), QStringList({"Records", "Record number", "打印份数"}));

    // Without an application, the built-in texts.
    EXPECT_EQ(TGLang::Current().sMsgPara, u"参数");
    EXPECT_EQ(TGLang::Current().Text(u"Main", u"FormTitle"), u"条码打印软件");
}

TEST(BuiltInTextsDeathTest, AskingForATextTheTableLacksIsAProgrammingError) {
    EXPECT_DEBUG_DEATH(TGLang().Text(u"Main", u"sMsgNoSuchText"), "built-in table");
    EXPECT_DEBUG_DEATH(TGLang().List(u"Main", u"cbNoSuchList"), "built-in table");
}
