#pragma once

#include <QString>
#include <memory>

class TLabelPrint;
class TRecordSource;

// The label's SQL source: its result as a run walks it, and the values of its
// columns for the tokens.
class TSqlSource {
public:
    // Opens or re-reads the result; throws EKelvoraError with the system's message.
    static std::unique_ptr<TRecordSource> OpenForRun(TLabelPrint& label);
    // Never throws: a source that cannot be read gives the empty text. After
    // a failed connection it does not try again until ClearFailure.
    static QString FieldValue(TLabelPrint& label, const QString& FieldName);
    // Lets the tokens try the connection again; the windows call it on each
    // action, a print run and a refresh do it themselves.
    static void ClearFailure(TLabelPrint& label);
};
