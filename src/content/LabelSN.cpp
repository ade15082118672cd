#include "content/LabelSN.h"

#include "content/SNNumber.h"
#include "platform/FileLimits.h"
#include "platform/XmlNode.h"

#include <algorithm>
#include <optional>

void TLabelSN::Save2Node(TXmlNode* node) const {
    node->WriteString(u"Name", Name);
    node->WriteString(u"Prefix", Prefix);
    node->WriteString(u"Suffix", Suffix);
    node->WriteInteger(u"SNLen", SNLen);
    node->WriteString(u"ValueFirst", ValueFirst);
    node->WriteInteger(u"ValueStep", ValueStep);
    node->WriteString(u"ValueLast", ValueLast);
    node->WriteString(u"ValueCur", ValueCur);
    node->WriteInteger(u"ActionEnd", ActionEnd);
    node->WriteBool(u"LastJump4", LastJump4);
    node->WriteInteger(u"Style", Style);
    node->WriteString(u"CharsUsed", CharsUsed);
}

void TLabelSN::Load4Node(const TXmlNode* node) {
    Name = node->ReadString(u"Name");
    Prefix = node->ReadString(u"Prefix");
    Suffix = node->ReadString(u"Suffix");
    SNLen = node->ReadBounded(u"SNLen", 5, 0, TFileLimits::SerialDigits);
    ValueFirst = node->ReadString(u"ValueFirst", QStringLiteral("1"));
    ValueStep = node->ReadInteger(u"ValueStep", 1);
    ValueLast = node->ReadString(u"ValueLast", QStringLiteral("999"));
    ValueCur = node->ReadString(u"ValueCur", QStringLiteral("1"));
    ActionEnd = node->ReadInteger(u"ActionEnd", 0);
    LastJump4 = node->ReadBool(u"LastJump4", false);
    Style = node->ReadInteger(u"Style", 0);
    CharsUsed = node->ReadString(u"CharsUsed");
}

QString TLabelSN::StyleAlphabet(int32_t style) {
    switch (style) {
    case 1:
        return QStringLiteral("0123456789ABCDEF");
    case 2:
        return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case 3:
        return QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTUVWXYZ");
    case 4:
        return QString();
    default:
        return QStringLiteral("0123456789");
    }
}

QString TLabelSN::NormalizeChars(const QString& chars) {
    QString sorted = chars;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

QString TLabelSN::Alphabet() const {
    return Style == 4 ? CharsUsed : StyleAlphabet(Style);
}

QString TLabelSN::PaddedValue() const {
    return TSNNumber(Alphabet()).Pad(ValueCur, SNLen);
}

void TLabelSN::UseStyleAlphabet() {
    if (Style != 4)
        CharsUsed = StyleAlphabet(Style);
}

bool TLabelSN::NextValue(int64_t nCnt) {
    UseStyleAlphabet();
    if (ActionEnd == 1 && ValueCur == ValueLast)
        return Restart();
    const TSNNumber number(CharsUsed);
    std::optional<QString> next = number.Add(ValueCur, ValueStep, nCnt);
    if (next && LastJump4 && next->endsWith(u'4'))
        next = number.Add(*next, ValueStep, nCnt);
    // A step that does not land on the end value exactly must not run on
    // past it, nor may a value that was set beyond it.
    if (ActionEnd == 1 && (!IsBeyond(number.Compare(ValueLast, ValueCur)) ||
                           (next && IsBeyond(number.Compare(*next, ValueLast)))))
        return Restart();
    if (!next) {
        FStuck = true;
        FStuckAt = ValueCur;
        FStuckStep = ValueStep;
        return false;
    }
    ValueCur = *next;
    FStuck = false;
    return true;
}

bool TLabelSN::Restart() {
    ValueCur = ValueFirst;
    FStuck = false;
    return true;
}

bool TLabelSN::IsEnd() {
    UseStyleAlphabet();
    if (FStuck && ValueCur == FStuckAt && ValueStep == FStuckStep)
        return true;
    return ActionEnd == 0 && IsBeyond(TSNNumber(CharsUsed).Compare(ValueCur, ValueLast));
}

// Values compare as numbers of the alphabet: for the fixed styles that is the
// order of the texts padded to one length, and a custom alphabet compares in
// the order its values count in, whatever the user's collation says.
bool TLabelSN::CheckSNValue(const QString& sCur) const {
    const TSNNumber number(Alphabet());
    if (sCur.isEmpty() || !number.IsValid(sCur) || !number.IsValid(ValueFirst) || !number.IsValid(ValueLast))
        return false;
    if (IsBeyond(number.Compare(sCur, ValueLast)) || IsBeyond(number.Compare(ValueFirst, sCur)))
        return false;
    return sCur.size() <= SNLen;
}

int64_t TLabelSN::LeftCount() {
    UseStyleAlphabet();
    if (ActionEnd == 1 || ValueStep == 0)
        return INT64_MAX;
    const TSNNumber number(CharsUsed);
    const std::optional<uint64_t> cur = number.Read(ValueCur);
    // A value beyond 64 bits cannot be stepped at all.
    if (!cur)
        return 0;
    uint64_t count = 0;
    if (ValueStep > 0) {
        const uint64_t radix = uint64_t(number.Radix());
        // The largest value of SNLen digits, radix^SNLen - 1, at most 2^64 - 1.
        uint64_t power = 1;
        bool fits = true;
        for (int32_t i = 0; i < SNLen && fits && radix >= 2; ++i)
            fits = !__builtin_mul_overflow(power, radix, &power);
        const uint64_t most = !fits ? UINT64_MAX : radix < 2 ? 0 : power - 1;
        if (*cur > most)
            return 0;
        uint64_t left = most - *cur;
        if (left < UINT64_MAX)
            ++left;
        if (LastJump4 && radix >= 2)
            left -= left / radix;
        count = left / uint64_t(ValueStep);
    } else {
        // Counting down reaches zero too: the current value and every step
        // down to it.
        count = *cur / uint64_t(-int64_t(ValueStep)) + 1;
    }
    return count > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(count);
}
