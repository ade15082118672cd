/*
 * Serves a label's SQL data to print runs and to field tokens through the document's own
 * TSqlSourceState. OpenForRun reuses the open result when the connection settings and the joined
 * read statement still match, re-reading it in place; otherwise it opens afresh at row 1. On
 * failure it closes the state and rethrows. FieldValue opens the source lazily and never throws:
 * it records the settings that failed, so later tokens with the same settings stay empty until
 * ClearFailure.
 */
#include "data/SqlSource.h"

#include "app/GLang.h"
#include "data/SqlConnectionInfo.h"
#include "data/SqlRecordSource.h"
#include "data/SqlSourceState.h"
#include "model/LabelPrint.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"

namespace {

QString ReadStatement(const TLabelSql& sql) {
    return sql.SqlRead.join(u'\n');
}

// Whether the open result still answers the label's settings; a label whose
// connection or read statement changed since is opened anew.
bool OpenAsSet(TSqlSourceState& state, const TLabelSql& sql) {
    if (!state.IsOpen() || state.OpenStatement() != ReadStatement(sql))
        return false;
    return state.OpenInfo() == TSqlConnectionInfo::FromLabel(sql);
}

} // namespace

std::unique_ptr<TRecordSource> TSqlSource::OpenForRun(TLabelPrint& label) {
    TSqlSourceState& state = TSqlSourceState::Of(label);
    TLabelSql& sql = *label.LabelSql;
    const TGLang& lang = TGLang::Current();
    // A run clears any earlier token failure, so the tokens try the connection again after it.
    state.Failed = false;
    try {
        if (OpenAsSet(state, sql)) {
            // The current row is saved into RecNo before the re-read, so the run resumes on the
            // row it stood on.
            sql.RecNo = state.Result().RecNo();
            state.Refresh(lang.sMsgConnectToSqlError, false);
        } else {
            state.Open(TSqlConnectionInfo::FromLabel(sql), ReadStatement(sql), lang.sMsgConnectToSqlError,
                       false);
            sql.RecNo = 1;
        }
    } catch (const EKelvoraError&) {
        // Closing drops the connection as well as the result, so the next call connects from
        // scratch.
        state.Close();
        throw;
    }
    TSqlResult& result = state.Result();
    if (result.RowCount() == 0)
        throw EKelvoraError(lang.sMsgSqlDataIsEmpty);
    // A saved row past the end falls back to the first row, e.g. RecNo 7 when the re-read result
    // has 5 rows.
    if (!result.Goto(sql.RecNo))
        result.First();
    return std::make_unique<TSqlRecordSource>(label, state);
}

QString TSqlSource::FieldValue(TLabelPrint& label, const QString& FieldName) {
    TSqlSourceState& state = TSqlSourceState::Of(label);
    if (!state.IsOpen()) {
        const TLabelSql& sql = *label.LabelSql;
        const TSqlConnectionInfo info = TSqlConnectionInfo::FromLabel(sql);
        // Settings edited since the failure make another source.
        if (state.Failed && state.FailedInfo == info && state.FailedStatement == ReadStatement(sql))
            return {};
        try {
            // The empty failMessage matters little here: the exception is caught below, and only
            // the failure and its settings are kept.
            state.Open(info, ReadStatement(sql), QString(), false);
        } catch (const EKelvoraError&) {
            state.Failed = true;
            state.FailedInfo = info;
            state.FailedStatement = ReadStatement(sql);
            return {};
        }
    }
    const TSqlResult& result = state.Result();
    return result.Text(result.RecNo(), result.ColumnIndexNoCase(FieldName));
}

void TSqlSource::ClearFailure(TLabelPrint& label) {
    if (auto* state = TSqlSourceState::Find(label))
        state->Failed = false;
}
