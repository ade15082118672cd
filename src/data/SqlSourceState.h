#pragma once

#include "data/SqlConnectionInfo.h"
#include "data/SqlResult.h"
#include "model/DataSources.h"

#include <QString>
#include <memory>
#include <optional>

class TLabelPrint;
class TSqlConnection;

// What a document keeps of its SQL source between runs: the connection, the
// read statement that produced the open result, and that result with its
// current row. Each document has its own, so documents printed side by side
// never share a cursor.
class TSqlSourceState : public TDataSourceState {
public:
    TSqlSourceState();
    ~TSqlSourceState() override;

    // The document's state, made when it has none yet.
    static TSqlSourceState& Of(TLabelPrint& label);
    // The document's state when it has one.
    static TSqlSourceState* Find(TLabelPrint& label);

    // Connects with info (reusing the open connection when info is the same)
    // and runs statement; the result becomes the open one with its first row
    // current. Throws EKelvoraError: the control-character message, or
    // failMessage followed by the driver's text when detailed.
    void Open(const TSqlConnectionInfo& info, const QString& statement, const QString& failMessage,
              bool detailed);
    // Runs the open statement again and goes back to the row it stood on, or
    // to the first row when there are fewer rows now. Throws like Open.
    void Refresh(const QString& failMessage, bool detailed);
    void Close();

    bool IsOpen() const { return FResult.has_value(); }
    TSqlResult& Result() { return *FResult; }
    TSqlConnection* Connection() { return FConnection.get(); }
    const TSqlConnectionInfo& OpenInfo() const { return FInfo; }
    const QString& OpenStatement() const { return FStatement; }

    // Set when opening the source for the tokens failed: the tokens then
    // stay empty without trying again until a print, a refresh or a window
    // clears it.
    // The settings that failed: edited settings are tried at once.
    bool Failed = false;
    TSqlConnectionInfo FailedInfo;
    QString FailedStatement;

private:
    [[noreturn]] static void Fail(const QString& failMessage, bool detailed, const QString& detail);

    std::unique_ptr<TSqlConnection> FConnection;
    TSqlConnectionInfo FInfo;
    QString FStatement;
    std::optional<TSqlResult> FResult;
};
