/*
 * Implements "data import" and "data export". Run splits --sheet from three positional words.
 * Import reads a table file into the loaded label and saves the label, holding the label-file lock
 * throughout. Export writes the label's rows out and takes no lock. Failures are reported through
 * TVerbErrors with code 1, and malformed commands print the usage with 2.
 */
#include "cli/DataCommand.h"

#include "app/GLang.h"
#include "cli/VerbErrors.h"
#include "data/DataTableIo.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"

#include <QFileInfo>

namespace {

// Long enough for a print run of the same label to finish.
constexpr int LockWaitMs = 60000;

const QString Verb = QStringLiteral("data");

// Returns 2 so that callers can return its result directly.
int Usage(QTextStream& err) {
    err << "Usage: kelvora data import LABEL.mpt FILE [--sheet NAME]\n"
           "       kelvora data export LABEL.mpt FILE\n";
    return 2;
}

// Load warnings are reported but do not stop the verb.
bool Load(TLabelPrint& label, const QString& path, QTextStream& err) {
    if (!QFileInfo(path).isFile()) {
        TVerbErrors::Report(Verb, TGLang::Current().sMsgFileNotExist + QStringLiteral(": ") + path, err);
        return false;
    }
    if (!label.LoadFromFile(path)) {
        TVerbErrors::Report(Verb, path + QStringLiteral(": not a label file"), err);
        return false;
    }
    TVerbErrors::Warn(Verb, label.LoadWarnings, err);
    return true;
}

int Import(const QString& labelFile, const QString& file, const QString& sheet, QTextStream& out,
           QTextStream& err) {
    // Held from loading to saving, so a print run of the label never
    // saves its marks over the new rows or the other way round.
    TLabelFileLock lock(labelFile);
    // The lock is taken only when the label exists; Load then reports a missing file.
    if (QFileInfo(labelFile).isFile())
        lock.Acquire(LockWaitMs);
    TLabelPrint label;
    if (!Load(label, labelFile, err))
        return 1;
    QString missingSheet;
    // Picks the sheet as a 1-based index: 1 when none is named. An unknown name records a message
    // listing the sheets and yields 0 (-1 + 1).
    const TSheetChoice choice = [&](const QStringList& names) {
        if (sheet.isEmpty())
            return 1;
        const int index = int(names.indexOf(sheet));
        if (index < 0)
            missingSheet =
                QStringLiteral("No sheet \"%1\" in %2; its sheets: %3").arg(sheet, file, names.join(u", "));
        return index + 1;
    };
    TLabelDataTable rows;
    const TImportResult read = TDataTableIo::ReadRows(file, label.dataIgnoreFirsLine1, choice, rows);
    // A missing sheet is reported in preference to whatever the read returned.
    if (!missingSheet.isEmpty()) {
        TVerbErrors::Report(Verb, missingSheet, err);
        return 1;
    }
    if (!read.Ok) {
        TVerbErrors::Report(Verb, read.Error, err);
        return 1;
    }
    const int count = rows.RecordCount();
    // The rows replace the label's table only after a successful read, so a failed import leaves
    // the file as it was.
    label.DataTable = std::move(rows);
    label.SaveToFile(labelFile);
    out << "Imported " << count << " rows into " << labelFile << Qt::endl;
    return 0;
}

int Export(const QString& labelFile, const QString& file, QTextStream& out, QTextStream& err) {
    TLabelPrint label;
    if (!Load(label, labelFile, err))
        return 1;
    QString error;
    if (!TDataTableIo::WriteRows(label.DataTable, file, &error)) {
        TVerbErrors::Report(Verb, error, err);
        return 1;
    }
    out << "Exported " << label.DataTable.RecordCount() << " rows to " << file << Qt::endl;
    return 0;
}

} // namespace

namespace TDataCommand {

// --sheet may appear anywhere; the positional words are the action, the label and the file.
int Run(const QStringList& args, QTextStream& out, QTextStream& err) {
    QStringList positional;
    QString sheet;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--sheet") {
            if (i + 1 >= args.size())
                return Usage(err);
            sheet = args[++i];
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 3)
        return Usage(err);
    const QString& action = positional[0];
    try {
        if (action == u"import")
            return Import(positional[1], positional[2], sheet, out, err);
        // export with --sheet falls through to the usage text.
        if (action == u"export" && sheet.isEmpty())
            return Export(positional[1], positional[2], out, err);
    } catch (...) {
        TVerbErrors::Report(Verb, std::current_exception(), err);
        return 1;
    }
    return Usage(err);
}

} // namespace TDataCommand
