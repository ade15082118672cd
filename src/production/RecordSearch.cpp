#include "production/RecordSearch.h"

#include "app/GLang.h"
#include "data/SqlConnectionInfo.h"
#include "data/SqlResult.h"
#include "data/SqlSourceState.h"
#include "data/TableStore.h"
#include "model/DataSources.h"
#include "model/LabelDataTable.h"
#include "model/LabelPrint.h"
#include "model/LabelSearchSet.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"

namespace {

[[noreturn]] void NoSuchColumn(const QString& name) {
    const TGLang& lang = TGLang::Current();
    throw EKelvoraError(QStringLiteral("%1 [%2] %3!").arg(lang.sMsgField, name, lang.sMsgNotExist),
                        TErrorKind::Database, QStringLiteral("EDatabaseError"));
}

bool Same(QStringView value, const QString& key) {
    return value.compare(key, Qt::CaseInsensitive) == 0;
}

bool LocateInTable(TLabelPrint& label, const QString& FieldName, const QString& key) {
    const int col = TLabelDataTable::FieldIndex(TRecordSearch::TableColumn(FieldName));
    if (col < 0)
        NoSuchColumn(FieldName);
    TLabelDataTable& table = TDataSources::Current().ActiveTable(label);
    const bool text = TLabelDataTable::IsTextColumn(col);
    // Only the rows a run walks: a record the filter hides would not be the
    // one printed.
    for (const int row : TTableStore::ViewRows(label)) {
        if (table.IsNull(row, col))
            continue;
        if (text ? Same(table.TextView(row, col), key) : Same(table.TextValue(row, col), key)) {
            table.SetRecNo(row + 1);
            return true;
        }
    }
    return false;
}

bool LocateInSql(TLabelPrint& label, const QString& FieldName, const QString& key) {
    // The run reads the result again and goes back to the row number the
    // search left; searching rows read just now keeps that number on the
    // record found. This also opens a source no window opened yet.
    const TLabelSql& sql = *label.LabelSql;
    TSqlSourceState& state = TSqlSourceState::Of(label);
    state.Failed = false;
    try {
        state.Open(TSqlConnectionInfo::FromLabel(sql), sql.SqlRead.join(u'\n'),
                   TGLang::Current().sMsgConnectToSqlError, false);
    } catch (const EKelvoraError&) {
        state.Close();
        throw;
    }
    TSqlResult& result = state.Result();
    const int col = result.ColumnIndexNoCase(FieldName);
    if (col < 0)
        NoSuchColumn(FieldName);
    for (int recNo = 1; recNo <= result.RowCount(); ++recNo) {
        const QVariant value = result.Value(recNo, col);
        if (!value.isNull() && Same(TSqlResult::AsText(value), key)) {
            result.Goto(recNo);
            return true;
        }
    }
    return false;
}

} // namespace

namespace TRecordSearch {

QString TableColumn(const QString& FieldName) {
    QString column = FieldName;
    return column.replace(QStringLiteral("字段"), QStringLiteral("Field"));
}

bool Locate(TLabelPrint& label, const QString& key) {
    const TLabelSearchSet& set = *label.LabelSearchSet;
    if (set.TableIndex == 1)
        return LocateInSql(label, set.FieldName, key);
    return LocateInTable(label, set.FieldName, key);
}

} // namespace TRecordSearch
