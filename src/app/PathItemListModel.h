#pragma once

#include "app/PathItem.h"

#include <QAbstractTableModel>
#include <vector>

class TGSET;

// The table behind the short-name list dialog: the print service's short names
// of label files. Entries with an empty short name are not shown; closing
// writes the table back into the settings, in table order.
class TPathItemListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { ColName, ColPath };
    static constexpr int ColumnTotal = 2;

    explicit TPathItemListModel(TGSET& settings, QObject* parent = nullptr);

    const std::vector<TPathItem>& Rows() const { return FRows; }
    // Edit and delete need a current row.
    bool HasRow(int row) const { return row >= 0 && row < int(FRows.size()); }

    // Appends a row (the edit dialog's OK after "新增"); returns its index.
    int Add(const TPathItem& item);
    // Changes the file of a row; the short name stays (read-only on edit).
    bool Edit(int row, const QString& path);
    bool Delete(int row);
    // Re-reads "Setting.ini" and shows its list again.
    void Refresh();
    // Rebuilds the settings' short names from the table, leaving out empty
    // names, and writes "Setting.ini". Throws EKelvoraError when it cannot.
    void Close();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Load();

    TGSET& FSettings;
    std::vector<TPathItem> FRows;
};
