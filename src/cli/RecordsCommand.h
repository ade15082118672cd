#pragma once

#include <QStringList>
#include <QTextStream>

// `kelvora records LABEL.mpt [--export FILE] [--from DATE --to DATE]`: the
// print records of a label, listed as tab-separated text or written to FILE
// (.csv, .txt, .xlsx, .xls). Returns 0 on success, 1 when the work failed
// (the message goes to err), 2 for a malformed command.
namespace TRecordsCommand {
int Run(const QStringList& args, QTextStream& out, QTextStream& err);
} // namespace TRecordsCommand
