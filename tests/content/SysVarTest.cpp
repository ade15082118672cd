/*
 * Tests the system-variable tokens written as [#<Name>#]: the six counters, the FUC1 function
 * character, the per-record GUID, and the rows the picker offers. Most cases use the TContentTest
 * fixture, whose Doc holds the counters and LabelGuid and whose Eval turns a template into text;
 * Eval's second argument decides whether the content counts as GS1 data. The GUID tests depend on
 * call order: the first GUID token fills LabelGuid, later tokens reuse it, and only NextGUID
 * replaces it. The picker captions come from a built-in list unless a loaded language table
 * supplies FmAddSysVar items.
 */
#include "content/DateCodes.h"

#include "ContentTestSupport.h"
#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "platform/HomeFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Accepts only the 8-4-4-4-12 hexadecimal grouping in upper case with no braces; lower-case hex
// digits fail the match.
bool IsGuidText(const QString& text) {
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression Shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return Shape.match(text).hasMatch();
}

} // namespace

// Each counter is read from its own Doc field and written as a plain decimal with no padding, e.g.
// PageIdx 5 and PageCnt 24 give Page 5 of 24.
TEST_F(TContentTest, CountersAreWrittenInDecimal) {
    Doc.gDataCnt = 12;
    Doc.gDataIdx = 3;
    Doc.gRepeatCnt = 2;
    Doc.gRepeatIdx = 1;
    Doc.gPageCnt = 24;
    Doc.gPageIdx = 5;
    EXPECT_EQ(Eval(QStringLiteral("[#<DataIdx>#]/[#<DataCnt>#]")), u"3/12");
    EXPECT_EQ(Eval(QStringLiteral("[#<RepeatIdx>#]/[#<RepeatCnt>#]")), u"1/2");
    EXPECT_EQ(Eval(QStringLiteral("Page [#<PageIdx>#] of [#<PageCnt>#]")), u"Page 5 of 24");
}

// Looks each counter up by its bare name, without the token brackets, and expects 1 from the fresh
// fixture document.
TEST_F(TContentTest, ANewDocumentCountsOne) {
    for (const char* name : {"DataCnt", "DataIdx", "RepeatCnt", "RepeatIdx", "PageCnt", "PageIdx"})
        EXPECT_EQ(Doc.GetSysVarValue(QString::fromLatin1(name), false), u"1") << name;
}

// The same FUC1 text becomes the escape &1; in a 1D barcode whose data counts as GS1 and vanishes
// in a text item, so the digits after it are identical in both.
TEST_F(TContentTest, Fuc1IsTheFunctionCharacterOnlyInGS1Data) {
    TLabelItem* barcode = Item(u"TLabelBar1D", QStringLiteral("[#<FUC1>#]0101234567890128"));
    TLabelItem* text = Item(u"TLabelText", QStringLiteral("[#<FUC1>#]0101234567890128"));
    ASSERT_TRUE(barcode->IsGS1());
    ASSERT_FALSE(text->IsGS1());
    EXPECT_EQ(barcode->TextValue(), u"&1;0101234567890128");
    EXPECT_EQ(text->TextValue(), u"0101234567890128");
    EXPECT_EQ(Eval(QStringLiteral("[#<FUC1>#]"), true), u"&1;");
    EXPECT_EQ(Eval(QStringLiteral("[#<FUC1>#]"), false), u"");
}

// Names match exactly: Guid, pageidx and fuc1 differ only in case from real names and yield
// nothing, and an unknown name is dropped with its brackets, joining the text around it.
TEST_F(TContentTest, NamesAreCaseSensitive) {
    EXPECT_EQ(Eval(QStringLiteral("[#<Guid>#]")), u"");
    EXPECT_EQ(Eval(QStringLiteral("[#<pageidx>#]")), u"");
    EXPECT_EQ(Eval(QStringLiteral("[#<fuc1>#]"), true), u"");
    EXPECT_EQ(Eval(QStringLiteral("a[#<Nothing>#]b")), u"ab");
}

// Clearing LabelGuid first forces the first evaluation to generate one; a direct Eval and an
// item's TextValue must then both return that stored value.
TEST_F(TContentTest, AGuidIsMadeOnFirstUseAndKept) {
    Doc.LabelGuid.clear();
    const QString first = Eval(QStringLiteral("[#<GUID>#]"));
    EXPECT_TRUE(IsGuidText(first)) << first.toStdString();
    EXPECT_EQ(Doc.LabelGuid, first);
    // Within one record every GUID token gives the same value.
    EXPECT_EQ(Eval(QStringLiteral("[#<GUID>#]")), first);
    TLabelItem* item = Item(u"TLabelText", QStringLiteral("[#<GUID>#]"));
    EXPECT_EQ(item->TextValue(), first);
    // The next record gets a new one.
    Doc.NextGUID();
    const QString second = Eval(QStringLiteral("[#<GUID>#]"));
    EXPECT_TRUE(IsGuidText(second)) << second.toStdString();
    EXPECT_NE(second, first);
    EXPECT_EQ(second, Doc.LabelGuid);
}

// The stored GUID is 36 characters, 32 upper-case hex digits and four hyphens, without curly
// braces.
TEST_F(TContentTest, NextGuidGivesThirtySixUpperCaseCharacters) {
    Doc.NextGUID();
    EXPECT_EQ(Doc.LabelGuid.size(), 36);
    EXPECT_TRUE(IsGuidText(Doc.LabelGuid)) << Doc.LabelGuid.toStdString();
    EXPECT_FALSE(Doc.LabelGuid.contains(u'{'));
}

// The picker lists seven rows in this order; RepeatIdx, though it evaluates as a token, is not
// among them.
TEST(SysVarPicker, ListsTheVariablesWithTheirCaptions) {
    const QList<TSysVarPickerRow> rows = TDateCodes::SysVarPickerRows();
    QStringList names;
    for (const TSysVarPickerRow& row : rows)
        names << row.Name;
    EXPECT_EQ(names,
              QStringList({QStringLiteral("DataCnt"), QStringLiteral("DataIdx"), QStringLiteral("RepeatCnt"),
                           QStringLiteral("PageCnt"), QStringLiteral("PageIdx"), QStringLiteral("GUID"),
                           QStringLiteral("FUC1")}));
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].Caption, u"打印数据笔数");
    EXPECT_EQ(rows[3].Caption, u"打印的总页数(数据笔数*打印份数");
    EXPECT_EQ(rows[6].Caption, u"GS1-128的功能符");
}

// Writes a language file into the home folder and loads it through GLang; its two FmAddSysVar
// items replace the first two captions in order, while the third row, which the file does not
// supply, keeps its built-in text.
TEST(SysVarPicker, CaptionsComeFromTheTextTableWhenPresent) {
    const TKelvoraApp app(QLocale(QLocale::Chinese, QLocale::China));
    const QString file = THomeFolder::FilePath(QStringLiteral("lang.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language><FmAddSysVar>"
              "<Item>Records to print</Item><Item>Record number</Item></FmAddSysVar></Language>");
    out.close();
    ASSERT_TRUE(TKelvoraApp::GLang()->LoadFile(file));
    const QList<TSysVarPickerRow> rows = TDateCodes::SysVarPickerRows();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].Caption, u"Records to print");
    EXPECT_EQ(rows[1].Caption, u"Record number");
    EXPECT_EQ(rows[2].Caption, u"打印份数");
}
