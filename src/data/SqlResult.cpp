/*
 * Holds a whole statement result in memory: Fetch runs the statement, copies the columns and every
 * row, and only then replaces what was held, so a failed fetch keeps the old rows. A current row
 * counted from 1, with an end flag, is moved by First, Next and Goto, and cells are read by row
 * and column, dates and times given a fixed text form.
 */
#include "data/SqlResult.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

bool TSqlResult::Fetch(QSqlDatabase& db, const QString& statement, QString& error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        error = query.lastError().text();
        return false;
    }
    std::vector<TColumn> columns;
    const QSqlRecord record = query.record();
    for (int col = 0; col < record.count(); ++col) {
        const QSqlField field = record.field(col);
        // Name and Label both start as the field name.
        columns.push_back({field.name(), field.name(), field.metaType()});
    }
    std::vector<std::vector<QVariant>> rows;
    const int count = int(columns.size());
    while (query.next()) {
        std::vector<QVariant> row(static_cast<size_t>(count));
        for (int col = 0; col < count; ++col)
            row[size_t(col)] = query.value(col);
        rows.push_back(std::move(row));
    }
    // A failure while reading rows shows here, after the loop has ended early.
    if (query.lastError().isValid()) {
        error = query.lastError().text();
        return false;
    }
    FColumns = std::move(columns);
    FRows = std::move(rows);
    // A fresh result starts on row 1, or on 0 with Eof set when it is empty.
    First();
    return true;
}

QStringList TSqlResult::ColumnNames() const {
    QStringList names;
    for (const TColumn& column : FColumns)
        names << column.Name;
    return names;
}

int TSqlResult::ColumnIndex(const QString& name) const {
    for (size_t col = 0; col < FColumns.size(); ++col)
        if (FColumns[col].Name == name)
            return int(col);
    return -1;
}

int TSqlResult::ColumnIndexNoCase(const QString& name) const {
    // An exact match wins over an earlier one that differs only in case.
    const int exact = ColumnIndex(name);
    if (exact >= 0)
        return exact;
    for (size_t col = 0; col < FColumns.size(); ++col)
        if (FColumns[col].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(col);
    return -1;
}

QVariant TSqlResult::Value(int recNo, int col) const {
    // Anything outside gives an invalid QVariant, whose text is empty.
    if (recNo < 1 || recNo > RowCount() || col < 0 || col >= ColumnCount())
        return {};
    return FRows[size_t(recNo - 1)][size_t(col)];
}

QString TSqlResult::Text(int recNo, int col) const {
    return AsText(Value(recNo, col));
}

void TSqlResult::First() {
    FRecNo = FRows.empty() ? 0 : 1;
    FEof = FRows.empty();
}

void TSqlResult::Next() {
    // On the last row Next stays put and sets Eof: with 3 rows, row 3 stays 3.
    if (FRecNo < RowCount())
        ++FRecNo;
    else
        FEof = true;
}

bool TSqlResult::Goto(int recNo) {
    if (recNo < 1 || recNo > RowCount())
        return false;
    FRecNo = recNo;
    // A successful jump clears an earlier end.
    FEof = false;
    return true;
}

QString TSqlResult::AsText(const QVariant& value) {
    if (value.isNull())
        return {};
    // Dates and times read as the label's other dates do, not in ISO form.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value.toString();
    }
}
