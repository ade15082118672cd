#pragma once

#include "model/LabelDataTable.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QThread;

// The data table all labels share: table tb1 of "kelvora.db3" in the home
// folder, created with its columns when missing. Its rows are kept in memory
// as a data table and every change is written through, so reading a cell
// never waits on the database. Rows carry the ids SQLite gives them.
class TSharedTable {
public:
    // The process's shared table, opened (and read) on first use or when the
    // home folder changed since.
    static TSharedTable& Instance();
    // Forgets the open database; the next use opens and reads it again.
    static void Close();

    TLabelDataTable& Table() { return FTable; }
    QString FileName() const { return FFileName; }

    // Reads the rows again, keeping the current record where it can.
    // Throws EKelvoraError.
    void Reload();
    // Adds the rows in one transaction; on failure nothing is added.
    // Throws EKelvoraError.
    void Append(const TLabelDataTable& rows);
    // Deletes the rows picked in one transaction; returns how many.
    // Throws EKelvoraError.
    int DeleteIf(const std::function<bool(int row)>& pick);
    // Writes the row's print_cnt and print_time. Throws EKelvoraError.
    void WriteMarks(int row);

    ~TSharedTable();
    TSharedTable(const TSharedTable&) = delete;
    TSharedTable& operator=(const TSharedTable&) = delete;

private:
    explicit TSharedTable(QString fileName);
    void Open();
    // The calling thread's connection to the database. Throws EKelvoraError.
    QSqlDatabase Database();

    QString FFileName;
    QString FConnection;
    QThread* FOwner;
    TLabelDataTable FTable;
};
