#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

struct TRecordSet;

// Where the print records are kept: the local "data.db3" in the home folder,
// or a MariaDB or PostgreSQL database that several stations share.
struct TRecordDbSettings {
    QString Driver; // empty: local; "QMYSQL" or "QPSQL": shared
    QString Host;
    int Port = 0;
    QString Database;
    QString User;

    bool IsLocal() const { return Driver.isEmpty(); }
    // The settings of the application, local when there is none.
    static TRecordDbSettings FromApp();
    // The key of the password in the credential store.
    QString PasswordKey() const;
};

// The database of the print records as this thread reaches it: one
// connection per thread and settings, opened on first use and kept open.
// Every statement names the record table quoted, and every value goes in as
// a bound parameter.
class TRecordStore {
public:
    enum class TDialect { SQLite, MySql, Postgres };

    // The 28 columns a mapping may fill, in the order they are offered.
    static const QStringList& MappedColumns();
    // Letters, digits and underscores, not starting with a digit.
    static bool IsPlainIdentifier(const QString& name);
    // Throws EKelvoraError with the system's message for a name that is not
    // a plain identifier.
    static void CheckTableName(const QString& name);

    // Opens (or reuses) the connection; the local file is created when
    // missing. Throws EKelvoraError with the driver's message.
    explicit TRecordStore(const TRecordDbSettings& settings = TRecordDbSettings::FromApp());

    TDialect Dialect() const { return FDialect; }
    bool IsTableExist(const QString& name);
    // Creates the table unless it exists (another station may be creating it
    // at the same moment).
    void CreateTable(const QString& name);

    // The outcome of one insert: written, refused as a second SN_200 of the
    // same value, or failed with the database's message.
    enum class TSaveResult { Saved, Duplicate, Failed };
    // values: column name and value of each mapping, in mapping order; a
    // later mapping of the same column wins, columns no mapping names stay
    // empty. error receives the database's message.
    TSaveResult SaveData(const QString& name, const std::vector<std::pair<QString, QString>>& values,
                         int64_t label_sn, int nTriggerCnt, const QDate& label_date,
                         const QDateTime& printTime, QString& error);
    // Rows whose PRINT_TIME falls on a day from start to end, by ID. Throws
    // EKelvoraError with the database's message.
    TRecordSet Rows(const QString& name, const QDate& start, const QDate& end);

private:
    QString Quoted(const QString& name) const;

    QString FConnection;
    TDialect FDialect = TDialect::SQLite;
};
