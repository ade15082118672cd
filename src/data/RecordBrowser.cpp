#include "data/RecordBrowser.h"

int TRecordSet::Column(const QString& name) const {
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TRecordSet::Value(int row, const QString& name) const {
    const int col = Column(name);
    if (col < 0 || row < 0 || size_t(row) >= Rows.size() || col >= Rows[size_t(row)].size())
        return {};
    return Rows[size_t(row)][col];
}

bool TRecordBrowser::HasRecords(const TLabelPrint&) {
    return false;
}

void TRecordBrowser::ClampDates(QDate&, QDate&) {}

TRecordSet TRecordBrowser::Search(const TLabelPrint&, QDate, QDate) {
    return {};
}

std::vector<TRecordColumn> TRecordBrowser::GridColumns(const TLabelPrint&) {
    return {};
}

std::vector<TRecordColumn> TRecordBrowser::ExportColumns(const TLabelPrint&) {
    return {};
}

void TRecordBrowser::Export(const TLabelPrint&, const TRecordSet&, const QString&) {}
