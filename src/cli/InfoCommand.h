#pragma once

#include <QString>
#include <QTextStream>

class TLabelPrint;

// `kelvora info LABEL.mpt`: the label's sheet, items, parameters, serial
// numbers and data table, as text.
class TInfoCommand {
public:
    // 0 on success; 1 with the system's message on err when the file cannot
    // be read.
    static int Run(const QString& fileName, QTextStream& out, QTextStream& err);
    static void WriteSummary(const TLabelPrint& doc, QTextStream& out);
};
