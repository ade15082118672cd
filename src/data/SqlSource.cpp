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
    const TSqlConnectionInfo open = state.OpenInfo(), now = TSqlConnectionInfo::FromLabel(sql);
    return open.DriverID == now.DriverID && open.Server == now.Server && open.Database == now.Database &&
           open.UserName == now.UserName && open.Password == now.Password;
}

} // namespace

std::unique_ptr<TRecordSource> TSqlSource::OpenForRun(TLabelPrint& label) {
    TSqlSourceState& state = TSqlSourceState::Of(label);
    TLabelSql& sql = *label.LabelSql;
    const TGLang& lang = TGLang::Current();
    state.Failed = false;
    try {
        if (OpenAsSet(state, sql)) {
            sql.RecNo = state.Result().RecNo();
            state.Refresh(lang.sMsgConnectToSqlError, false);
        } else {
            state.Open(TSqlConnectionInfo::FromLabel(sql), ReadStatement(sql), lang.sMsgConnectToSqlError,
                       false);
            sql.RecNo = 1;
        }
    } catch (const EKelvoraError&) {
        state.Close();
        throw;
    }
    TSqlResult& result = state.Result();
    if (result.RowCount() == 0)
        throw EKelvoraError(lang.sMsgSqlDataIsEmpty);
    if (!result.Goto(sql.RecNo))
        result.First();
    return std::make_unique<TSqlRecordSource>(label, state);
}

QString TSqlSource::FieldValue(TLabelPrint& label, const QString& FieldName) {
    TSqlSourceState& state = TSqlSourceState::Of(label);
    if (!state.IsOpen()) {
        if (state.Failed)
            return {};
        try {
            const TLabelSql& sql = *label.LabelSql;
            state.Open(TSqlConnectionInfo::FromLabel(sql), ReadStatement(sql), QString(), false);
        } catch (const EKelvoraError&) {
            state.Failed = true;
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
