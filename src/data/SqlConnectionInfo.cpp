/*
 * Describes an SQL source and turns it into what the Qt drivers take: the driver name, the host
 * and port split from the server text, the connect options, and for SQL Server an ODBC connection
 * string through FreeTDS. Check is the gate before connecting, rejecting an unknown kind and
 * control characters. FromLabel and FromServerText build the description from a label's settings
 * or from one colon-separated text.
 */
#include "data/SqlConnectionInfo.h"

#include "app/GLang.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"

#include <QFileInfo>

namespace {

// Any character in Unicode's control category counts, such as a line feed or a NUL.
bool HasControlChar(const QString& value) {
    for (QChar c : value)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The FreeTDS driver by its file, so no ODBC driver registration is needed.
QString FreeTdsDriver() {
    static const QString path = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");
    // The library's file when present; otherwise the driver name FreeTDS, which ODBC looks up
    // among its registered drivers.
    return QFileInfo::exists(path) ? path : QStringLiteral("FreeTDS");
}

} // namespace

TSqlConnectionInfo TSqlConnectionInfo::FromLabel(const TLabelSql& sql) {
    TSqlConnectionInfo info;
    info.DriverID = sql.DriverID;
    info.Server = sql.Server;
    info.Database = sql.Database;
    info.UserName = sql.UserName;
    info.Password = sql.Password;
    return info;
}

TSqlConnectionInfo TSqlConnectionInfo::FromServerText(int32_t driverID, const QString& serverText) {
    TSqlConnectionInfo info;
    info.DriverID = driverID;
    const QStringList parts = serverText.split(u':');
    // With fewer than five parts only DriverID is set. The password takes every part after the
    // fourth, so its colons survive: "db1:1433:stock:sa:p:w" gives server "db1:1433", database
    // "stock", user "sa" and password "p:w".
    if (parts.size() >= 5) {
        info.Server = parts[0] + u':' + parts[1];
        info.Database = parts[2];
        info.UserName = parts[3];
        info.Password = parts.mid(4).join(u':');
    }
    return info;
}

QString TSqlConnectionInfo::KindName(int32_t driverID) {
    switch (driverID) {
    case MsSql:
        return QStringLiteral("MS SQL Server");
    case FireBird:
        return QStringLiteral("FireBird");
    case MySql:
        return QStringLiteral("MySQL");
    case PostgreSql:
        return QStringLiteral("PostgreSQL");
    case SQLite:
        return QStringLiteral("SQLite");
    default:
        return {};
    }
}

QString TSqlConnectionInfo::QtDriver() const {
    switch (DriverID) {
    case MsSql:
        return QStringLiteral("QODBC");
    case FireBird:
        return QStringLiteral("QIBASE");
    case MySql:
        return QStringLiteral("QMYSQL");
    case PostgreSql:
        return QStringLiteral("QPSQL");
    case SQLite:
        return QStringLiteral("QSQLITE");
    default:
        return {};
    }
}

QString TSqlConnectionInfo::Host() const {
    // A bracketed IPv6 address keeps its colons; otherwise the last colon
    // starts the port when digits follow it.
    const QString server = Server.trimmed();
    if (server.startsWith(u'[')) {
        const qsizetype close = server.indexOf(u']');
        // "[::1]:5432" gives "::1"; a bracket never closed gives the whole text.
        return close > 0 ? server.mid(1, close - 1) : server;
    }
    const qsizetype colon = server.lastIndexOf(u':');
    // Only a single colon followed by a valid port splits: "db1:3306" gives "db1", while "db1:x"
    // and an unbracketed "fe80::1" stay whole.
    if (colon > 0 && server.indexOf(u':') == colon && Port() > 0)
        return server.left(colon);
    return server;
}

int TSqlConnectionInfo::Port() const {
    const QString server = Server.trimmed();
    qsizetype colon = server.lastIndexOf(u':');
    if (server.startsWith(u'[')) {
        const qsizetype close = server.indexOf(u']');
        // A bracketed address needs its colon right after "]": "[::1]:5432" gives 5432, "[::1]"
        // gives 0.
        if (close < 0 || colon != close + 1)
            return 0;
    } else if (colon <= 0 || server.indexOf(u':') != colon) {
        return 0;
    }
    bool ok = false;
    const int port = server.mid(colon + 1).toInt(&ok);
    // Only 1 to 65535 count; "db1:0" and "db1:70000" both give 0.
    return ok && port > 0 && port < 65536 ? port : 0;
}

void TSqlConnectionInfo::Check() const {
    // An unknown kind is reported as a connection error.
    if (QtDriver().isEmpty())
        throw EKelvoraError(TGLang::Current().sMsgConnectToSqlError);
    for (const QString* value : {&Server, &Database, &UserName, &Password})
        if (HasControlChar(*value))
            throw EKelvoraError(TGLang::Current().sMsgSqlControlChar);
}

QString TSqlConnectionInfo::OdbcQuoted(const QString& value) {
    QString quoted = value;
    // Doubling "}" keeps a brace inside the value from ending it: "a}b" becomes "{a}}b}".
    quoted.replace(u'}', QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

QString TSqlConnectionInfo::OdbcConnectionString() const {
    QString text = QStringLiteral("Driver=") + OdbcQuoted(FreeTdsDriver()) + QStringLiteral(";Server=") +
                   OdbcQuoted(Host());
    // The port goes as its own attribute, since Host has already dropped it.
    if (Port() > 0)
        text += QStringLiteral(";Port=") + QString::number(Port());
    text += QStringLiteral(";Database=") + OdbcQuoted(Database) + QStringLiteral(";UID=") +
            OdbcQuoted(UserName) + QStringLiteral(";PWD=") + OdbcQuoted(Password) +
            QStringLiteral(";ClientCharset=UTF-8");
    return text;
}

QString TSqlConnectionInfo::ConnectOptions() const {
    const QString seconds = QString::number(ConnectTimeout);
    switch (DriverID) {
    case MsSql:
        return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=") + seconds;
    case FireBird:
        // FireBird gets the character set and no time-out option.
        return QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    case MySql:
        return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=") + seconds;
    case PostgreSql:
        return QStringLiteral("connect_timeout=") + seconds;
    // SQLite and unknown kinds get no options.
    default:
        return {};
    }
}
