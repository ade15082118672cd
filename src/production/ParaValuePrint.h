#pragma once

#include <QString>
#include <functional>

class TLabelPrint;

// Prints an open label with one of its parameters set to a value, the way a
// scan station prints each scan: one record, the copies asked, dated now.
class TParaValuePrint {
public:
    // How long another run of the same label file (the command line, the
    // print service) may keep it before this print gives up.
    static constexpr int LockWaitMs = 5000;

    // The label file is held from setting the value to saving back and the
    // print service waits meanwhile. An unknown parameter fails before
    // anything prints; saveBack runs after the print when the label has a
    // file, also after a failure once labels came out, so the serial numbers
    // used are never used again. Throws EKelvoraError with the system's
    // message, also when the run ended before any label came out.
    static void Print(TLabelPrint& label, const QString& fileName, const QString& paraName,
                      const QString& value, int copies, const std::function<void()>& saveBack);
};
