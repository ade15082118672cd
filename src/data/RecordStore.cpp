/*
 * Stores print records in a database: the local SQLite file data.db3 in the home folder, or a
 * MySQL or PostgreSQL server named by the application's settings. A TRecordStore opens or reuses
 * one named connection per thread and place, and its dialect picks the SQL for table lookup,
 * identity columns and duplicate detection. Every table has the same fixed columns: 28 mapped text
 * columns, then USER_NAME, LABEL_SN, LABEL_DATE, PRINT_TIME and TRIGGER_CNT. CreateTable, SaveData
 * and Rows check the table name before putting it in SQL. All values travel as bound parameters.
 */
#include "data/RecordStore.h"

#include "app/GLang.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "data/RecordBrowser.h"
#include "platform/CredentialStore.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace {

// The connect timeout in seconds, passed to the server drivers in each one's own option name.
constexpr int ConnectSeconds = 5;

// A driver may give an error with no text; the fallback keeps the user's message from being blank.
QString Fail(const QSqlError& error) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("database error") : text;
}

// The mapped columns in table order: SN_200, FIELD_50_01 to FIELD_50_20, FIELD_200_01 to
// FIELD_200_05, FIELD_500_01 and FIELD_500_02, 28 in all. The numbers are padded to two digits, so
// 7 gives "07".
QStringList BuildColumns() {
    QStringList columns{QStringLiteral("SN_200")};
    for (int i = 1; i <= 20; ++i)
        columns << QStringLiteral("FIELD_50_%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("FIELD_200_%1").arg(i, 2, 10, QLatin1Char('0'));
    columns << QStringLiteral("FIELD_500_01") << QStringLiteral("FIELD_500_02");
    return columns;
}

// The VARCHAR width of a mapped column: 200 for SN_200 and the FIELD_200 columns, 500 for the
// FIELD_500 columns, 50 for every other name.
int ColumnWidth(const QString& column) {
    if (column == u"SN_200" || column.startsWith(u"FIELD_200_"))
        return 200;
    if (column.startsWith(u"FIELD_500_"))
        return 500;
    return 50;
}

} // namespace

// Without application settings every member keeps its default value.
TRecordDbSettings TRecordDbSettings::FromApp() {
    TRecordDbSettings settings;
    if (const TGSET* set = TKelvoraApp::GSet()) {
        settings.Driver = set->RecordDbDriver;
        settings.Host = set->RecordDbHost;
        settings.Port = set->RecordDbPort;
        settings.Database = set->RecordDbName;
        settings.User = set->RecordDbUser;
    }
    return settings;
}

// The credential store's key, also used to tell server connections apart: driver, host, port,
// database and user joined by '|' after "records". For example, QPSQL, host db1, port 5432,
// database labels and user op give "records|QPSQL|db1|5432|labels|op".
QString TRecordDbSettings::PasswordKey() const {
    return QStringLiteral("records|%1|%2|%3|%4|%5").arg(Driver, Host).arg(Port).arg(Database, User);
}

// Built once on first use and shared by every store afterwards.
const QStringList& TRecordStore::MappedColumns() {
    static const QStringList columns = BuildColumns();
    return columns;
}

// Only ASCII letters, digits and '_' pass, from 1 to 64 characters, with no digit in front, so
// "_t1" passes while "1t" and "my-table" fail.
bool TRecordStore::IsPlainIdentifier(const QString& name) {
    if (name.isEmpty() || name.size() > 64 || name[0].isDigit())
        return false;
    for (QChar c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

void TRecordStore::CheckTableName(const QString& name) {
    if (!IsPlainIdentifier(name))
        throw EKelvoraError(TGLang::Current().Text(u"GLang", u"sMsgRecordTableNameIllegal") + u':' + name);
}

// QMYSQL and QPSQL choose their dialect. A local setting keeps the member's starting dialect. Any
// other driver name throws before a connection is made.
TRecordStore::TRecordStore(const TRecordDbSettings& settings) {
    if (settings.Driver == u"QMYSQL")
        FDialect = TDialect::MySql;
    else if (settings.Driver == u"QPSQL")
        FDialect = TDialect::Postgres;
    else if (!settings.IsLocal())
        throw EKelvoraError(QStringLiteral("Print records: unknown database driver %1").arg(settings.Driver));

    // A connection belongs to the thread that opened it; the print service
    // prints on its connection threads.
    const QString place =
        settings.IsLocal() ? THomeFolder::FilePath(QStringLiteral("data.db3")) : settings.PasswordKey();
    // The name joins the thread id and a hash of the file path or the credential key, in hex, so
    // each thread and each database get their own connection.
    FConnection = QStringLiteral("kelvora-records-%1-%2")
                      .arg(quintptr(QThread::currentThreadId()), 0, 16)
                      .arg(qHash(place), 0, 16);
    // An open connection on this thread is reused as it is, with no new settings and no second
    // open.
    if (QSqlDatabase::contains(FConnection) && QSqlDatabase::database(FConnection, false).isOpen())
        return;

    // A connection that exists but is closed is configured again and reopened instead of being
    // added twice.
    QSqlDatabase db =
        QSqlDatabase::contains(FConnection)
            ? QSqlDatabase::database(FConnection, false)
            : QSqlDatabase::addDatabase(settings.IsLocal() ? QStringLiteral("QSQLITE") : settings.Driver,
                                        FConnection);
    if (settings.IsLocal()) {
        db.setDatabaseName(place);
        // Two local programs printing at once wait for each other's insert.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        // The values go to the driver through its own setters, never spliced
        // into a connection text.
        db.setHostName(settings.Host);
        if (settings.Port > 0)
            db.setPort(settings.Port);
        db.setDatabaseName(settings.Database);
        db.setUserName(settings.User);
        db.setPassword(TCredentialStore::Lookup(settings.PasswordKey()));
        db.setConnectOptions(FDialect == TDialect::MySql
                                 ? QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(ConnectSeconds)
                                 : QStringLiteral("connect_timeout=%1").arg(ConnectSeconds));
    }
    // A failed open throws the driver's message; the connection stays registered under its name,
    // so the next store reconfigures and reopens it.
    if (!db.open())
        throw EKelvoraError(Fail(db.lastError()));
    // Makes the server exchange text as full UTF-8 on this connection, to match the utf8mb4
    // tables.
    if (FDialect == TDialect::MySql)
        QSqlQuery(QStringLiteral("SET NAMES utf8mb4"), db);
}

QString TRecordStore::Quoted(const QString& name) const {
    // The name is a plain identifier (CheckTableName); quoting keeps it a
    // name whatever word it is.
    return FDialect == TDialect::MySql ? u'`' + name + u'`' : u'"' + name + u'"';
}

bool TRecordStore::IsTableExist(const QString& name) {
    // The thread's connection is fetched without opening it, since the constructor has already
    // opened it.
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    switch (FDialect) {
    case TDialect::SQLite:
        query.prepare(
            QStringLiteral("SELECT count(*) cnt FROM sqlite_master WHERE type='table' AND name = ?"));
        break;
    case TDialect::MySql:
        query.prepare(QStringLiteral("SELECT count(*) cnt FROM information_schema.tables "
                                     "WHERE table_schema = DATABASE() AND table_name = ?"));
        break;
    case TDialect::Postgres:
        query.prepare(QStringLiteral("SELECT count(*) cnt FROM information_schema.tables "
                                     "WHERE table_schema = current_schema() AND table_name = ?"));
        break;
    }
    query.addBindValue(name);
    if (!query.exec())
        throw EKelvoraError(Fail(query.lastError()));
    // The count comes back in the first column; a missing row also counts as no table.
    return query.next() && query.value(0).toLongLong() > 0;
}

void TRecordStore::CreateTable(const QString& name) {
    CheckTableName(name);
    // The name is checked again here because this method may be called on its own.
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (").arg(Quoted(name));
    switch (FDialect) {
    case TDialect::SQLite:
        sql += QStringLiteral("ID INTEGER NOT NULL, ");
        break;
    case TDialect::MySql:
        sql += QStringLiteral("ID BIGINT NOT NULL AUTO_INCREMENT, ");
        break;
    case TDialect::Postgres:
        sql += QStringLiteral("ID BIGINT GENERATED BY DEFAULT AS IDENTITY, ");
        break;
    }
    for (const QString& column : MappedColumns())
        sql += QStringLiteral("%1 VARCHAR(%2), ").arg(column).arg(ColumnWidth(column));
    // The UNIQUE constraint on SN_200 is what makes a repeated serial value a duplicate insert.
    sql += QStringLiteral("USER_NAME VARCHAR(50), LABEL_SN BIGINT, LABEL_DATE VARCHAR(20), "
                          "PRINT_TIME VARCHAR(20), TRIGGER_CNT SMALLINT, PRIMARY KEY (ID), UNIQUE (SN_200))");
    if (FDialect == TDialect::MySql)
        sql += QStringLiteral(" DEFAULT CHARSET=utf8mb4");
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    if (!query.exec(sql))
        throw EKelvoraError(Fail(query.lastError()));
}

// Builds one INSERT with a '?' for each of the 33 columns and binds them in the same order. It
// returns Duplicate when the database refuses the row for its SN_200 constraint and Failed for any
// other error, with the message placed in error.
TRecordStore::TSaveResult TRecordStore::SaveData(const QString& name,
                                                 const std::vector<std::pair<QString, QString>>& values,
                                                 int64_t label_sn, int nTriggerCnt, const QDate& label_date,
                                                 const QDateTime& printTime, QString& error) {
    CheckTableName(name);
    const QStringList& columns = MappedColumns();
    QStringList names = columns;
    names << QStringLiteral("USER_NAME") << QStringLiteral("LABEL_SN") << QStringLiteral("LABEL_DATE")
          << QStringLiteral("PRINT_TIME") << QStringLiteral("TRIGGER_CNT");
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(Quoted(name), names.join(u','), marks.join(u',')))) {
        error = Fail(query.lastError());
        return TSaveResult::Failed;
    }
    // Every mapped column starts as a null string, so a column with no mapping is stored as NULL
    // rather than as empty text.
    std::vector<QVariant> bound(size_t(columns.size()), QVariant(QMetaType::fromType<QString>()));
    for (const auto& [column, value] : values) {
        const qsizetype at = columns.indexOf(column);
        if (at >= 0)
            bound[size_t(at)] = value;
    }
    for (const QVariant& value : bound)
        query.addBindValue(value);
    // USER_NAME is always bound as NULL.
    query.addBindValue(QVariant(QMetaType::fromType<QString>()));
    query.addBindValue(qlonglong(label_sn));
    query.addBindValue(label_date.toString(QStringLiteral("yyyy-MM-dd")));
    query.addBindValue(printTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    query.addBindValue(nTriggerCnt);
    if (query.exec())
        return TSaveResult::Saved;
    const QSqlError sqlError = query.lastError();
    error = Fail(sqlError);
    const QString code = sqlError.nativeErrorCode();
    // MySQL reports 1062 and PostgreSQL SQLSTATE 23505 for a broken unique key. For SQLite the
    // code looks for "UNIQUE" in the message text.
    const bool duplicate = FDialect == TDialect::MySql      ? code == u"1062"
                           : FDialect == TDialect::Postgres ? code == u"23505"
                                                            : error.contains(u"UNIQUE");
    return duplicate ? TSaveResult::Duplicate : TSaveResult::Failed;
}

TRecordSet TRecordStore::Rows(const QString& name, const QDate& start, const QDate& end) {
    CheckTableName(name);
    TRecordSet set;
    // A table that was never created gives an empty set: no columns and no rows.
    if (!IsTableExist(name))
        return set;
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    query.setForwardOnly(true);
    // PRINT_TIME is written "yyyy-MM-dd hh:mm:ss", so its first ten
    // characters are its day in every dialect.
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE substr(PRINT_TIME, 1, 10) >= ? AND "
                                 "substr(PRINT_TIME, 1, 10) <= ? ORDER BY ID ASC")
                      .arg(Quoted(name)));
    query.addBindValue(start.toString(QStringLiteral("yyyy-MM-dd")));
    query.addBindValue(end.toString(QStringLiteral("yyyy-MM-dd")));
    if (!query.exec())
        throw EKelvoraError(Fail(query.lastError()));
    // Column names come from the result and are upper-cased; Column and Value match them in any
    // case.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        set.Columns << record.fieldName(i).toUpper();
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < record.count(); ++i)
            row << (query.isNull(i) ? QString() : query.value(i).toString());
        set.Rows.push_back(std::move(row));
    }
    return set;
}
