#pragma once

#include <QChar>
#include <QString>
#include <memory>

class TLabelPrint;
class TRecordSource;

// The label's text-file source: the lines of its file as a run walks them,
// and the pieces of the current line for the tokens.
class TTxtSource {
public:
    // Loads the file; throws EKelvoraError with the system's message.
    static std::unique_ptr<TRecordSource> OpenForRun(TLabelPrint& label);
    // Never throws: a missing file or a short line gives the empty text.
    static QString FieldValue(TLabelPrint& label, int index);
    // The field separator of a Delimeter setting; unknown settings give ",".
    static QChar Separator(int delimeter);
};
