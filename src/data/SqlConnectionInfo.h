#pragma once

#include <QString>
#include <cstdint>

class TLabelSql;

// Where an SQL source connects: the database kind, the server with an
// optional ":port", the database (a file path for SQLite), the login and the
// password. The values reach the Qt driver through its own setters; only SQL
// Server, reached through ODBC, needs a connection string, and that one
// quotes every value.
class TSqlConnectionInfo {
public:
    // The kinds by their DriverID; the last two follow the original three.
    enum TKind : int32_t { MsSql = 0, FireBird = 1, MySql = 2, PostgreSql = 3, SQLite = 4 };
    static constexpr int32_t KindCount = 5;

    int32_t DriverID = MsSql;
    QString Server;
    QString Database;
    QString UserName;
    QString Password;

    static TSqlConnectionInfo FromLabel(const TLabelSql& sql);
    friend bool operator==(const TSqlConnectionInfo&, const TSqlConnectionInfo&) = default;
    // "host:port:database:user:password", as the test servers announce them.
    static TSqlConnectionInfo FromServerText(int32_t driverID, const QString& serverText);

    // The kind's name in lists: "MS SQL Server", "FireBird", "MySQL", ...
    static QString KindName(int32_t driverID);
    // The Qt driver: QODBC, QIBASE, QMYSQL, QPSQL or QSQLITE; empty for an
    // unknown kind.
    QString QtDriver() const;
    // The server without its port, and the port (0 when none is given).
    QString Host() const;
    int Port() const;
    // Throws EKelvoraError when a value holds a control character or the
    // kind is unknown.
    void Check() const;

    // ODBC's quoting of one attribute value: in braces, "}" doubled.
    static QString OdbcQuoted(const QString& value);
    // The SQL Server connection string through FreeTDS, login included.
    QString OdbcConnectionString() const;
    // The driver options: connect time-outs and the character set.
    QString ConnectOptions() const;

    // Seconds a connection attempt may take before it gives up.
    static constexpr int ConnectTimeout = 5;
};
