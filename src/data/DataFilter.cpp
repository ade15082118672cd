/*
 * Holds the data view's row conditions, tests table rows against them and converts them to and
 * from hexadecimal text. SetCondition keeps at most one condition per column, sorted by column, so
 * Conditions, Accepts and ToHexText all see them in column order. FromHexText rebuilds a filter
 * only through SetCondition, so decoded text follows the same rules as an edit.
 */
#include "data/DataFilter.h"

#include "model/LabelDataTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// The serialised form: {"contains":[{"field":"field3","text":"abc"}, ...]}
// in UTF-8. Columns go by name so that the form never depends on their order.
constexpr QLatin1StringView KeyContains("contains");
constexpr QLatin1StringView KeyField("field");
constexpr QLatin1StringView KeyText("text");

// Upper-case digits are what is written; either case is read.
int HexDigit(char16_t c) {
    // Gives -1 for any character that is not a hex digit.
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

void TDataFilter::SetCondition(int column, const QString& text) {
    // Removing first lets a new text replace the old one and an empty text clear it; an
    // out-of-range column is only removed, never added.
    std::erase_if(FConditions, [column](const TCondition& c) { return c.Column == column; });
    if (!text.isEmpty() && column >= 0 && column < TLabelDataTable::ColumnCount) {
        FConditions.push_back({column, text});
        // Sorting makes the serialised order independent of the order in which conditions were
        // set.
        std::sort(FConditions.begin(), FConditions.end(),
                  [](const TCondition& a, const TCondition& b) { return a.Column < b.Column; });
    }
}

QString TDataFilter::Condition(int column) const {
    for (const TCondition& c : FConditions)
        if (c.Column == column)
            return c.Text;
    return {};
}

bool TDataFilter::Accepts(const TLabelDataTable& table, int row) const {
    // The first condition that misses rejects the row; with no conditions every row passes.
    for (const TCondition& c : FConditions) {
        // Text columns are matched on TextView, all other columns on TextValue.
        const bool hit = TLabelDataTable::IsTextColumn(c.Column)
                             ? table.TextView(row, c.Column).contains(c.Text, Qt::CaseInsensitive)
                             : table.TextValue(row, c.Column).contains(c.Text, Qt::CaseInsensitive);
        if (!hit)
            return false;
    }
    return true;
}

std::vector<int> TDataFilter::ViewRows(const TLabelDataTable& table) const {
    std::vector<int> rows;
    // Rows are scanned in table order, which is why the result is ascending.
    for (int row = 0; row < table.RecordCount(); ++row)
        if (Accepts(table, row))
            rows.push_back(row);
    return rows;
}

QString TDataFilter::ToHexText() const {
    if (FConditions.empty())
        return {};
    QJsonArray conditions;
    for (const TCondition& c : FConditions)
        conditions.append(QJsonObject{{KeyField, TLabelDataTable::FieldName(c.Column)}, {KeyText, c.Text}});
    // Compact JSON, then each byte as two upper-case hex digits: the opening '{' becomes "7B".
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{KeyContains, conditions}}).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

TDataFilter TDataFilter::FromHexText(const QString& hex) {
    TDataFilter filter;
    const QString digits = hex.trimmed();
    // An odd number of digits cannot make whole bytes.
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return filter;
    QByteArray bytes(digits.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(digits[2 * i].unicode());
        const int low = HexDigit(digits[2 * i + 1].unicode());
        // Any non-hex character rejects the whole text.
        if (high < 0 || low < 0)
            return filter;
        bytes[i] = char(high * 16 + low);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return filter;
    const QJsonValue conditions = document.object().value(KeyContains);
    if (!conditions.isArray())
        return filter;
    // A repeated field replaces the earlier condition on that column, and a condition with empty
    // text adds nothing.
    for (const QJsonValue& value : conditions.toArray()) {
        const QJsonObject condition = value.toObject();
        const int column = TLabelDataTable::FieldIndex(condition.value(KeyField).toString());
        const QJsonValue text = condition.value(KeyText);
        // One bad condition makes the whole filter suspect.
        if (column < 0 || !text.isString())
            return {};
        filter.SetCondition(column, text.toString());
    }
    return filter;
}
