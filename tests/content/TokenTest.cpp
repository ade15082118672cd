/*
 * Tests how label content expands its bracketed tokens, parameters [#%Name%#], data fields
 * [#(field)#], control characters [#{n}#] and expressions [#?Name?#], and the scanner that finds
 * them. The TokenTest fixture adds a parameter Lot with value A12 and one record whose field1 is
 * ABCDEFGH, then makes it current, so most expected values are cuts of those two strings. Further
 * tests cover renaming a parameter across items, save items and expressions, the usage queries
 * that report whether a parameter, field, serial number or data source is referenced, and
 * collecting nested expression names. A field that names no column raises EKelvoraError.
 */
#include "ContentTestSupport.h"

#include "content/TokenScanner.h"
#include "model/LabelSaveItem.h"
#include "platform/KelvoraError.h"

namespace {

class TokenTest : public TContentTest {
protected:
    // Record numbers count from 1, so SetRecNo(1) makes the appended row, row 0, current; field
    // tokens read from the current record.
    void SetUp() override {
        TContentTest::SetUp();
        Para(QStringLiteral("Lot"), QStringLiteral("A12"));
        const int row = Doc.DataTable.AppendRecord();
        Doc.DataTable.SetText(row, TLabelDataTable::FieldIndex(u"field1"), QStringLiteral("ABCDEFGH"));
        Doc.DataTable.SetRecNo(1);
    }
};

// A parameter token takes an optional zero-based start and length: Lot,1 gives 12 and Lot,0,2
// gives A1, while a start past the three characters or a zero length gives empty. Any other number
// of parts leaves the whole value.
TEST_F(TokenTest, ParameterAndFieldTokensCutTheirValues) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"Lot [#%Lot%#]", "Lot A12"},
        {"[#%Lot,1%#]", "12"},
        {"[#%Lot,0,2%#]", "A1"},
        {"[#%Lot,5%#]", ""},
        {"[#%Lot,1,0%#]", ""},
        {"[#%Lot,x,2%#]", "A1"}, // not a number counts as 0
        {"[#%Lot,1,2,3%#]", "A12"},
        {"[#%lot%#]", ""},  // names are case-sensitive
        {"[#%Lot %#]", ""}, // and not trimmed
        {"[#%Lot%#]-[#%Lot%#]", "A12-A12"},
        {"[#(field1)#]", "ABCDEFGH"},
        {"[#(Field1,2,3)#]", "CDE"},
        {"[#(field1,B,2)#]", "ABCDEF"},
        {"[#(field1,B,2,3)#]", "DEF"},
        {"[#(field1,B,7,3)#]", "A"},
        {"[#(field1,B,9)#]", ""},
        {"[#(field1,C,2,3)#]", "ABCDEFGH"}, // four parts without B
        {"[#(field1,1,2,3,4)#]", "ABCDEFGH"},
        {"[#(field2)#]", ""},               // a column without a value
        {"[#%Lot\r\n%#]", "[#%Lot\r\n%#]"}, // not closed on its line
        {"[#%%#] [#%Lot", "[#%%#] [#%Lot"},
        {"[#A01A#][#A10A#]ABC", "0110ABC"},
        {"[#T2T#][#$code$#]x", "x"}, // sources not in use yet
    };
    // Field tokens count from 1 and match the column name regardless of case: Field1,2,3 takes
    // three characters from the second, CDE. With B the cut runs from the end: B,2 drops the last
    // two giving ABCDEF, B,2,3 takes the three before those, DEF, and B,7,3 can only reach A.
    for (const auto& c : cases)
        EXPECT_EQ(Eval(QString::fromUtf8(c.text)), QString::fromUtf8(c.value)) << c.text;
}

// A name that is no column throws with that name in the message, whereas a real column without a
// current record yields an empty string rather than an error.
TEST_F(TokenTest, AFieldThatIsNoColumnFailsTheEvaluation) {
    try {
        Eval(QStringLiteral("[#(Weight)#]"));
        FAIL() << "no error";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("字段 [Weight] 不存在!"));
    }
    // Clear empties the table and SetRecNo(0) leaves no record current.
    Doc.DataTable.Clear();
    Doc.DataTable.SetRecNo(0);
    EXPECT_EQ(Eval(QStringLiteral("[#(field1)#]")), QString()); // no current record
}

// Each token kind is replaced in its own pass, and inserted values are not rescanned by the same
// or an earlier pass. Backslash-digit, $0 and & in a value come out unchanged, so values are not
// read as references to the matched text.
TEST_F(TokenTest, ValuesAreInsertedLiterallyAndScannedOnlyByLaterKinds) {
    Para(QStringLiteral("D"), QStringLiteral("[#@yyyy@#]"));
    Para(QStringLiteral("B"), QStringLiteral("a\\1b$0&"));
    Para(QStringLiteral("R"), QStringLiteral("[#%Lot%#]"));
    Para(QStringLiteral("C"), QStringLiteral("[#{65}#]"));
    EXPECT_EQ(Eval(QStringLiteral("[#%D%#]")), QStringLiteral("[#@yyyy@#]"));
    EXPECT_EQ(Eval(QStringLiteral("[#%B%#]")), QStringLiteral("a\\1b$0&"));
    // A parameter value is not scanned for parameters again...
    EXPECT_EQ(Eval(QStringLiteral("[#%R%#]")), QStringLiteral("[#%Lot%#]"));
    // ...and control characters come first of all.
    EXPECT_EQ(Eval(QStringLiteral("[#%C%#][#{66}#]")), QStringLiteral("[#{65}#]B"));
    // A field value holding a parameter token stays as it is: parameters
    // are replaced before fields.
    Doc.DataTable.SetText(0, TLabelDataTable::FieldIndex(u"field2"), QStringLiteral("[#%Lot%#]"));
    EXPECT_EQ(Eval(QStringLiteral("[#(field2)#][#%Lot%#]")), QStringLiteral("[#%Lot%#]A12"));
}

// The content is decimal, or hexadecimal after an upper-case 0X, with spaces after it ignored and
// lower-case digits allowed; a leading space, lower-case 0x, letters or a minus sign all give the
// character with code 0.
TEST_F(TokenTest, ControlCharacterTokensGiveTheirCharacter) {
    const struct {
        const char* content;
        char16_t code;
    } cases[] = {{"29", 29}, {"0X1D", 29}, {"0X 1d", 29}, {" 0X1D", 0},
                 {"abc", 0}, {"-5", 0},    {"0x1D", 0},   {"9", 9}};
    for (const auto& c : cases)
        EXPECT_EQ(Eval(QStringLiteral("[#{%1}#]").arg(QString::fromUtf8(c.content))), QString(QChar(c.code)))
            << c.content;
}

// Only tokens whose name equals the old one are rewritten, so AB stays; one or two cut arguments
// are kept, while the three-argument form, which evaluates as uncut, becomes the plain token.
TEST_F(TokenTest, RenamingAParameterRewritesItsTokensOnly) {
    EXPECT_EQ(
        TLabelContent::RenamePara(QStringLiteral("[#%A,1,2%#] [#%AB%#] [#%A%#] [#%A,1,2,3%#] [#%A,1%#]"),
                                  QStringLiteral("A"), QStringLiteral("X")),
        QStringLiteral("[#%X,1,2%#] [#%AB%#] [#%X%#] [#%X%#] [#%X,1%#]"));

    // RenameParaAll rewrites item text, save-item text and an expression's ParaA, but not its
    // ParaB; an empty line item stays empty. The parameter object is renamed first, so the
    // rewritten token still evaluates to A12.
    TLabelItem* text = Item(u"TLabelText", QStringLiteral("[#%Lot%#]"));
    TLabelItem* line = Item(u"TLabelLine", QString());
    auto save = std::make_unique<TLabelSaveItem>();
    save->Text = QStringLiteral("[#%Lot,1%#]");
    Doc.FSaveItems.push_back(std::move(save));
    TLabelExp* exp = Exp(QStringLiteral("E"), QString(), QStringLiteral("[#%Lot%#]"));
    exp->ParaB = QStringLiteral("[#%Lot%#]");
    Doc.FParas[0]->Name = QStringLiteral("Batch");
    Doc.RenameParaAll(QStringLiteral("Lot"), QStringLiteral("Batch"));
    EXPECT_EQ(text->Text(), QStringLiteral("[#%Batch%#]"));
    EXPECT_EQ(text->TextValue(), QStringLiteral("A12")); // re-evaluated through the item
    EXPECT_EQ(line->Text(), QString());
    EXPECT_EQ(Doc.FSaveItems[0]->Text, QStringLiteral("[#%Batch,1%#]"));
    EXPECT_EQ(exp->ParaA, QStringLiteral("[#%Batch%#]"));
    EXPECT_EQ(exp->ParaB, QStringLiteral("[#%Lot%#]"));
}

TEST_F(TokenTest, UsageQueriesLookAtItemsPrintRecordsAndFirstArguments) {
    EXPECT_FALSE(Doc.IsUsePara(QStringLiteral("Lot")));
    EXPECT_FALSE(Doc.IsUseData());
    Item(u"TLabelText", QStringLiteral("x [#%Lots%#] [#%Lo%#] [#%Lot,1%#]"));
    // A cut form uses the parameter as much as the plain token does: a
    // parameter it names must not look unused and be deleted.
    EXPECT_TRUE(Doc.IsUsePara(QStringLiteral("Lot")));
    // Names must match whole: Lots and Lo in the same text do not count as uses of L.
    EXPECT_FALSE(Doc.IsUsePara(QStringLiteral("L")));
    EXPECT_FALSE(Doc.IsUsePara(QStringLiteral("Batch")));
    Item(u"TLabelBar1D", QStringLiteral("[#%Lot%#][#(field3)#]"));
    EXPECT_TRUE(Doc.IsUsePara(QStringLiteral("Lot")));
    EXPECT_TRUE(Doc.IsUseData());
    EXPECT_FALSE(Doc.IsUseSqlData());

    Exp(QStringLiteral("E"), QString(), QString())->ParaB = QStringLiteral("[#&S1&#]");
    SN(QStringLiteral("S1"));
    EXPECT_FALSE(Doc.IsUseSNAny()); // a second argument is not looked at
    Doc.FExpItems[0]->ParaA = QStringLiteral("[#&S1&#]");
    EXPECT_TRUE(Doc.IsUseSN(QStringLiteral("S1")));
    EXPECT_TRUE(Doc.IsUseSNAny());

    // A save item counts as a print record: its T1 and $a$ tokens make the document use text and
    // SQL data, where the field token alone had left IsUseSqlData false.
    auto save = std::make_unique<TLabelSaveItem>();
    save->Text = QStringLiteral("[#T1T#][#$a$#]");
    Doc.FSaveItems.push_back(std::move(save));
    EXPECT_TRUE(Doc.IsUseTxtData());
    EXPECT_TRUE(Doc.IsUseSqlData());
}

// Each match takes the nearest closing that leaves a non-empty content on one line, and scanning
// resumes after that closing: the %#] after a is then plain text, b%c keeps its inner percent, and
// the token holding a newline is skipped.
TEST_F(TokenTest, ScannerTakesTheShortestContentAndMovesOn) {
    EXPECT_EQ(TTokenScanner::Contents(u"[#%a%#]%#] [#%b%c%#] [#%%#] [#%\n%#][#%d%#]", u'%', u'%'),
              QStringList({QStringLiteral("a"), QStringLiteral("b%c"), QStringLiteral("d")}));
    // An empty content is no content: the shortest one runs on to the next closing.
    EXPECT_EQ(TTokenScanner::Contents(u"[#%%#] [#%x%#]", u'%', u'%'),
              QStringList({QStringLiteral("%#] [#%x")}));
    // The quick checks need a non-empty name and a closing marker: [#<>#] and the unclosed [#A01
    // do not count.
    EXPECT_TRUE(TLabelContent::IsUseSysVarChar(u"[#<x>#]"));
    EXPECT_FALSE(TLabelContent::IsUseSysVarChar(u"[#<>#]"));
    EXPECT_FALSE(TLabelContent::IsUseAiChar(u"[#A01"));
}

// Nested names are added before the enclosing one, each name once, and a blank name is ignored.
TEST_F(TokenTest, ExpressionNamesAreCollectedInnermostFirstAndOnce) {
    QStringList names;
    TLabelContent::GetSonExps(QStringLiteral("[#?A[#?B?#]?#] [#?B?#] [#? ?#] [#?C?#]"), names);
    EXPECT_EQ(names, QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));

    // GetSonExpsFromExp reads the tokens in E1's text rather than its SonExps list, since E3 from
    // that list is not returned; GetSonExpsFromSon merges the SonExps lists of the given names,
    // keeping each name once.
    Exp(QStringLiteral("E1"), QString(), QStringLiteral("[#?E2?#]"))->SonExps = QStringLiteral("E2;E3");
    Exp(QStringLiteral("E2"), QString(), QString())->SonExps = QStringLiteral("E3;E4");
    QStringList sons;
    Doc.GetSonExpsFromExp(QStringLiteral("E1"), sons);
    EXPECT_EQ(sons, QStringList({QStringLiteral("E2")}));
    Doc.GetSonExpsFromSon(QStringList({QStringLiteral("E1"), QStringLiteral("E2")}), sons);
    EXPECT_EQ(sons, QStringList({QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")}));
}

// Self-reference, a two-name cycle, a name used twice and an unknown name must all return; an
// unknown expression vanishes, and a closing marker with no opening stays as text.
TEST_F(TokenTest, ExpressionExpansionAlwaysEnds) {
    Exp(QStringLiteral("Self"), QStringLiteral("JFCheckSum"), QStringLiteral("[#?Self?#]"));
    Exp(QStringLiteral("Ping"), QString(), QStringLiteral("[#?Pong?#]"));
    Exp(QStringLiteral("Pong"), QString(), QStringLiteral("[#?Ping?#]"));
    Exp(QStringLiteral("Twice"), QString(), QStringLiteral("[#?Twice?#][#?Twice?#]"));
    for (const char* text : {"[#?Self?#]", "[#?Ping?#]", "[#?Twice?#]x", "[#?Unknown?#]y", "?#] [#?"})
        Eval(QString::fromUtf8(text));
    EXPECT_EQ(Eval(QStringLiteral("[#?Unknown?#]y")), QStringLiteral("y"));
    EXPECT_EQ(Eval(QStringLiteral("a ?#] b")), QStringLiteral("a ?#] b"));
}

} // namespace
