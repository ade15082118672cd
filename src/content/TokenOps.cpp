// Token substitution: the order of the kinds, the cut forms of parameter and
// field tokens, the expression step, the usage queries and renaming.
#include "content/LabelContent.h"

#include "content/LabelCheck.h"
#include "content/LabelExp.h"
#include "content/LabelSN.h"
#include "content/TokenScanner.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace {

// Expression expansion is bounded: a self-referencing or cyclic expression
// stops the expansion and leaves its token as text.
constexpr int MaxExpReplacements = 1000;
// Depth is the number of expressions being evaluated at once, one inside the other through
// GetExpValue.
constexpr int MaxExpDepth = 32;
// Replacing stops once expansions have grown the working text beyond 2^20 characters; the
// remaining tokens stay as text.
constexpr qsizetype MaxExpTextLength = 1 << 20;
// Expressions evaluated for one text, nested ones included: a chain of
// expressions that each use the next one twice would otherwise double the
// work at every level.
constexpr int MaxExpEvaluations = 10000;

// An unreadable count becomes 0, which the cut forms take as position 0 or as an empty length.
int CountOf(QStringView text) {
    return TNumberFormat::ParseInt32(text).value_or(0);
}

// Name, Name,pos and Name,pos,len; more parts give the whole value.
QString CutFromFront(const QString& value, const QStringList& parts) {
    // Name,pos keeps everything from index pos on: "ABCDEF" with pos 2 gives "CDEF". A negative
    // position counts as 0.
    if (parts.size() == 2) {
        const int pos = std::max(CountOf(parts[1]), 0);
        return value.mid(pos);
    }
    if (parts.size() == 3) {
        const int pos = std::max(CountOf(parts[1]), 0);
        const int len = CountOf(parts[2]);
        // Name,pos,len: "ABCDEF",1,3 gives "BCD"; a length of 0 or less gives the empty text.
        return len <= 0 ? QString() : value.mid(pos, len);
    }
    return value;
}

// Field,B,pos and Field,B,pos,len count from the end of the value.
QString CutField(const QString& value, const QStringList& parts) {
    // The back form needs "B" as the second part and at least three parts. Without it, up to three
    // parts cut from the front and more give the whole value.
    const bool fromBack = parts.size() >= 3 && parts[1] == u"B";
    if (!fromBack)
        return parts.size() <= 3 ? CutFromFront(value, parts) : value;
    const qsizetype pos = std::max(CountOf(parts[2]), 0);
    // end is where the kept part stops, pos characters before the end of the value: "ABCDEF",B,2
    // keeps "ABCD".
    const qsizetype end = value.size() - pos;
    if (parts.size() == 3)
        return end <= 0 ? QString() : value.left(end);
    if (parts.size() == 4) {
        const qsizetype len = CountOf(parts[3]);
        if (len <= 0 || end <= 0)
            return QString();
        // The len characters before end are taken, clipped at the start: "ABCDEF",B,1,3 gives end
        // 5, start 2, "CDE"; len 9 gives start 0, "ABCDE".
        const qsizetype start = std::max<qsizetype>(end - len, 0);
        return value.mid(start, end - start);
    }
    return value;
}

// The code of a control-character token: "0X" and hexadecimal digits (spaces
// dropped), otherwise a decimal integer; anything unreadable or negative is 0.
char32_t ControlCharCode(const QString& content) {
    // Only an upper-case "0X" prefix selects hexadecimal here; a token of "0X" alone leaves no
    // digits, fails to convert and gives 0.
    if (content.startsWith(u"0X")) {
        QString hex = content;
        hex.remove(u' ');
        hex = hex.toUpper().mid(2);
        bool ok = false;
        const qulonglong v = hex.toULongLong(&ok, 16);
        // "0X 41" loses its space and reads 0x41. Values above 0x10FFFF, the last Unicode code
        // point, give 0.
        return ok && v <= 0x10FFFF ? char32_t(v) : 0;
    }
    const int64_t v = TNumberFormat::ParseInteger(content).value_or(0);
    // Zero and negative decimal codes give 0, like unreadable ones.
    return v > 0 && v <= 0x10FFFF ? char32_t(v) : 0;
}

QString CharOfCode(char32_t code) {
    // A surrogate code becomes the single UTF-16 unit of that value instead of going through the
    // UCS-4 conversion.
    if (code >= 0xD800 && code <= 0xDFFF)
        return QString(QChar(char16_t(code)));
    return QString::fromUcs4(&code, 1);
}

} // namespace

QString TLabelContent::GetTextValue(const QString& sTxt, bool IsGS1) {
    // A text without "[#" is returned as it is, with no scan at all.
    if (!sTxt.contains(u"[#"))
        return sTxt;
    QString w = sTxt;
    // Whether a kind runs is decided on the original text, while the replacement works on w. A
    // token that only appears through an earlier kind's value is therefore replaced only if the
    // original also held a token of that kind.
    if (IsUseControlChar(sTxt))
        w = ReplaceControlChar(w);
    if (IsUseDateChar(sTxt))
        w = ReplaceDateChar(w);
    if (IsUseParaChar(sTxt))
        w = ReplaceParaChar(w);
    if (IsUseSNChar(sTxt))
        w = ReplaceSNChar(w);
    if (IsUseTableFieldChar(sTxt))
        w = ReplaceTableFieldChar(w);
    if (IsUseSqlFieldChar(sTxt))
        w = ReplaceSqlFieldChar(w);
    if (IsUseSysVarChar(sTxt))
        w = ReplaceSysVarChar(w, IsGS1);
    if (IsUseTxtFieldChar(sTxt))
        w = ReplaceTxtFieldChar(w);
    if (IsUseAiChar(sTxt))
        w = ReplaceAiChar(w);
    // Expressions always run, last, on text whose other kinds are already replaced.
    return ReplaceExpChar(w, IsGS1);
}

QString TLabelContent::ReplaceControlChar(const QString& sTxt) {
    return TTokenScanner::ReplaceAll(
        sTxt, u'{', u'}', [](const QString& content) { return CharOfCode(ControlCharCode(content)); });
}

QString TLabelContent::ReplaceDateChar(const QString& sTxt) {
    return TTokenScanner::ReplaceAll(sTxt, u'@', u'@',
                                     [](const QString& code) { return GetDateCodeValue(code); });
}

QString TLabelContent::ReplaceParaChar(const QString& sTxt) {
    return TTokenScanner::ReplaceAll(sTxt, u'%', u'%', [this](const QString& content) {
        const QStringList parts = content.split(u',');
        // split always gives at least one part, so parts[0] exists even for an empty token.
        return CutFromFront(GetParaValue(parts[0]), parts);
    });
}

QString TLabelContent::ReplaceSNChar(const QString& sTxt) {
    return TTokenScanner::ReplaceAll(sTxt, u'&', u'&',
                                     [this](const QString& name) { return GetSNValue(name); });
}

QString TLabelContent::ReplaceTableFieldChar(const QString& sTxt) {
    return TTokenScanner::ReplaceAll(sTxt, u'(', u')', [this](const QString& content) {
        const QStringList parts = content.split(u',');
        return CutField(GetFieldValue(parts[0]), parts);
    });
}

QString TLabelContent::ReplaceSqlFieldChar(const QString& sTxt) {
    return TTokenScanner::ReplaceAll(sTxt, u'$', u'$',
                                     [this](const QString& field) { return GetSqlFieldValue(field); });
}

QString TLabelContent::ReplaceSysVarChar(const QString& sTxt, bool IsGS1) {
    return TTokenScanner::ReplaceAll(sTxt, u'<', u'>',
                                     [&](const QString& name) { return GetSysVarValue(name, IsGS1); });
}

QString TLabelContent::ReplaceTxtFieldChar(const QString& sTxt) {
    // The content is read as a column index; an unreadable one becomes 0.
    return TTokenScanner::ReplaceAll(
        sTxt, u'T', u'T', [this](const QString& index) { return GetTxtDataFieldValue(CountOf(index)); });
}

QString TLabelContent::ReplaceAiChar(const QString& sTxt) {
    // Only the markers go: an AI token is replaced by the text between them.
    return TTokenScanner::ReplaceAll(sTxt, u'A', u'A', [](const QString& ai) { return ai; });
}

QString TLabelContent::ReplaceExpChar(const QString& sTxt, bool IsGS1) {
    // The budget is refilled only by the outermost call, when no expression is being evaluated.
    // Nested calls made through GetExpValue share what is left of it.
    if (FExpEvaluating.isEmpty())
        FExpBudget = MaxExpEvaluations;
    QString w = sTxt;
    for (int replacements = 0; replacements < MaxExpReplacements && w.size() <= MaxExpTextLength;
         ++replacements) {
        // The first closing marker and the last opening marker before it enclose a token with no
        // expression inside, so nesting resolves from the inside out. In "[#?a[#?b?#]?#]" b is
        // replaced first, then a.
        const qsizetype close = w.indexOf(u"?#]");
        if (close < 0)
            break;
        const qsizetype open = w.lastIndexOf(u"[#?", close);
        if (open < 0)
            break;
        const QString name = w.mid(open + 3, close - open - 3);
        // An expression met again while its own value is being computed
        // would expand forever: its token stays as text.
        if (FExpEvaluating.size() >= MaxExpDepth || FExpEvaluating.contains(name) || FExpBudget <= 0)
            break;
        --FExpBudget;
        FExpEvaluating.append(name);
        QString value;
        try {
            value = GetExpValue(name, IsGS1);
        } catch (...) {
            // The name is taken off before the exception passes on, so the list of expressions
            // being evaluated stays right for the callers.
            FExpEvaluating.removeLast();
            throw;
        }
        FExpEvaluating.removeLast();
        // The search starts again from the beginning, so a value that itself holds expression
        // tokens is expanded too, within the limits.
        w.replace(open, close + 3 - open, value);
    }
    return w;
}

bool TLabelContent::IsUseControlChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'{', u'}');
}
bool TLabelContent::IsUseDateChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'@', u'@');
}
bool TLabelContent::IsUseParaChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'%', u'%');
}
bool TLabelContent::IsUseSNChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'&', u'&');
}
bool TLabelContent::IsUseTableFieldChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'(', u')');
}
bool TLabelContent::IsUseSqlFieldChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'$', u'$');
}
bool TLabelContent::IsUseSysVarChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'<', u'>');
}
bool TLabelContent::IsUseTxtFieldChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'T', u'T');
}
bool TLabelContent::IsUseAiChar(QStringView sTxt) {
    return TTokenScanner::Contains(sTxt, u'A', u'A');
}

bool TLabelContent::IsUseData() const {
    return AnyContentText([](const QString& text) { return IsUseTableFieldChar(text); });
}

bool TLabelContent::IsUseSqlData() const {
    return AnyContentText([](const QString& text) { return IsUseSqlFieldChar(text); });
}

bool TLabelContent::IsUseTxtData() const {
    return AnyContentText([](const QString& text) { return IsUseTxtFieldChar(text); });
}

namespace {
// Whether a text holds a parameter token naming name, whole or in a cut
// form ("[#%Lot,0,2%#]": the name, then where the cut starts and how long).
bool UsesPara(const QString& text, QChar marker, const QString& name) {
    // A plain substring test skips the token scan for texts that cannot hold the name.
    if (!text.contains(name))
        return false;
    for (const QString& content : TTokenScanner::Contents(text, marker, marker)) {
        const qsizetype comma = content.indexOf(u',');
        // Only the part before the first comma is compared, so "Lot" matches neither "Lot2" nor
        // "Lot2,0,2".
        if (QStringView(content).left(comma < 0 ? content.size() : comma) == name)
            return true;
    }
    return false;
}
} // namespace

bool TLabelContent::IsUsePara(const QString& ParaName) const {
    return AnyContentText([&](const QString& text) { return UsesPara(text, u'%', ParaName); });
}

bool TLabelContent::IsUseSN(const QString& SNName) const {
    // Only the whole token counts, because serial-number tokens have no cut form.
    const QString token = TTokenScanner::MakeToken(u'&', SNName, u'&');
    return AnyContentText([&](const QString& text) { return text.contains(token); });
}

bool TLabelContent::IsUseSNAny() const {
    return std::any_of(FSNs.begin(), FSNs.end(), [this](const auto& sn) { return IsUseSN(sn->Name); });
}

QString TLabelContent::RenamePara(const QString& sTxt, const QString& sOldName, const QString& sNewName) {
    QString w = sTxt;
    for (const QString& content : TTokenScanner::Contents(sTxt, u'%', u'%')) {
        const qsizetype comma = content.indexOf(u',');
        if ((comma < 0 ? content : content.left(comma)) != sOldName)
            continue;
        // The cut part after the name is kept: "Lot,0,2" renamed to "Batch" becomes "Batch,0,2".
        // With more than two commas it is dropped and only the new name remains.
        const QString rest = comma < 0 || content.count(u',') > 2 ? QString() : content.mid(comma);
        // Each replace covers every copy of the token in w; a repeated token found again later has
        // already been renamed and changes nothing more.
        w.replace(TTokenScanner::MakeToken(u'%', content, u'%'),
                  TTokenScanner::MakeToken(u'%', sNewName + rest, u'%'));
    }
    return w;
}

void TLabelContent::GetSonExps(QString sTxt, QStringList& listExp) {
    while (true) {
        const qsizetype close = sTxt.indexOf(u"?#]");
        if (close < 0)
            return;
        const qsizetype open = sTxt.lastIndexOf(u"[#?", close);
        if (open < 0)
            return;
        const QString name = sTxt.mid(open + 3, close - open - 3);
        if (!name.trimmed().isEmpty() && !listExp.contains(name))
            listExp << name;
        // Cutting the found token out lets the next search reach the enclosing one: in
        // "[#?a[#?b?#]?#]" b is listed first, then a. Blank and repeated names are skipped.
        sTxt.remove(open, close + 3 - open);
    }
}

void TLabelContent::GetSonExpsFromExp(const QString& sExp, QStringList& listExp) const {
    // Only the first expression with that name is read, and only the tokens in its three parameter
    // texts.
    for (const auto& exp : FExpItems)
        if (exp->Name == sExp) {
            GetSonExps(exp->ParaA, listExp);
            GetSonExps(exp->ParaB, listExp);
            GetSonExps(exp->ParaC, listExp);
            return;
        }
}

void TLabelContent::GetSonExpsFromSon(const QStringList& listSons, QStringList& listExp) const {
    for (const QString& son : listSons)
        for (const auto& exp : FExpItems)
            if (exp->Name == son) {
                // SonExps holds names separated by semicolons; empty entries are skipped and names
                // already listed are not added again.
                for (const QString& name : exp->SonExps.split(u';', Qt::SkipEmptyParts))
                    if (!listExp.contains(name))
                        listExp << name;
                break;
            }
}

void TLabelContent::UpdateCheckValues() {
    for (const auto& check : FCheckItems)
        check->ParaA_Value = GetTextValue(check->ParaA, false);
}
