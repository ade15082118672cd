/*
 * Backs the SQL source window's actions on the document's own TSqlSourceState, so a result fetched
 * here is the one the tokens and the next print run reuse. Reads go through Open with detailed
 * set, so errors carry the driver's text, and a failed read closes the state. TestWrite needs an
 * open result: it fetches one if none is open, then prepares and runs the write-back on the
 * state's connection for the current row.
 */
#include "data/SqlWorkbench.h"

#include "app/GLang.h"
#include "data/SqlConnection.h"
#include "data/SqlResult.h"
#include "data/SqlSource.h"
#include "data/SqlSourceState.h"
#include "data/SqlWriteBack.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"

#include <algorithm>

void TSqlWorkbench::TestConnection(const TSqlConnectionInfo& info) {
    info.Check();
    // A local connection, closed when it goes out of scope, so testing never touches the
    // document's state.
    TSqlConnection connection(info);
    if (!connection.Open())
        throw EKelvoraError(TGLang::Current().sMsgConnectToSqlError + u'\n' + connection.LastError());
}

TSqlResult& TSqlWorkbench::GetData(TLabelPrint& label, const TSqlConnectionInfo& info,
                                   const QStringList& readSql) {
    TSqlSourceState& state = TSqlSourceState::Of(label);
    // Clearing Failed lets the tokens try the connection again after this action.
    state.Failed = false;
    try {
        state.Open(info, readSql.join(u'\n'), TGLang::Current().sMsgConnectToSqlError, true);
    } catch (const EKelvoraError&) {
        // Closing also drops the connection, so the next open connects anew.
        state.Close();
        throw;
    }
    return state.Result();
}

TSqlResult* TSqlWorkbench::OpenResult(TLabelPrint& label) {
    TSqlSourceState* state = TSqlSourceState::Find(label);
    return state && state->IsOpen() ? &state->Result() : nullptr;
}

bool TSqlWorkbench::SetCurrentRow(TLabelPrint& label, int recNo) {
    TSqlResult* result = OpenResult(label);
    // False both when no result is open and when Goto rejects the row.
    return result && result->Goto(recNo);
}

void TSqlWorkbench::TestWrite(TLabelPrint& label, const TSqlConnectionInfo& info, const QStringList& readSql,
                              const QStringList& writeSql, const QString& fieldWord,
                              const QString& notExistWord) {
    TSqlSource::ClearFailure(label);
    // An open result is reused even when info or readSql differ from the ones that produced it.
    if (!OpenResult(label))
        GetData(label, info, readSql);
    TSqlSourceState& state = TSqlSourceState::Of(label);
    TSqlWriteBack writeBack;
    writeBack.Prepare(state.Connection()->Database(), writeSql, state.Result(),
                      [&](const QString& name) { return fieldWord + u' ' + name + u' ' + notExistWord; });
    // Passing true binds every parameter as text.
    writeBack.Execute(state.Result(), true);
}

int TSqlWorkbench::CopyToTable(const TSqlResult& result, TLabelDataTable& table) {
    // Result columns beyond the ColField1..ColField20 span are dropped.
    const int columns =
        std::min(result.ColumnCount(), TLabelDataTable::ColField20 - TLabelDataTable::ColField1 + 1);
    // Result rows count from 1; table columns are the result's 0-based column plus ColField1.
    for (int recNo = 1; recNo <= result.RowCount(); ++recNo) {
        const int row = table.AppendRecord();
        for (int col = 0; col < columns; ++col)
            table.SetText(row, TLabelDataTable::ColField1 + col, result.Text(recNo, col));
    }
    return result.RowCount();
}
