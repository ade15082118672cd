/*
 * Decides whether a data check's last evaluated argument satisfies its rule, and stores and loads
 * the check as XML attributes. DoCheck turns Passes into a message. Passes picks the rule by the
 * exact CheckAction name. The length and Mod 10 rules share LengthWithinBounds, which reads its
 * bounds as integers.
 */
#include "content/LabelCheck.h"

#include "content/ExpFunctions.h"
#include "platform/NumberFormat.h"
#include "platform/XmlNode.h"

#include <algorithm>
#include <array>

namespace {

// A bound that is no number counts as 0.
int64_t BoundOf(const QString& text) {
    return TNumberFormat::ParseInteger(text).value_or(0);
}

// Whole characters, so that letters beyond the basic plane (rare Chinese
// characters among them) count; a lone surrogate is no letter or digit.
template <class TPredicate> bool AllOf(const QString& text, TPredicate&& pred) {
    // An empty value gives an empty list, so the digit and letter rules pass on an empty text.
    const QList<uint> codes = text.toUcs4();
    return std::all_of(codes.begin(), codes.end(), [&](uint c) { return pred(char32_t(c)); });
}

} // namespace

std::span<const TLabelCheck::TRuleInfo> TLabelCheck::Rules() {
    static constexpr std::array<TRuleInfo, 6> rules{{
        {u"Check_Length", u"长度是否合法", u"Length within the bounds"},
        {u"Check_Value", u"值是否合法", u"Value within the bounds"},
        {u"Check_IsDigit", u"是否全是数字", u"Digits only"},
        {u"Check_IsLetter", u"是否全是字母", u"Letters only"},
        {u"Check_IsLetterOrDigit", u"是否全是字母或数字", u"Letters and digits only"},
        {u"Check_Mod10", u"最后一位是不是Mod10校验位", u"Last digit is the Mod 10 check digit"},
    }};
    return rules;
}

bool TLabelCheck::DoCheck(QString& message) const {
    if (Passes()) {
        message.clear();
        return true;
    }
    // The message is replaced, not appended to, so CheckValues reports only this check.
    message = Name + QStringLiteral(" Fail");
    return false;
}

bool TLabelCheck::LengthWithinBounds() const {
    // Length counts UTF-16 units, so a character beyond the basic plane counts as two here.
    const qsizetype length = ParaA_Value.size();
    // Each bound is only parsed when present. With MinV "3" and MaxV empty, "ab" fails and "abc"
    // passes.
    return (MinV.isEmpty() || length >= BoundOf(MinV)) && (MaxV.isEmpty() || length <= BoundOf(MaxV));
}

bool TLabelCheck::Passes() const {
    const QString& value = ParaA_Value;
    if (CheckAction == u"Check_Length")
        return LengthWithinBounds();
    if (CheckAction == u"Check_Value")
        // By UTF-16 code units, not as numbers: "10" sorts before "9".
        return (MinV.isEmpty() || value >= MinV) && (MaxV.isEmpty() || value <= MaxV);
    if (CheckAction == u"Check_IsDigit")
        return AllOf(value, [](char32_t c) { return QChar::isDigit(c); });
    if (CheckAction == u"Check_IsLetter")
        return AllOf(value, [](char32_t c) { return QChar::isLetter(c); });
    if (CheckAction == u"Check_IsLetterOrDigit")
        return AllOf(value, [](char32_t c) { return QChar::isLetter(c) || QChar::isDigit(c); });
    if (CheckAction == u"Check_Mod10")
        return value.size() >= 2 && LengthWithinBounds() &&
               TExpFunctions::CheckSum_Mod10(value.chopped(1)) == value.right(1);
    return true;
}

void TLabelCheck::Save2Node(TXmlNode* node) const {
    node->WriteString(u"Name", Name);
    node->WriteString(u"CheckAction", CheckAction);
    node->WriteString(u"ParaA", ParaA);
    node->WriteString(u"MinV", MinV);
    node->WriteString(u"MaxV", MaxV);
    // The cached argument is saved too, so a loaded check holds its last value until
    // UpdateCheckValues runs.
    node->WriteString(u"ParaA_Value", ParaA_Value);
}

void TLabelCheck::Load4Node(const TXmlNode* node) {
    Name = node->ReadString(u"Name");
    CheckAction = node->ReadString(u"CheckAction");
    ParaA = node->ReadString(u"ParaA");
    MinV = node->ReadString(u"MinV");
    MaxV = node->ReadString(u"MaxV");
    ParaA_Value = node->ReadString(u"ParaA_Value");
}
