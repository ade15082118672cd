#pragma once

#include "data/SqlConnectionInfo.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QThread;

// One open database connection under a name of its own. A Qt connection
// belongs to the thread that made it, so a connection serves the thread that
// created this object only.
class TSqlConnection {
public:
    explicit TSqlConnection(TSqlConnectionInfo info);
    ~TSqlConnection();
    TSqlConnection(const TSqlConnection&) = delete;
    TSqlConnection& operator=(const TSqlConnection&) = delete;

    // Connects, giving up after a few seconds. False with LastError() when
    // it fails; throws EKelvoraError when a value holds a control character.
    bool Open();
    bool IsOpen() const;
    // The driver's message of the last failure, never with the password.
    const QString& LastError() const { return FLastError; }

    const TSqlConnectionInfo& Info() const { return FInfo; }
    // Whether the calling thread may use the connection.
    bool OnThisThread() const;
    QSqlDatabase& Database() { return *FDatabase; }

private:
    TSqlConnectionInfo FInfo;
    QString FName;
    QThread* FThread;
    std::optional<QSqlDatabase> FDatabase;
    QString FLastError;
};
