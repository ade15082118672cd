#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QSqlDatabase;

// The rows of a read statement, fetched whole when the statement runs, so the
// row count is exact on every driver; with a current row counted from 1 that
// the print runs and the tokens walk.
class TSqlResult {
public:
    struct TColumn {
        QString Name;
        QString Label;
        QMetaType Type;
    };

    // Runs the statement and fetches every row. False with error set to the
    // driver's message when the statement fails.
    bool Fetch(QSqlDatabase& db, const QString& statement, QString& error);

    int RowCount() const { return int(FRows.size()); }
    int ColumnCount() const { return int(FColumns.size()); }
    const std::vector<TColumn>& Columns() const { return FColumns; }
    QStringList ColumnNames() const;
    // The column of that name, case counting; -1 when there is none.
    int ColumnIndex(const QString& name) const;
    // The same ignoring case, as the tokens look a column up.
    int ColumnIndexNoCase(const QString& name) const;

    // Cells by row (from 1) and column (from 0); empty outside the result.
    QVariant Value(int recNo, int col) const;
    QString Text(int recNo, int col) const;

    // The current row from 1; 0 when the result has no rows.
    int RecNo() const { return FRecNo; }
    void First();
    // Moves one row down; stays on the last row and reports the end.
    void Next();
    bool Eof() const { return FEof; }
    // Goes to the row when it exists; false otherwise.
    bool Goto(int recNo);

    static QString AsText(const QVariant& value);

private:
    std::vector<TColumn> FColumns;
    std::vector<std::vector<QVariant>> FRows;
    int FRecNo = 0;
    bool FEof = true;
};
