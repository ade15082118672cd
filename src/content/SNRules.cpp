/*
 * Converts between a serial number and the dialog's text fields, builds the pre-filled new serial
 * number, and checks a definition before it is applied. Check can change the fields it is given:
 * an empty current value takes the start value, and a custom alphabet is normalised. ApplyTo
 * should therefore get the fields after Check has passed. Numbers are held as typed text; ApplyTo
 * keeps the old length or step when its field does not convert.
 */
#include "content/SNRules.h"

#include "app/GLang.h"
#include "content/LabelContent.h"
#include "content/LabelSN.h"
#include "content/SNNumber.h"

namespace {

QString ListText(QStringView key) {
    return TGLang::Current().Text(u"SNList", key);
}

std::optional<int32_t> ToInt(const QString& text) {
    bool ok = false;
    // Surrounding spaces are ignored; "12a" or an empty field fails and gives nothing.
    const int32_t value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

} // namespace

TSNRules::TFields TSNRules::TFields::From(const TLabelSN& sn) {
    TFields f;
    f.Name = sn.Name;
    f.Prefix = sn.Prefix;
    f.Suffix = sn.Suffix;
    f.SNLen = QString::number(sn.SNLen);
    f.ValueFirst = sn.ValueFirst;
    f.ValueStep = QString::number(sn.ValueStep);
    f.ValueLast = sn.ValueLast;
    f.ValueCur = sn.ValueCur;
    f.ActionEnd = sn.ActionEnd;
    f.LastJump4 = sn.LastJump4;
    f.Style = sn.Style;
    f.CharsUsed = sn.CharsUsed;
    return f;
}

void TSNRules::TFields::ApplyTo(TLabelSN& sn) const {
    sn.Name = Name;
    sn.Prefix = Prefix;
    sn.Suffix = Suffix;
    // A length or step that does not convert keeps the serial number's previous value rather than
    // becoming 0.
    sn.SNLen = ToInt(SNLen).value_or(sn.SNLen);
    sn.ValueFirst = ValueFirst;
    sn.ValueStep = ToInt(ValueStep).value_or(sn.ValueStep);
    sn.ValueLast = ValueLast;
    sn.ValueCur = ValueCur;
    sn.ActionEnd = ActionEnd;
    sn.LastJump4 = LastJump4;
    sn.Style = Style;
    // A fixed style overwrites CharsUsed with its own digits, so a custom alphabet is lost once
    // another style is applied.
    sn.CharsUsed = Style == 4 ? CharsUsed : TLabelSN::StyleAlphabet(Style);
}

TLabelSN TSNRules::NewSN(qsizetype count) {
    // The name counts from 1: with 2 serial numbers in the dialog the new one is "序号3".
    TLabelSN sn(QStringLiteral("序号") + QString::number(count + 1));
    sn.SNLen = 5;
    sn.ValueFirst = QStringLiteral("1");
    sn.ValueStep = 1;
    sn.ValueLast = QStringLiteral("99999");
    sn.ValueCur = QStringLiteral("1");
    sn.ActionEnd = 0;
    sn.LastJump4 = false;
    sn.Style = 0;
    sn.CharsUsed = TLabelSN::StyleAlphabet(0);
    return sn;
}

std::optional<QString> TSNRules::Check(TFields& f) {
    const QString cannotEmpty = ListText(u"sMsgCannotEmpty");
    // Both numbers are parsed up front, but a failure is reported only when its rule comes up in
    // order: name, length, start, step, end.
    const std::optional<int32_t> snLen = ToInt(f.SNLen);
    const std::optional<int32_t> step = ToInt(f.ValueStep);
    if (f.Name.isEmpty())
        return ListText(u"memDataNAME") + cannotEmpty;
    if (!snLen)
        return ListText(u"memDataSNLen") + cannotEmpty;
    if (f.ValueFirst.isEmpty())
        return ListText(u"memDataValueFirst") + cannotEmpty;
    if (!step)
        return ListText(u"memDataValueStep") + cannotEmpty;
    if (f.ValueLast.isEmpty())
        return ListText(u"memDataValueLast") + cannotEmpty;
    if (f.ValueCur.isEmpty())
        f.ValueCur = f.ValueFirst;

    if (f.Style == 4) {
        if (f.CharsUsed.isEmpty())
            return ListText(u"sMsgCharsCannotEmpty");
        // Normalising sorts by code and drops repeats: "BAAB" becomes "AB" and passes the
        // two-digit minimum, while "AAA" becomes "A" and fails.
        f.CharsUsed = TLabelSN::NormalizeChars(f.CharsUsed);
        if (f.CharsUsed.size() < 2)
            return ListText(u"sMsgCharsTooFew");
    }
    // The digit checks use the alphabet that ApplyTo will store, so a value passes here only if it
    // will also read back.
    const TSNNumber number(f.Style == 4 ? f.CharsUsed : TLabelSN::StyleAlphabet(f.Style));

    // Empty start, end and current values were refused above, with the same
    // texts the caption and "不能为空" make.
    if (!number.IsValid(f.ValueFirst))
        return ListText(u"sMsgFirstIllegal");
    if (!number.IsValid(f.ValueLast))
        return ListText(u"sMsgLastIllegal");
    if (!number.IsValid(f.ValueCur))
        return ListText(u"sMsgCurIllegal");

    // A zero step would never move the value; it is refused only after the three digit checks.
    if (*step == 0)
        return ListText(u"sMsgStepCannot0");
    // Values compare as numbers of the alphabet, which for the fixed styles is
    // the order of the texts padded to one length.
    const int firstLast = number.Compare(f.ValueFirst, f.ValueLast);
    const int curLast = number.Compare(f.ValueCur, f.ValueLast);
    const int firstCur = number.Compare(f.ValueFirst, f.ValueCur);
    // Counting up needs first ≤ current ≤ last, for example 1 ≤ 5 ≤ 999 with step 2. A negative
    // step reverses all three, so first ≥ current ≥ last.
    if (*step > 0) {
        if (firstLast > 0)
            return ListText(u"sMsgUpFirstAfterLast");
        if (curLast > 0)
            return ListText(u"sMsgUpCurAfterLast");
        if (firstCur > 0)
            return ListText(u"sMsgUpFirstAfterCur");
    } else {
        if (firstLast < 0)
            return ListText(u"sMsgDownFirstBeforeLast");
        if (curLast < 0)
            return ListText(u"sMsgDownCurBeforeLast");
        if (firstCur < 0)
            return ListText(u"sMsgDownFirstBeforeCur");
    }

    // Lengths are those of the typed texts, leading zeros included: "00012" has five characters
    // and fails against a length of 4.
    if (f.ValueFirst.size() > *snLen)
        return ListText(u"sMsgFirstTooLong");
    if (f.ValueLast.size() > *snLen)
        return ListText(u"sMsgLastTooLong");
    if (f.ValueCur.size() > *snLen)
        return ListText(u"sMsgCurTooLong");
    return std::nullopt;
}

std::optional<QString> TSNRules::CheckDelete(const TLabelContent& label, const QString& name) {
    if (label.IsUseSN(name))
        return ListText(u"sMsgSNIsUsed");
    return std::nullopt;
}
