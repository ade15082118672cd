/*
 * Tests the functions of TExpFunctions directly, then expressions inside a document. It covers how
 * [#?name?#] tokens evaluate an expression's arguments, store the results and insert its value;
 * how self-reference and cycles end; and how TExpRules validates a row before saving and names new
 * rows. Each TLabelExp keeps its argument texts in ParaA to ParaC, their evaluated values in
 * ParaA_Value to ParaC_Value, and the function's result in Value. Evaluation writes those fields,
 * so the tests read them after Eval or UpdateExpValues.
 */
#include "ContentTestSupport.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "content/ExpFunctions.h"
#include "content/ExpRules.h"
#include "platform/HomeFolder.h"

#include <QFile>
#include <QSet>
#include <random>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

TEST(ExpFunctionsTest, CheckCharactersFollowTheirWeights) {
    const struct {
        const char* action;
        const char* argument;
        const char* result;
    } cases[] = {
        {"CheckSum_Mod10", "12345", "7"}, // weighted sum 33
        {"CheckSum_Mod10", "", "0"},
        {"CheckSum_Mod10", "400638133393", "1"},   // EAN-13 4006381333931
        {"CheckSum_Mod10", "4A0B0638133393", "1"}, // other characters count as 0
        {"CheckSum_Mod10", "１２３４５", "7"},     // decimal digits of any script
        {"CheckSum_Mod34", "", "0"},
        {"CheckSum_Mod34", "A", "4"},   // 10 x 3 = 30
        {"CheckSum_Mod34", "10", "Z"},  // 0 x 3 + 1 x 1 = 1, position 33
        {"CheckSum_Mod34", "Y", "6"},   // 32 x 3 = 96 = 2 x 34 + 28
        {"CheckSum_Mod34", "H2J", "V"}, // 18 x 3 + 2 + 17 x 3 = 107 = 3 x 34 + 5, position 29
        {"CheckSum_Mod34", "12O4", "error"},
        {"CheckSum_Mod34", "12I4", "error"},
        {"CheckSum_Mod34", "ab", "error"},
        {"JFCheckSum", "", "0"},
        {"JFCheckSum", "ABCDEFGHIJ", "10"},
        {"JFCheckSum", "12345678901234567", "17"},
        {"JFCheckSum", "000000000000000000", "A"},
        {"JFCheckSum", "ABCDEFGHIJKLMNOPQR", "A"},    // no digit at all
        {"JFCheckSum", "100000000000000000", "C"},    // N 1: (1 + 12) div 18 = 0
        {"JFCheckSum", "900000000000000000", "D"},    // N 1: (9 + 12) div 18 = 1
        {"JFCheckSum", "990000000000000000", "G"},    // N 2: (18 + 6) div 18 = 1
        {"JFCheckSum", "123000000000000000", "I"},    // N 3: 6 div 18 = 0
        {"JFCheckSum", "999999900000000000", "W"},    // N 7: (63 - 6) div 18 = 3
        {"JFCheckSum", "1111111X0000000000", "T"},    // N 7: 1 div 18 = 0
        {"JFCheckSum", "999999999999990000", "S"},    // N 14: (126 - 12) div 18 = 6
        {"JFCheckSum", "111111111111111111", "X"},    // N 18: 0 div 18 = 0
        {"JFCheckSum", "999999999999999999", "F"},    // N 18: (162 - 18) div 18 = 8
        {"JFCheckSum", "100000000000000000999", "C"}, // only the first 18 count
        {"NoSuchFunction", "12345", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExpFunctions::Calculate(QString::fromUtf8(c.action), Q(c.argument)), Q(c.result))
            << c.action << " " << c.argument;
}

// The error text has the fixed form xxxxxxx:ErrN. Err1 covers texts under 8 characters, Err2 wrong
// last two characters (case counts), Err3 a digit 0 or a letter in the third place from the end,
// and Err4 a character outside the alphabet.
TEST(ExpFunctionsTest, UnscramblingRefusesWhatScramblingCannotHaveMade) {
    const struct {
        const char* argument;
        const char* result;
    } cases[] = {
        {"", "xxxxxxx:Err1"},         {"abcd5KV", "xxxxxxx:Err1"},  {"abcde5KX", "xxxxxxx:Err2"},
        {"abcde5kv", "xxxxxxx:Err2"}, {"abcde0KV", "xxxxxxx:Err3"}, {"abcdeAKV", "xxxxxxx:Err3"},
        {"ab#de5KV", "xxxxxxx:Err4"}, {"ab de5KV", "xxxxxxx:Err4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExpFunctions::JFDecode(Q(c.argument)), Q(c.result)) << c.argument;
    // Scrambling accepts only the alphabet; a content token can therefore
    // never come out of either direction.
    EXPECT_EQ(TExpFunctions::JFEncode(Q("[#?E?#]")), Q("xxxxxxx:Err4"));
    EXPECT_EQ(TExpFunctions::JFEncode(Q("批号")), Q("xxxxxxx:Err4"));
}

TEST(ExpFunctionsTest, ShortTextsScrambleIntoWhatUnscramblingAccepts) {
    // Even the empty text encodes to at least 8 characters, the shortest length that JFDecode
    // accepts.
    for (const char* text : {"", "a", "0", "Zz", "000", "(:)", "abcd"}) {
        const QString encoded = TExpFunctions::JFEncode(Q(text));
        EXPECT_GE(encoded.size(), 8) << text;
        EXPECT_EQ(TExpFunctions::JFDecode(encoded), Q(text)) << text << " -> " << encoded.toStdString();
    }
}

TEST(ExpFunctionsTest, UnscramblingUndoesScramblingOfEveryText) {
    const QStringView alphabet = TExpFunctions::CipherAlphabet;
    // A fixed seed makes the 5000 random texts the same on every run, so a failure can be
    // replayed.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    QSet<QChar> keys;
    for (int round = 0; round < 5000; ++round) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        // The texts are drawn from CipherAlphabet alone, since JFEncode answers Err4 for any other
        // character.
        const QString encoded = TExpFunctions::JFEncode(text);
        ASSERT_EQ(TExpFunctions::JFDecode(encoded), text)
            << text.toStdString() << " -> " << encoded.toStdString();
        ASSERT_EQ(encoded, TExpFunctions::JFEncode(text)); // the key follows from the text
        ASSERT_TRUE(encoded.endsWith(TExpFunctions::CipherMarker));
        for (QChar c : encoded)
            ASSERT_TRUE(alphabet.contains(c)) << encoded.toStdString();
        if (!text.isEmpty()) {
            ASSERT_NE(encoded[0], text[0]) << text.toStdString(); // the text does not show through
        }
        // The third character from the end is the key position, the one that JFDecode rejects with
        // Err3 when it holds 0 or a letter.
        keys.insert(encoded[encoded.size() - 3]);
    }
    EXPECT_EQ(keys.size(), 9); // every key from 1 to 9 comes up
}

class ExpressionsTest : public TContentTest {};

// [#%Code,1,2%#] inserts two characters of Code starting at index 1, so ParaB becomes B23. ParaC
// is evaluated too even though the function does not use it, and Chk's own token inside it stays
// text.
TEST_F(ExpressionsTest, TokensInsertTheValueOfTheirArguments) {
    Para(Q("Code"), Q("12345"));
    TLabelExp* check = Exp(Q("Chk"), Q("CheckSum_Mod10"), Q("[#%Code%#]"));
    check->ParaB = Q("B[#%Code,1,2%#]");
    check->ParaC = Q("[#?Chk?#]");
    EXPECT_EQ(Eval(Q("[#%Code%#][#?Chk?#]")), Q("123457"));
    EXPECT_EQ(check->ParaA_Value, Q("12345"));
    EXPECT_EQ(check->ParaB_Value, Q("B23"));
    EXPECT_EQ(check->ParaC_Value, Q("[#?Chk?#]")); // its own token stays text
    EXPECT_EQ(check->Value, Q("7"));

    // A misspelled function clears the last value.
    TLabelExp* typo = Exp(Q("Typo"), Q("checksum_mod10"), Q("12345"));
    // Function names are case-sensitive, so checksum_mod10 is unknown. Value is then cleared,
    // while ParaA_Value is still evaluated.
    typo->Value = Q("stale");
    EXPECT_EQ(Eval(Q("<[#?Typo?#]>")), Q("<>"));
    EXPECT_EQ(typo->Value, QString());
    EXPECT_EQ(typo->ParaA_Value, Q("12345"));
}

// Names match exactly: E2 is absent, e1 differs in case and "E1 " has a trailing space. Each
// therefore gives empty text, and E1's stored fields keep "old", showing that a miss evaluates
// nothing.
TEST_F(ExpressionsTest, AnUnknownNameGivesNothingAndChangesNothing) {
    TLabelExp* exp = Exp(Q("E1"), Q("CheckSum_Mod10"), Q("12345"));
    exp->ParaA_Value = Q("old");
    exp->Value = Q("old");
    EXPECT_EQ(Eval(Q("a[#?E2?#]b[#?e1?#]c")), Q("abc"));
    EXPECT_EQ(Doc.GetExpValue(Q("E1 "), false), QString());
    EXPECT_EQ(exp->ParaA_Value, Q("old"));
    EXPECT_EQ(exp->Value, Q("old"));
    // The first of two with the same name answers.
    Exp(Q("E1"), Q("JFCheckSum"), Q("12345"));
    EXPECT_EQ(Doc.GetExpValue(Q("E1"), false), Q("7"));
}

TEST_F(ExpressionsTest, TheGS1FlagReachesTheArguments) {
    // With the GS1 flag the FNC1 token yields characters outside the Mod34 alphabet, so the check
    // gives error; without the flag it gives 0.
    Exp(Q("M"), Q("CheckSum_Mod34"), Q("[#<FUC1>#]"));
    EXPECT_EQ(Eval(Q("[#?M?#]"), true), Q("error")); // "&1;" is outside the alphabet
    EXPECT_EQ(Eval(Q("[#?M?#]"), false), Q("0"));
    Eval(Q("[#?M?#]"), true);
    Doc.UpdateExpValues(); // always without the flag
    // Value keeps only the latest evaluation, so the flagless update replaces the error left by
    // the GS1 run.
    EXPECT_EQ(Doc.FExpItems[0]->Value, Q("0"));
}

// Both expressions named E are evaluated. The first takes Mod10 of 12349: 9×3 + 4 + 3×3 + 2 + 1×3
// = 45, check 5. The twin's argument 99 is 2 characters long. U's token takes the first E, so U
// encodes 5. The self- and mutually-referencing rows must not stop the update from finishing.
TEST_F(ExpressionsTest, UpdatingEvaluatesEveryMemberNamesakesIncluded) {
    Para(Q("P"), Q("9"));
    TLabelExp* first = Exp(Q("E"), Q("CheckSum_Mod10"), Q("1234[#%P%#]"));
    TLabelExp* twin = Exp(Q("E"), Q("JFCheckSum"), Q("[#%P%#][#%P%#]"));
    TLabelExp* user = Exp(Q("U"), Q("JFEncode"), Q("[#?E?#]"));
    Exp(Q("S"), Q("JFCheckSum"), Q("[#?S?#]")); // ends, as everywhere
    Exp(Q("Ping"), Q("JFEncode"), Q("[#?Pong?#]"));
    Exp(Q("Pong"), Q("JFEncode"), Q("[#?Ping?#]"));
    Doc.UpdateExpValues();
    EXPECT_EQ(first->Value, Q("5"));
    EXPECT_EQ(twin->Value, Q("2"));
    EXPECT_EQ(user->ParaA_Value, Q("5"));
    EXPECT_EQ(TExpFunctions::JFDecode(user->Value), Q("5"));
}

TEST_F(ExpressionsTest, ScrambledCodesRoundTripThroughTokens) {
    // The hyphen and slash must lie in the cipher alphabet, since a round trip through JFEncode
    // and JFDecode is expected.
    Para(Q("Code"), Q("LOT-2024/07"));
    Exp(Q("Enc"), Q("JFEncode"), Q("[#%Code%#]"));
    Exp(Q("Dec"), Q("JFDecode"), Q("[#?Enc?#]"));
    const QString encoded = Eval(Q("[#?Enc?#]"));
    EXPECT_NE(encoded, Q("LOT-2024/07"));
    // Enc is evaluated twice in one text and gives the same scrambled value both times, because
    // the key follows from the text.
    EXPECT_EQ(Eval(Q("[#?Dec?#] [#?Enc?#]")), Q("LOT-2024/07 ") + encoded);
}

TEST_F(ExpressionsTest, NestedTokensResolveInnermostFirst) {
    // The inner [#?B?#] resolves first to 3, which forms the name A3, and Mod10 of 12345 is 7. The
    // plain [#?A?#] is Mod34 of A, which is 4.
    Exp(Q("B"), Q("JFCheckSum"), Q("xyz"));        // 3
    Exp(Q("A"), Q("CheckSum_Mod34"), Q("A"));      // 4, not wanted
    Exp(Q("A3"), Q("CheckSum_Mod10"), Q("12345")); // 7
    EXPECT_EQ(Eval(Q("[#?A[#?B?#]?#]|[#?A?#]")), Q("7|4"));
    // Expression tokens inside inserted values are expanded too.
    Para(Q("P"), Q("[#?A3?#]"));
    EXPECT_EQ(Eval(Q("[#%P%#]")), Q("7"));
}

TEST_F(ExpressionsTest, ExpansionThatLeadsBackToItselfEndsAndLeavesText) {
    // A token for the expression being computed stays text, so Self's argument is the 10-character
    // token itself and JFCheckSum gives its length, 10.
    TLabelExp* self = Exp(Q("Self"), Q("JFCheckSum"), Q("[#?Self?#]"));
    EXPECT_EQ(Eval(Q("[#?Self?#]")), Q("10"));
    EXPECT_EQ(self->ParaA_Value, Q("[#?Self?#]"));

    Exp(Q("Ping"), Q("JFCheckSum"), Q("[#?Pong?#]"));
    TLabelExp* pong = Exp(Q("Pong"), Q("JFCheckSum"), Q("[#?Ping?#]"));
    EXPECT_EQ(Eval(Q("[#?Ping?#]")), Q("2")); // Pong sees "[#?Ping?#]", 10 characters
    EXPECT_EQ(pong->ParaA_Value, Q("[#?Ping?#]"));

    // Back to itself through a parameter, which no dependency list sees.
    Para(Q("P"), Q("[#?Echo?#]"));
    // Evaluating P reaches Echo, whose argument reads P again; the Echo token inside it stays
    // text, 10 characters long.
    Exp(Q("Echo"), Q("JFCheckSum"), Q("[#%P%#]"));
    EXPECT_EQ(Eval(Q("[#%P%#]")), Q("10"));

    // A token formed at run time from a value naming the expression being
    // computed: D gives "xxxxxxx:Err1", the name of the expression whose
    // argument holds the token.
    Exp(Q("D"), Q("JFDecode"), QString());
    TLabelExp* loop = Exp(Q("xxxxxxx:Err1"), Q("JFDecode"), Q("[#?[#?D?#]?#]"));
    // The argument keeps the formed token as text. Decoding that 18-character text fails with
    // Err2, since it does not end in the marker.
    EXPECT_EQ(Eval(Q("[#?xxxxxxx:Err1?#]")), Q("xxxxxxx:Err2"));
    EXPECT_EQ(loop->ParaA_Value, Q("[#?xxxxxxx:Err1?#]"));
    EXPECT_EQ(Eval(Q("[#?[#?D?#]?#]")), Q("xxxxxxx:Err2"));
}

// CheckExp returns the stored SonExps of every expression named in the arguments, then the
// directly named ones, without duplicates. That gives X;Y from E1, Z from E2, then E1, E2 and W.
TEST_F(ExpressionsTest, SavingComputesTheDependenciesAndRefusesCycles) {
    Exp(Q("E1"), QString(), QString())->SonExps = Q("X;Y");
    Exp(Q("E2"), QString(), Q("[#?E3?#]"))->SonExps = Q("Y;Z");
    TLabelExp row;
    row.Name = Q("E9");
    row.ParaA = Q("[#?E1?#][#?E2?#]");
    row.ParaB = Q("[#?E1?#][#?W?#]");
    TExpRules::TExpSave save = TExpRules::CheckExp(Doc, row);
    EXPECT_TRUE(save.Ok());
    EXPECT_EQ(save.SonExps, Q("X;Y;Z;E1;E2;W"));

    // With no tokens in any argument the list is empty and the row is still accepted.
    row.ParaA.clear();
    row.ParaB.clear();
    save = TExpRules::CheckExp(Doc, row);
    EXPECT_TRUE(save.Ok());
    EXPECT_EQ(save.SonExps, QString());

    // A row is refused when its trimmed name is blank or appears in its own computed list: Z sits
    // in E2's stored list, and E9 names itself in ParaA or ParaC.
    const struct {
        const char* name;
        const char* paraA;
        const char* paraC;
        const char* error;
    } refused[] = {
        {"", "12345", "", "名称不能为空"},
        {"  ", "12345", "", "名称不能为空"},
        {"Z", "[#?E2?#]", "", "不能回环引用"}, // through E2's stored list
        {"E9", "", "[#?E9?#]", "不能回环引用"},
        {" E9 ", "[#?E9?#]", "", "不能回环引用"}, // the name is trimmed
    };
    for (const auto& c : refused) {
        row.Name = Q(c.name);
        row.ParaA = Q(c.paraA);
        row.ParaC = Q(c.paraC);
        EXPECT_EQ(TExpRules::CheckExp(Doc, row).Error, Q(c.error)) << c.name << " " << c.paraA;
    }
}

TEST_F(ExpressionsTest, SavingAnExpressionThatClosesACycleIsRefused) {
    // E2 already lists E1, so saving E1 with a token for E2 would close the loop.
    Exp(Q("E2"), QString(), Q("[#?E1?#]"))->SonExps = Q("E1");
    TLabelExp* e1 = Exp(Q("E1"), Q("JFCheckSum"), Q("[#?E2?#]"));
    EXPECT_EQ(TExpRules::CheckExp(Doc, *e1).Error, Q("不能回环引用"));
    // With two rows, the next name carries suffix 3; a second argument replaces the default
    // prefix.
    EXPECT_EQ(TExpRules::NewExpName(qsizetype(Doc.FExpItems.size())), Q("表达式3"));
    EXPECT_EQ(TExpRules::NewExpName(0, Q("Expression")), Q("Expression1"));
}

// New rows are named after their list dialog's title in the UI language; a
// language file without that title keeps the built-in one.
TEST_F(ExpressionsTest, NewNamesFollowTheListTitlesOfTheLanguageFile) {
    // The language file is written under the per-test temporary home that TestMain sets up, so it
    // is gone before the next test starts.
    const TKelvoraApp app(QLocale(QLocale::Chinese, QLocale::China));
    const QString file = THomeFolder::FilePath(QStringLiteral("lang.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language>"
              "<FmLabelExpList><Caption>Expression</Caption></FmLabelExpList></Language>");
    out.close();
    ASSERT_TRUE(TKelvoraApp::GLang()->LoadFile(file));
    EXPECT_EQ(TExpRules::NewExpName(1), Q("Expression2"));
    EXPECT_EQ(TExpRules::NewCheckName(1), Q("数据校验2"));
}

} // namespace
