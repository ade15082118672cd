#pragma once

#include "data/SqlConnectionInfo.h"

#include <QString>
#include <QStringList>

class TLabelDataTable;
class TLabelPrint;
class TSqlResult;

// What the SQL source window does, without its widgets: test a connection,
// get the rows of a statement, run the write-back once, copy the rows into a
// data table. The result it opens is the document's own, the one the tokens
// and the next print run see. Errors are EKelvoraError with the driver's text
// after the system's message, for the application's error handler.
class TSqlWorkbench {
public:
    // Connects with info and closes again.
    static void TestConnection(const TSqlConnectionInfo& info);
    // Connects, runs the statement lines and keeps the rows as the label's
    // open result, first row current.
    static TSqlResult& GetData(TLabelPrint& label, const TSqlConnectionInfo& info,
                               const QStringList& readSql);
    // The label's open result, or null.
    static TSqlResult* OpenResult(TLabelPrint& label);
    // Makes a row (from 1) of the open result current; false when there is
    // no such row.
    static bool SetCurrentRow(TLabelPrint& label, int recNo);
    // Runs the write-back statement once for the current row, each parameter
    // taking its column's value as text; gets the data first when no result
    // is open. A name that is no column fails with the three words joined by
    // blanks: fieldWord, the name, notExistWord.
    static void TestWrite(TLabelPrint& label, const TSqlConnectionInfo& info, const QStringList& readSql,
                          const QStringList& writeSql, const QString& fieldWord, const QString& notExistWord);
    // Appends one row per result row: column N into fieldN for N up to 20.
    // Returns the rows added.
    static int CopyToTable(const TSqlResult& result, TLabelDataTable& table);
};
