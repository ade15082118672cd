#pragma once

#include <QStringList>
#include <QTextStream>

// The data verbs of the command line, on the data table a label file holds:
//   data import LABEL.mpt FILE [--sheet NAME]  replaces the rows with the file's
//   data export LABEL.mpt FILE                 writes the rows to the file
// The file's extension picks the form: .txt tab text, .csv comma text, .xls
// and .xlsx workbooks. Returns 0 on success, 1 when the work failed, 2 for a
// malformed command.
namespace TDataCommand {
int Run(const QStringList& args, QTextStream& out, QTextStream& err);
} // namespace TDataCommand
