/*
 * Wraps one named Qt SQL connection: the constructor picks a unique name and remembers the
 * creating thread, Open adds and sets up the connection on its first call and then connects, and
 * the destructor closes and removes it. A failure is kept as text with the password masked.
 */
#include "data/SqlConnection.h"

#include <QSqlError>
#include <QThread>
#include <atomic>

namespace {

// A process-wide counter gives every connection a distinct Qt name, such as kelvora-sql-1.
QString NextName() {
    static std::atomic<int> next{0};
    return QStringLiteral("kelvora-sql-") + QString::number(++next);
}

} // namespace

TSqlConnection::TSqlConnection(TSqlConnectionInfo info)
    : FInfo(std::move(info)), FName(NextName()), FThread(QThread::currentThread()) {}

bool TSqlConnection::OnThisThread() const {
    return FThread == QThread::currentThread();
}

TSqlConnection::~TSqlConnection() {
    if (FDatabase) {
        FDatabase->close();
        // The handle is released before removeDatabase so no copy of the connection is still in
        // use.
        FDatabase.reset();
        QSqlDatabase::removeDatabase(FName);
    }
}

bool TSqlConnection::Open() {
    // Throws before any connection is added when the kind is unknown or a value holds a control
    // character.
    FInfo.Check();
    if (!FDatabase) {
        FDatabase = QSqlDatabase::addDatabase(FInfo.QtDriver(), FName);
        // Invalid when the driver plugin for the kind cannot be loaded.
        if (!FDatabase->isValid()) {
            FLastError = QStringLiteral("No Qt SQL driver ") + FInfo.QtDriver();
            return false;
        }
        QSqlDatabase& db = *FDatabase;
        if (FInfo.DriverID == TSqlConnectionInfo::MsSql) {
            // The ODBC driver would append the login to the connection
            // string without quoting it, so the login goes in quoted here.
            db.setDatabaseName(FInfo.OdbcConnectionString());
        } else {
            db.setDatabaseName(FInfo.Database);
            // SQLite takes only the file path; the other kinds also get host, port, login and
            // password.
            if (FInfo.DriverID != TSqlConnectionInfo::SQLite) {
                db.setHostName(FInfo.Host());
                if (FInfo.Port() > 0)
                    db.setPort(FInfo.Port());
                db.setUserName(FInfo.UserName);
                db.setPassword(FInfo.Password);
            }
        }
        db.setConnectOptions(FInfo.ConnectOptions());
    }
    if (FDatabase->isOpen())
        return true;
    if (FDatabase->open()) {
        FLastError.clear();
        return true;
    }
    FLastError = FDatabase->lastError().text();
    // The password is masked in case the driver's message repeats it.
    if (!FInfo.Password.isEmpty())
        FLastError.replace(FInfo.Password, QStringLiteral("***"));
    return false;
}

bool TSqlConnection::IsOpen() const {
    return FDatabase && FDatabase->isOpen();
}
