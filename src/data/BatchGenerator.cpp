/*
 * Builds a batch of counter codes and appends them as rows of the label's active data table.
 * Generate runs Validate and then Codes, and only then touches the table, so a rejected batch
 * leaves the table as it was. The counter arithmetic goes through TSNNumber over the digit string
 * that Alphabet picks. Codes also returns the counter after the last code, and Generate stores it
 * in ValueFirst so the next batch continues from there.
 */
#include "data/BatchGenerator.h"

#include "app/GLang.h"
#include "content/LabelSN.h"
#include "content/SNNumber.h"
#include "data/TableStore.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"

#include <algorithm>

namespace {

QString Text(QStringView key) {
    return TGLang::Current().Text(u"FmBatchGenNoRepeat", key);
}

} // namespace

QString TBatchGenerator::DatePart(int fmt, const QDate& date) {
    static const char* const formats[] = {"yyyyMMdd", "MMddyyyy", "ddMMyyyy", "yyMMdd",
                                          "MMddyy",   "ddMMyy",   "MMdd",     "ddMM"};
    // The week check comes before the range check because the last format has no pattern in
    // formats. fmt 8 gives the week zero-padded to two digits, so week 5 is "05", while fmt 9 or
    // -1 falls back to the first pattern.
    if (fmt == DateFormatCount - 1)
        return QStringLiteral("%1").arg(date.weekNumber(), 2, 10, QLatin1Char('0'));
    if (fmt < 0 || fmt >= DateFormatCount)
        fmt = 0;
    return date.toString(QString::fromLatin1(formats[fmt]));
}

QString TBatchGenerator::Alphabet(const TLabelBatchGenNoRepeat& settings) {
    // For the custom base the alphabet is rebuilt from the trimmed CharsUsed on each call; other
    // styles take a fixed alphabet from TLabelSN.
    if (settings.Style == 4)
        return TLabelSN::NormalizeChars(settings.CharsUsed.trimmed());
    return TLabelSN::StyleAlphabet(settings.Style);
}

QString TBatchGenerator::Validate(TLabelBatchGenNoRepeat& settings) {
    if (settings.Style == 4) {
        const QString typed = settings.CharsUsed.trimmed();
        if (typed.isEmpty())
            return Text(u"sMsgCharacterCannotEmpty");
        // The comma-separated form is sorted and joined only to measure it: a single piece such as
        // "A" joins to one character and is refused.
        QStringList pieces = typed.split(u',');
        pieces.sort();
        // A repeated character counts once: an alphabet of one distinct
        // character could not count at all.
        if (pieces.join(u',').size() < 2 || TLabelSN::NormalizeChars(typed).size() < 2)
            return Text(u"sMsgCharacterNum2");
        settings.CharsUsed = TLabelSN::NormalizeChars(typed);
    }
    const TSNNumber number(Alphabet(settings));
    const QString start = settings.ValueFirst.trimmed();
    if (start.isEmpty())
        return Text(u"sMsgCurValueCannotEmpty");
    if (!number.IsValid(start))
        return Text(u"sMsgCurValueError");
    if (settings.ValueStep == 0)
        return Text(u"sMsgStepCannotEmpty");
    if (settings.SNLen < start.size())
        return Text(u"sMsgLengthError");
    return {};
}

QStringList TBatchGenerator::Codes(const TLabelBatchGenNoRepeat& settings, QString& next, QString& message) {
    const TSNNumber number(Alphabet(settings));
    QString value = settings.ValueFirst.trimmed();
    QStringList codes;
    const QString before = settings.Prefix1 + settings.Prefix2 + settings.Prefix3;
    const QString after = settings.Suffix1 + settings.Suffix2 + settings.Suffix3;
    try {
        // Each pass writes the current value and then steps it, so when the loop ends value is
        // already the one after the last code. A Count of 0 or less writes nothing and leaves next
        // at the start.
        for (int i = 0; i < settings.Count; ++i) {
            codes << before + number.Pad(value, settings.SNLen) + after;
            const std::optional<QString> stepped = number.Add(value, settings.ValueStep);
            if (!stepped) {
                // A negative step below zero, or past 64 bits: the batch
                // would repeat or wrap, so none of it is written.
                message = TGLang::Current().sMsgSnEnd;
                return {};
            }
            value = *stepped;
        }
    } catch (const EKelvoraError& e) {
        message = e.Message();
        return {};
    }
    next = value;
    return codes;
}

TBatchResult TBatchGenerator::Generate(TLabelPrint& label) {
    TLabelBatchGenNoRepeat& settings = *label.LabelBatchGenNoRepeat;
    TBatchResult result;
    const auto fail = [&](const QString& message) {
        result.Ok = false;
        result.Title = Text(u"sMsgError");
        result.Message = message;
        return result;
    };
    if (const QString complaint = Validate(settings); !complaint.isEmpty())
        return fail(complaint);
    QString next, message;
    const QStringList codes = Codes(settings, next, message);
    if (!message.isEmpty())
        return fail(message);
    // FieldIndex is clamped into the twenty field columns: -3 uses field1 and 25 uses the last
    // one.
    const int column = TLabelDataTable::ColField1 + std::clamp(settings.FieldIndex, 0, 19);
    TLabelDataTable& table = TTableStore::ActiveTable(label);
    // New ids follow the largest id already in the table, not the row count: ids 1, 2 and 7 make
    // the first new row 8, and an empty table starts at 1.
    int32_t id = 0;
    for (int row = 0; row < table.RecordCount(); ++row)
        id = std::max(id, table.IntValue(row, TLabelDataTable::ColId));
    for (const QString& code : codes) {
        const int row = table.AppendRecord();
        table.SetInt(row, TLabelDataTable::ColId, ++id);
        table.SetText(row, column, code);
        ++result.Written;
    }
    // Zero is written as no digits at all; the next batch needs a start it
    // can read, so it starts from the alphabet's zero digit.
    settings.ValueFirst = next.isEmpty() ? Alphabet(settings).left(1) : next;
    return result;
}
