/*
 * Checks the five bundled language files against the built-in text table of TBuiltInTexts.
 * TLanguageFile reads one XML file into maps keyed "section/key" and records each key the table
 * lacks. Each test builds one from a file name and compares it with TBuiltInTexts::Texts() and
 * Lists(). The parameterised suites run the completeness and placeholder checks on all five files,
 * and the Han check on the three non-Chinese ones. Two plain tests compare the Simplified file
 * with the table, and the Traditional file with the Simplified one.
 */
#include "app/BuiltInTexts.h"

#include "AppTestFiles.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The five bundled language files against the built-in table: complete,
// free of unknown keys, and real translations.

namespace {

// The macro and the literal are joined as adjacent string literals. File names are appended
// directly to this path, so the trailing slash is needed.
const QString LanguageDir = QStringLiteral(KELVORA_SOURCE_DIR "/resources/language/");

// Tests one UTF-16 code unit against two code-point ranges. Each half of a surrogate pair falls
// outside both, so characters beyond the basic plane never count as Han here.
bool IsHan(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF);
}

// True as soon as one code unit is Han. An empty view gives false, which is why
// TranslateTheChineseTexts tests for emptiness separately.
bool HasHan(QStringView text) {
    return std::any_of(text.begin(), text.end(), IsHan);
}

// The texts of one language file by section and key, and its lists by
// section and list element (empty for items directly under the section).
struct TLanguageFile {
    QHash<QString, QString> Texts;
    QHash<QString, QStringList> Lists;
    // Ids of texts and lists that the table does not know, in file order. A key that repeats in
    // the file is added again each time.
    QStringList Unknown;

    // Joins section and key with a slash: section Main and key ActionChinese give
    // "Main/ActionChinese". An empty key gives "Main/", the id of a section's direct items.
    static QString Id(QStringView section, QStringView key) {
        return section.toString() + u'/' + key.toString();
    }

    // When the document has no root, all three members stay empty, so the callers' count checks
    // fail instead of passing silently.
    explicit TLanguageFile(const QString& fileName) {
        const TXmlDocument doc = ReadXml(fileName);
        if (!doc.Root())
            return;
        for (const auto& section : doc.Root()->Children()) {
            QStringList directItems;
            for (const auto& key : section->Children()) {
                // Item elements directly under a section form the section's own list. They are
                // gathered across the whole section and stored once, after the loop.
                if (key->Name() == u"Item") {
                    directItems << key->Text();
                    continue;
                }
                // A key with Item children is a list; a key without any is a plain text.
                const std::vector<TXmlNode*> items = key->FindNodes(u"Item");
                if (items.empty()) {
                    // A repeated key overwrites the earlier text, and it is checked against the
                    // table again.
                    Texts.insert(Id(section->Name(), key->Name()), key->Text());
                    if (!TBuiltInTexts::FindText(section->Name(), key->Name()))
                        Unknown << Id(section->Name(), key->Name());
                    continue;
                }
                // operator[] creates the list on first use, so a key repeated in the file appends
                // its items to the same list.
                QStringList& list = Lists[Id(section->Name(), key->Name())];
                for (const TXmlNode* item : items)
                    list << item->Text();
                if (!TBuiltInTexts::FindList(section->Name(), key->Name()))
                    Unknown << Id(section->Name(), key->Name());
            }
            // Only sections that have direct items get an entry, keyed with an empty list name.
            if (!directItems.isEmpty()) {
                Lists.insert(Id(section->Name(), {}), directItems);
                if (!TBuiltInTexts::FindList(section->Name(), {}))
                    Unknown << Id(section->Name(), {});
            }
        }
    }
};

// Each name is appended to LanguageDir as written, so its case must match the file on a
// case-sensitive file system.
const char* const Languages[] = {"chinese.txt", "english.txt", "portugal.txt", "Korean.txt",
                                 "Traditional.txt"};
// The languages written without Han characters.
const char* const Translations[] = {"english.txt", "portugal.txt", "Korean.txt"};

// Names each instance after the part of the file name before its first dot, so "Korean.txt"
// becomes "Korean".
std::string TestName(const ::testing::TestParamInfo<const char*>& info) {
    const std::string name = info.param;
    return name.substr(0, name.find('.'));
}

// printf and QString::arg placeholders.
QStringList Placeholders(const QString& text) {
    // Matches %N for QString::arg, or a printf conversion with optional flags, width and precision
    // ending in s, d, f, x, u or %. For example, "%1 of %2, %.1f%%" yields "%1", "%2", "%.1f" and
    // "%%". Sorting the matches lets a translation move placeholders around without failing the
    // comparison.
    static const QRegularExpression pattern(QStringLiteral("%(\\d+|[-+ 0#]*\\d*(\\.\\d+)?[sdfxu%])"));
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// Two fixtures, so that each instantiation below can take its own list of files.
class LanguageFiles : public ::testing::TestWithParam<const char*> {};
class TranslatedFiles : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(LanguageFiles, HoldEveryBuiltInTextAndListAndNothingElse) {
    const TLanguageFile file(LanguageDir + QString::fromLatin1(GetParam()));
    // More than 500 texts rules out an empty or unreadable file before the per-key checks flood
    // the output.
    ASSERT_GT(file.Texts.size(), 500);
    for (const TBuiltInText& text : TBuiltInTexts::Texts())
        EXPECT_TRUE(file.Texts.contains(TLanguageFile::Id(text.Section, text.Key)))
            << "missing " << TLanguageFile::Id(text.Section, text.Key).toStdString();
    for (const TBuiltInList& list : TBuiltInTexts::Lists()) {
        const QString id = TLanguageFile::Id(list.Section, list.List);
        // A list missing from the file reads as empty, so its size 0 differs from any non-empty
        // built-in list. Only counts are compared here, not the items.
        EXPECT_EQ(file.Lists.value(id).size(), qsizetype(list.Items.size())) << id.toStdString();
    }
    // A key the table lacks is a typo on one side or the other.
    EXPECT_EQ(file.Unknown, QStringList());
}

TEST_P(LanguageFiles, KeepEveryPlaceholderOfTheBuiltInText) {
    const TLanguageFile file(LanguageDir + QString::fromLatin1(GetParam()));
    for (const TBuiltInText& text : TBuiltInTexts::Texts()) {
        const QString id = TLanguageFile::Id(text.Section, text.Key);
        // A text missing from the file yields an empty string with no placeholders. It fails only
        // when the built-in text has placeholders.
        EXPECT_EQ(Placeholders(file.Texts.value(id)), Placeholders(text.Text.toString())) << id.toStdString();
    }
}

// Han characters left in a Latin or Korean file are untranslated texts; a
// few defaults are already Latin ("OK", "DPI") and may stay the same.
TEST_P(TranslatedFiles, TranslateTheChineseTexts) {
    const TLanguageFile file(LanguageDir + QString::fromLatin1(GetParam()));
    int chinese = 0;
    QStringList untranslated;
    for (const TBuiltInText& text : TBuiltInTexts::Texts()) {
        // Built-in texts with no Han character need no translation and are skipped.
        if (!HasHan(text.Text))
            continue;
        ++chinese;
        const QString id = TLanguageFile::Id(text.Section, text.Key);
        const QString translation = file.Texts.value(id);
        if (translation.isEmpty() || HasHan(translation))
            untranslated << id;
    }
    // Guards against a table that has lost its Chinese texts, which would make the check below
    // pass vacuously.
    EXPECT_GT(chinese, 500);
    EXPECT_EQ(untranslated, QStringList());
    // Every list in the file is checked item by item, including lists the table lacks.
    for (auto it = file.Lists.cbegin(); it != file.Lists.cend(); ++it)
        for (const QString& item : *it)
            EXPECT_FALSE(HasHan(item)) << it.key().toStdString() << ": " << item.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bundled, LanguageFiles, ::testing::ValuesIn(Languages), TestName);
INSTANTIATE_TEST_SUITE_P(Bundled, TranslatedFiles, ::testing::ValuesIn(Translations), TestName);

// A key missing from the file reads as an empty string, so it fails unless the table text is empty
// too.
TEST(LanguageFile, ChineseRepeatsTheBuiltInTexts) {
    const TLanguageFile file(LanguageDir + QStringLiteral("chinese.txt"));
    for (const TBuiltInText& text : TBuiltInTexts::Texts())
        EXPECT_EQ(file.Texts.value(TLanguageFile::Id(text.Section, text.Key)), text.Text)
            << TLanguageFile::Id(text.Section, text.Key).toStdString();
    for (const TBuiltInList& list : TBuiltInTexts::Lists()) {
        const QStringList items = file.Lists.value(TLanguageFile::Id(list.Section, list.List));
        // Items are compared only up to the length of the shorter list. The counts themselves are
        // checked by HoldEveryBuiltInTextAndListAndNothingElse.
        for (size_t i = 0; i < list.Items.size() && i < size_t(items.size()); ++i) {
            // Where nothing is built in (the date codes), the file alone
            // gives the text.
            if (list.Items[i].isEmpty())
                EXPECT_FALSE(items[qsizetype(i)].isEmpty());
            else
                EXPECT_EQ(items[qsizetype(i)], list.Items[i]);
        }
    }
}

// Characters whose traditional form differs: none may appear in the
// Traditional Chinese file, and every text holding one must be rewritten.
TEST(LanguageFile, TraditionalUsesTraditionalCharacters) {
    // Searched with contains, one character at a time, so the string works as a set and its order
    // does not matter.
    const QString simplifiedOnly = QStringLiteral(
        "条码标签数据设删编辑关闭认输导录选择页时间为从这对过进无显机号义务动态库项让类际储读写单击开换错误"
        "缩线宽体颜边图纸张档检验连续参范围计启资讯网络语简");
    const TLanguageFile traditional(LanguageDir + QStringLiteral("Traditional.txt"));
    const TLanguageFile chinese(LanguageDir + QStringLiteral("chinese.txt"));
    int rewritten = 0;
    // Visits only the Traditional file's keys; a key that only the Simplified file has is never
    // checked.
    for (auto it = traditional.Texts.cbegin(); it != traditional.Texts.cend(); ++it) {
        const bool simplified =
            std::any_of(it->begin(), it->end(), [&](QChar c) { return simplifiedOnly.contains(c); });
        // The language menu names Simplified Chinese in its own script.
        if (it.key() != u"Main/ActionChinese")
            EXPECT_FALSE(simplified) << it.key().toStdString() << ": " << it->toStdString();
        // A key missing from the Simplified file gives an empty source, which holds no listed
        // character, so it is neither compared nor counted.
        const QString source = chinese.Texts.value(it.key());
        if (std::any_of(source.begin(), source.end(), [&](QChar c) { return simplifiedOnly.contains(c); })) {
            // Any difference passes this check; the character check above decides whether the new
            // text uses the right characters.
            EXPECT_NE(*it, source) << it.key().toStdString();
            ++rewritten;
        }
    }
    // More than 300 rewritten texts shows the comparison really ran against a populated Simplified
    // file.
    EXPECT_GT(rewritten, 300);
    for (auto it = traditional.Lists.cbegin(); it != traditional.Lists.cend(); ++it)
        for (const QString& item : *it)
            EXPECT_FALSE(
                std::any_of(item.begin(), item.end(), [&](QChar c) { return simplifiedOnly.contains(c); }))
                << it.key().toStdString() << ": " << item.toStdString();
}
