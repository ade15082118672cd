/*
 * Keeps one process-wide copy of table tb1 of the home folder's SQLite file in memory and writes
 * every change through to the file. Instance builds the object on first use and again whenever the
 * home folder resolves to another file; construction opens the connection, creates the table when
 * missing and reads all rows. Append and DeleteIf change the database in one transaction and only
 * after the commit change the in-memory rows, so a failure thrown from the database leaves the
 * memory copy as it was. WriteMarks updates one row's print count and time by its id. The creating
 * thread uses the named connection, and every other thread gets a clone of its own from Database.
 */
#include "data/SharedTable.h"

#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <memory>

namespace {

const QString DatabaseName = QStringLiteral("kelvora.db3");
const QString TableName = QStringLiteral("tb1");

// A function-level static, so the table is built on first use and Close can reset it.
std::unique_ptr<TSharedTable>& Current() {
    static std::unique_ptr<TSharedTable> table;
    return table;
}

// Every database failure leaves through here as an EKelvoraError of the database kind, carrying
// the driver's text.
[[noreturn]] void Fail(const QSqlError& error) {
    throw EKelvoraError(error.text(), TErrorKind::Database);
}

// The insert and the select both use this list, so bound positions and read positions follow the
// same column order.
QString ColumnList() {
    QStringList names;
    for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColPrintTime; ++col)
        names << TLabelDataTable::FieldName(col);
    return names.join(u',');
}

// A null cell becomes a null QVariant, which binds as SQL NULL; text columns bind as text and the
// rest as integers.
QVariant CellValue(const TLabelDataTable& table, int row, int col) {
    if (table.IsNull(row, col))
        return QVariant();
    if (TLabelDataTable::IsTextColumn(col))
        return table.TextValue(row, col);
    return table.IntValue(row, col);
}

} // namespace

TSharedTable& TSharedTable::Instance() {
    auto& table = Current();
    const QString fileName = THomeFolder::FilePath(DatabaseName);
    // Rebuilt when the home folder now gives another file path, so the new file is opened and
    // read.
    if (!table || table->FFileName != fileName) {
        // The old table must be destroyed first: its destructor removes the connection by the
        // shared name, and reset(new ...) alone would run that destructor after the new object had
        // added its connection under the same name, removing the new one.
        table.reset();
        table.reset(new TSharedTable(fileName));
    }
    return *table;
}

// The next Instance call opens the file and reads all rows again.
void TSharedTable::Close() {
    Current().reset();
}

// The constructing thread owns the named connection; other threads are handed clones by Database.
TSharedTable::TSharedTable(QString fileName)
    : FFileName(std::move(fileName)), FConnection(QStringLiteral("kelvora-shared-table")),
      FOwner(QThread::currentThread()) {
    Open();
}

TSharedTable::~TSharedTable() {
    {
        // The handle lives in its own scope so it is gone before removeDatabase, which expects no
        // handle to the connection to remain.
        QSqlDatabase db = QSqlDatabase::database(FConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnection);
}

QSqlDatabase TSharedTable::Database() {
    if (QThread::currentThread() == FOwner)
        return QSqlDatabase::database(FConnection);
    // A connection serves only the thread that opened it: the print
    // service's threads get their own to the same file, closed when the
    // thread ends.
    struct TThreadConnection {
        QString Name;
        QString FileName;
        void Drop() {
            if (Name.isEmpty())
                return;
            {
                QSqlDatabase db = QSqlDatabase::database(Name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(Name);
            Name.clear();
        }
        ~TThreadConnection() { Drop(); }
    };
    // thread_local, so its destructor drops the clone when the thread ends.
    thread_local TThreadConnection connection;
    // Shared by all threads, so each clone gets a distinct name, such as kelvora-shared-table-3.
    static std::atomic<int> serial{0};
    // A clone made for an earlier file is dropped and replaced when the home folder's file has
    // changed.
    if (connection.Name.isEmpty() || connection.FileName != FFileName) {
        connection.Drop();
        connection.Name = FConnection + QStringLiteral("-%1").arg(++serial);
        connection.FileName = FFileName;
        // The clone copies the owner's driver and file name.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(FConnection, connection.Name);
        if (!db.open())
            Fail(db.lastError());
    }
    return QSqlDatabase::database(connection.Name);
}

void TSharedTable::Open() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    db.setDatabaseName(FFileName);
    if (!db.open())
        Fail(db.lastError());
    // SQLite assigns id; the field columns and print_time are text, print_cnt an integer.
    QStringList columns{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColField20; ++col)
        columns << TLabelDataTable::FieldName(col) + QStringLiteral(" VARCHAR(100)");
    columns << QStringLiteral("print_cnt INTEGER") << QStringLiteral("print_time VARCHAR(30)");
    QSqlQuery create(db);
    // IF NOT EXISTS leaves an existing table and its rows untouched.
    if (!create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(TableName, columns.join(u','))))
        Fail(create.lastError());
    Reload();
}

void TSharedTable::Reload() {
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    // Forward-only, since the rows are read once from the top.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id,%1 FROM %2 ORDER BY id").arg(ColumnList(), TableName)))
        Fail(query.lastError());
    // The current record is remembered so a reload keeps the place.
    const int recNo = FTable.RecNo();
    // Rows go into a fresh table that replaces FTable only after the whole read, so a failed
    // select leaves FTable as it was.
    TLabelDataTable rows;
    while (query.next()) {
        const int row = rows.AppendRecord();
        // query.value(col) is read by table column number, so the select's order (id first, then
        // ColumnList) must match the numbering that starts at ColId.
        for (int col = TLabelDataTable::ColId; col < TLabelDataTable::ColumnCount; ++col) {
            const QVariant value = query.value(col);
            // A NULL cell is left unset.
            if (value.isNull())
                continue;
            if (TLabelDataTable::IsTextColumn(col))
                rows.SetText(row, col, value.toString());
            else
                rows.SetInt(row, col, value.toInt());
        }
    }
    FTable = std::move(rows);
    // A saved 0, when nothing was current, becomes 1 so the table starts on its first record; any
    // other number is set back as it was.
    FTable.SetRecNo(recNo == 0 ? 1 : recNo);
}

void TSharedTable::Append(const TLabelDataTable& rows) {
    QSqlDatabase db = Database();
    // Either all rows reach the file or none do.
    if (!db.transaction())
        Fail(db.lastError());
    QSqlQuery insert(db);
    QStringList marks;
    for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColPrintTime; ++col)
        marks << QStringLiteral("?");
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(TableName, ColumnList(), marks.join(u',')))) {
        db.rollback();
        Fail(insert.lastError());
    }
    // The ids SQLite gives, in row order, so the in-memory copies carry them.
    std::vector<int> ids;
    ids.reserve(size_t(rows.RecordCount()));
    for (int row = 0; row < rows.RecordCount(); ++row) {
        for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColPrintTime; ++col)
            insert.bindValue(col - TLabelDataTable::ColField1, CellValue(rows, row, col));
        if (!insert.exec()) {
            // The error is kept before the rollback so the message thrown is the insert's.
            const QSqlError error = insert.lastError();
            db.rollback();
            Fail(error);
        }
        ids.push_back(insert.lastInsertId().toInt());
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        Fail(error);
    }
    // The in-memory table changes only after the commit, so it never holds rows the file lacks.
    const int recNo = FTable.RecNo();
    for (int row = 0; row < rows.RecordCount(); ++row) {
        // Each appended row gets its database id and the non-null cells of the source row.
        const int to = FTable.AppendRecord();
        FTable.SetInt(to, TLabelDataTable::ColId, ids[size_t(row)]);
        for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColPrintTime; ++col) {
            if (rows.IsNull(row, col))
                continue;
            if (TLabelDataTable::IsTextColumn(col))
                FTable.SetText(to, col, rows.TextView(row, col));
            else
                FTable.SetInt(to, col, rows.IntValue(row, col));
        }
    }
    // The current record is set back when there was one.
    if (recNo > 0)
        FTable.SetRecNo(recNo);
}

int TSharedTable::DeleteIf(const std::function<bool(int row)>& pick) {
    // One flag per row keeps pick's answer, so the in-memory delete after the commit uses the same
    // choice without calling pick again.
    std::vector<bool> picked(size_t(FTable.RecordCount()));
    QSqlDatabase db = Database();
    if (!db.transaction())
        Fail(db.lastError());
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(TableName));
    for (int row = 0; row < FTable.RecordCount(); ++row) {
        if (!pick(row))
            continue;
        picked[size_t(row)] = true;
        // Each picked row is deleted by its id.
        remove.bindValue(0, FTable.IntValue(row, TLabelDataTable::ColId));
        if (!remove.exec()) {
            const QSqlError error = remove.lastError();
            db.rollback();
            Fail(error);
        }
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        Fail(error);
    }
    // Runs only after the commit; the count returned is what DeleteRecordsIf reports.
    return FTable.DeleteRecordsIf([&picked](int row) { return bool(picked[size_t(row)]); });
}

void TSharedTable::WriteMarks(int row) {
    // A row out of range is ignored without touching the database.
    if (row < 0 || row >= FTable.RecordCount())
        return;
    QSqlQuery update(Database());
    // Only the two mark columns are written, and the row is found by its id.
    update.prepare(QStringLiteral("UPDATE %1 SET print_cnt=?, print_time=? WHERE id=?").arg(TableName));
    // Null marks bind as SQL NULL.
    update.bindValue(0, CellValue(FTable, row, TLabelDataTable::ColPrintCnt));
    update.bindValue(1, CellValue(FTable, row, TLabelDataTable::ColPrintTime));
    update.bindValue(2, FTable.IntValue(row, TLabelDataTable::ColId));
    if (!update.exec())
        Fail(update.lastError());
}
