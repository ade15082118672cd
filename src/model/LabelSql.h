#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class TXmlNode;

// The label's SQL data source: the connection, the read and write-back
// statements and how a print run walks the result.
//
// The password never goes into the label file in the clear: saving leaves
// the element empty and keeps the password in the user's credential store
// under the connection's key.
class TLabelSql {
public:
    TLabelSql();

    // 0 MS SQL Server, 1 Firebird, 2 MySQL.
    int32_t DriverID = 0;
    QString Server = QStringLiteral("127.0.0.1");
    QString Database = QStringLiteral("NorthWind");
    QString UserName = QStringLiteral("sa");
    QString Password;
    // 0 starts a run at the first row, 1 at the current row.
    int32_t BeginPos = 0;
    // The row to return to when the result is read again; never written to files.
    int32_t RecNo = 0;
    // 0 stays on the row, 1 moves one row down after each printed record.
    int32_t RecStep = 1;
    int32_t EnableWrite = 0;
    QStringList SqlRead;
    QStringList SqlWrite;

    // The password a new source starts with; empty unless start-up sets it.
    static QString& DefaultPassword();
    // The key of this connection in the credential store.
    QString CredentialKey() const;

    void Save2Node(TXmlNode* node) const;
    void Load4Node(const TXmlNode* node);

private:
    void StoreChangedPassword() const;

    // The connection key and password as the credential store last had them
    // for this source. Saving writes to the store only when they changed, so
    // a label never removes or overwrites a password it did not change.
    mutable QString FStoredKey;
    mutable QString FStoredPassword;
};
