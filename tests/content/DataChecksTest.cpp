/*
 * Tests the data-check rules of TLabelCheck one rule at a time, the row validation and naming in
 * TExpRules, and how a document runs its list of checks. DoCheck judges ParaA_Value as it stands.
 * CheckValues works on the values left by the last UpdateTextValue, so each document test sets
 * parameters, updates, then checks. A failing check writes its name followed by " Fail" into the
 * message, and a pass clears the message.
 */
#include "ContentTestSupport.h"

#include "content/ExpRules.h"

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// Each row gives a rule, its MinV and MaxV bounds as text, the value and the outcome. Check_Value
// compares strings by character codes, so "99" is above "100". Check_Mod10 also honours the length
// bounds: the 13-digit code passes with [13,13] but fails with a maximum of 12 or a minimum of 14.
TEST(DataCheckRulesTest, EachRulePassesOrFailsOnTheEvaluatedValue) {
    const struct {
        const char* action;
        const char* minV;
        const char* maxV;
        const char* value;
        bool passes;
    } cases[] = {
        {"Check_Length", "13", "13", "1234567890123", true},
        {"Check_Length", "13", "13", "123456789012", false},
        {"Check_Length", "13", "13", "12345678901234", false},
        {"Check_Length", "", "", "", true},
        {"Check_Length", "", "", "any length at all, however long it may be", true},
        {"Check_Length", "3", "", "ab", false},
        {"Check_Length", "", "x", "", true}, // a bound that is no number is 0
        {"Check_Length", "", "x", "a", false},
        {"Check_Length", " 2", "2", "𠀀", true}, // UTF-16 code units
        {"Check_Value", "100", "", "99", true},  // by character codes: 9 sorts after 1
        {"Check_Value", "", "9", "10", true},
        {"Check_Value", "", "9", "90", false},
        {"Check_Value", "B", "D", "B", true},
        {"Check_Value", "B", "D", "D", true},
        {"Check_Value", "B", "D", "Da", false},
        {"Check_Value", "a", "", "Z", false},
        {"Check_Value", "", "", "", true},
        {"Check_IsDigit", "", "", "12A4", false},
        {"Check_IsDigit", "", "", "", true},
        {"Check_IsDigit", "", "", "0123456789", true},
        {"Check_IsDigit", "", "", "١٢٣４５", true}, // Arabic-Indic and full-width digits
        {"Check_IsDigit", "", "", "12²", false},    // a superscript is no decimal digit
        {"Check_IsDigit", "", "", "-12", false},
        {"Check_IsLetter", "", "", "Label标签𠀀", true},
        {"Check_IsLetter", "", "", "", true},
        {"Check_IsLetter", "", "", "AB1", false},
        {"Check_IsLetter", "", "", "A B", false},
        {"Check_IsLetterOrDigit", "", "", "批号A12٣", true},
        {"Check_IsLetterOrDigit", "", "", "", true},
        {"Check_IsLetterOrDigit", "", "", "A-12", false},
        {"Check_Mod10", "", "", "123457", true},
        {"Check_Mod10", "", "", "123456", false},
        {"Check_Mod10", "", "", "7", false},
        {"Check_Mod10", "", "", "0", false},
        {"Check_Mod10", "", "", "00", true},
        {"Check_Mod10", "", "", "", false},
        {"Check_Mod10", "", "", "4006381333931", true},
        {"Check_Mod10", "13", "13", "4006381333931", true},
        {"Check_Mod10", "", "12", "4006381333931", false},
        {"Check_Mod10", "14", "", "4006381333931", false},
        {"check_length", "13", "13", "1", true}, // misspelled rules pass
        {"", "", "", "anything", true},
    };
    for (const auto& c : cases) {
        TLabelCheck check;
        check.Name = Q("Lot");
        check.CheckAction = Q(c.action);
        check.MinV = Q(c.minV);
        check.MaxV = Q(c.maxV);
        check.ParaA_Value = Q(c.value);
        // The message starts non-empty, so the second expectation proves that a pass clears it as
        // well as that a failure sets it.
        QString message = Q("left over");
        EXPECT_EQ(check.DoCheck(message), c.passes)
            << c.action << " [" << c.minV << "," << c.maxV << "] " << c.value;
        EXPECT_EQ(message, c.passes ? QString() : Q("Lot Fail"));
    }
}

TEST(DataCheckRulesTest, TheDialogRefusesBlankNamesAndArguments) {
    TLabelCheck check;
    // ParaA is set first so that only the name is at fault in the next two calls; a name of one
    // space counts as blank.
    check.ParaA = Q("[#%Lot%#]");
    EXPECT_EQ(TExpRules::CheckCheck(check), Q("名称不能为空"));
    check.Name = Q(" ");
    EXPECT_EQ(TExpRules::CheckCheck(check), Q("名称不能为空"));
    check.Name = Q("Lot");
    EXPECT_EQ(TExpRules::CheckCheck(check), QString());
    check.ParaA.clear();
    EXPECT_EQ(TExpRules::CheckCheck(check), Q("参数不能为空"));
    // NewCheckName takes the current count and numbers the new row one past it: 0 gives suffix 1
    // and 4 gives 5.
    EXPECT_EQ(TExpRules::NewCheckName(0), Q("数据校验1"));
    EXPECT_EQ(TExpRules::NewCheckName(4), Q("数据校验5"));
}

class DataChecksTest : public TContentTest {};

// Checks run in the order they were added. 12A45 has the right length but a letter, so only Digits
// fails. The misspelled Typo rule never fails.
TEST_F(DataChecksTest, TheFirstFailingCheckIsReported) {
    TLabelCheck* length = Check(Q("Length"), Q("Check_Length"), Q("[#%Code%#]"));
    length->MinV = Q("5");
    length->MaxV = Q("5");
    Check(Q("Digits"), Q("Check_IsDigit"), Q("[#%Code%#]"));
    Check(Q("Typo"), Q("Check_Lenght"), Q("[#%Code%#]"));
    Para(Q("Code"), Q("12A45"));
    Doc.UpdateTextValue();
    QString sErr = Q("left over");
    EXPECT_FALSE(Doc.CheckValues(sErr));
    EXPECT_EQ(sErr, Q("Digits Fail"));

    // 12A4 is both too short and not all digits; the earlier-added Length check is the one
    // reported.
    Doc.SetParaValue(Q("Code"), Q("12A4"));
    Doc.UpdateTextValue();
    EXPECT_FALSE(Doc.CheckValues(sErr));
    EXPECT_EQ(sErr, Q("Length Fail")); // both fail, the first one speaks

    // 12345 would pass every check, but the document still holds the evaluated value 12A4 until
    // UpdateTextValue runs.
    Doc.SetParaValue(Q("Code"), Q("12345"));
    // Checks test the values as last evaluated: nothing is evaluated inside.
    EXPECT_FALSE(Doc.CheckValues(sErr));
    Doc.UpdateTextValue();
    EXPECT_TRUE(Doc.CheckValues(sErr));
    EXPECT_EQ(sErr, QString());
}

// Chk is the Mod10 check character of 12345, which is 7, so the Mod10 check's argument becomes
// 123457 and passes. Suffix appends 9 and fails until its argument is changed to end in 7.
TEST_F(DataChecksTest, ACheckCanTestAnExpressionsResult) {
    Para(Q("Code"), Q("12345"));
    Exp(Q("Chk"), Q("CheckSum_Mod10"), Q("[#%Code%#]"));
    Check(Q("Mod10"), Q("Check_Mod10"), Q("[#%Code%#][#?Chk?#]"));
    TLabelCheck* suffix = Check(Q("Suffix"), Q("Check_Mod10"), Q("[#%Code%#]9"));
    Doc.UpdateTextValue();
    QString sErr;
    EXPECT_FALSE(Doc.CheckValues(sErr));
    EXPECT_EQ(sErr, Q("Suffix Fail"));
    // Changing an argument needs another UpdateTextValue before CheckValues sees the new value.
    suffix->ParaA = Q("[#%Code%#]7");
    Doc.UpdateTextValue();
    EXPECT_TRUE(Doc.CheckValues(sErr));
}

} // namespace
