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
    // Never throws: a source that cannot be read gives the empty text.
    static QString FieldValue(TLabelPrint& label, const QString& FieldName);
};
