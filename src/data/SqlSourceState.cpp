#include "data/SqlSourceState.h"

#include "data/SqlConnection.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"

TSqlSourceState::TSqlSourceState() = default;

TSqlSourceState::~TSqlSourceState() = default;

TSqlSourceState& TSqlSourceState::Of(TLabelPrint& label) {
    if (auto* state = Find(label))
        return *state;
    // The document's slot serves the SQL source alone.
    label.DataSourceState = std::make_unique<TSqlSourceState>();
    return static_cast<TSqlSourceState&>(*label.DataSourceState);
}

TSqlSourceState* TSqlSourceState::Find(TLabelPrint& label) {
    return dynamic_cast<TSqlSourceState*>(label.DataSourceState.get());
}

void TSqlSourceState::Fail(const QString& failMessage, bool detailed, const QString& detail) {
    throw EKelvoraError(detailed && !detail.isEmpty() ? failMessage + u'\n' + detail : failMessage);
}

void TSqlSourceState::Open(const TSqlConnectionInfo& info, const QString& statement,
                           const QString& failMessage, bool detailed) {
    info.Check();
    FResult.reset();
    // Qt lets a connection serve only the thread that made it: a document
    // printed by a service thread gets a connection of that thread. The rows
    // already fetched are plain values any thread reads.
    if (!FConnection || FConnection->Info() != info || !FConnection->IsOpen() || !FConnection->OnThisThread())
        FConnection = std::make_unique<TSqlConnection>(info);
    FInfo = info;
    FStatement = statement;
    if (!FConnection->Open()) {
        const QString detail = FConnection->LastError();
        FConnection.reset();
        Fail(failMessage, detailed, detail);
    }
    TSqlResult result;
    QString error;
    if (!result.Fetch(FConnection->Database(), statement, error)) {
        // A connection that broke is made anew next time.
        if (!FConnection->Database().isOpen())
            FConnection.reset();
        Fail(failMessage, detailed, error);
    }
    FResult = std::move(result);
}

void TSqlSourceState::Refresh(const QString& failMessage, bool detailed) {
    const int recNo = FResult ? FResult->RecNo() : 1;
    const TSqlConnectionInfo info = FInfo;
    const QString statement = FStatement;
    Open(info, statement, failMessage, detailed);
    if (!FResult->Goto(recNo))
        FResult->First();
}

void TSqlSourceState::Close() {
    FResult.reset();
    FConnection.reset();
}
