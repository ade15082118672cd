/*
 * Works on a copy of the settings' short names. Load fills the rows from TGSET; Add, Edit and
 * Delete change only the rows, emitting the model signals that views need. Close copies the rows
 * back and writes the file.
 */
#include "app/PathItemListModel.h"

#include "app/GLang.h"
#include "app/GSet.h"

#include <algorithm>

TPathItemListModel::TPathItemListModel(TGSET& settings, QObject* parent)
    : QAbstractTableModel(parent), FSettings(settings) {
    Load();
}

void TPathItemListModel::Load() {
    beginResetModel();
    // Rows with an empty short name are left out here and again in Close, so such entries read
    // from the file are dropped on the next Close.
    FRows.clear();
    std::copy_if(FSettings.PathItems.begin(), FSettings.PathItems.end(), std::back_inserter(FRows),
                 [](const TPathItem& item) { return !item.Name.isEmpty(); });
    endResetModel();
}

int TPathItemListModel::Add(const TPathItem& item) {
    const int row = int(FRows.size());
    beginInsertRows({}, row, row);
    FRows.push_back(item);
    endInsertRows();
    return row;
}

bool TPathItemListModel::Edit(int row, const QString& path) {
    if (!HasRow(row))
        return false;
    FRows[size_t(row)].Path = path;
    // Only the path cell is reported changed, as the short name is not touched.
    emit dataChanged(index(row, ColPath), index(row, ColPath));
    return true;
}

bool TPathItemListModel::Delete(int row) {
    if (!HasRow(row))
        return false;
    beginRemoveRows({}, row, row);
    FRows.erase(FRows.begin() + row);
    endRemoveRows();
    return true;
}

void TPathItemListModel::Refresh() {
    // Re-reading replaces the rows, so additions and edits not yet closed are lost.
    FSettings.ReadSetting();
    Load();
}

void TPathItemListModel::Close() {
    FSettings.PathItems.clear();
    std::copy_if(FRows.begin(), FRows.end(), std::back_inserter(FSettings.PathItems),
                 [](const TPathItem& item) { return !item.Name.isEmpty(); });
    FSettings.WriteSetting();
}

int TPathItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int TPathItemListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnTotal;
}

QVariant TPathItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !HasRow(index.row()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TPathItem& item = FRows[size_t(index.row())];
    // Any column other than ColName shows the path; a valid index has only the two columns.
    return index.column() == ColName ? item.Name : item.Path;
}

QVariant TPathItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColName:
        // Headers are looked up in the current language on each call, so they follow a language
        // change.
        return TGLang::Current().Text(u"FmPathItemList", u"memDataName");
    case ColPath:
        return TGLang::Current().Text(u"FmPathItemList", u"memDataPath");
    default:
        return {};
    }
}
