/*
 * Implements the records verb. Parse turns the arguments into options, then Run checks that the
 * label file exists and loads, confirms the label has records, and fetches the rows between the
 * two dates from the record store. The rows are then either listed by List as tab-separated text
 * on out or handed to TRecordBrowser::Export. The record count always goes to err. A parse failure
 * returns 2, and every other failure, thrown exceptions included, is reported through TVerbErrors
 * and returns 1.
 */
#include "cli/RecordsCommand.h"

#include "app/GLang.h"
#include "cli/VerbErrors.h"
#include "data/RecordBrowser.h"
#include "data/RecordStore.h"
#include "model/LabelPrint.h"
#include "model/LabelSaveItem.h"

#include <QDate>
#include <QFileInfo>

namespace {

// An empty label means no positional argument was seen yet, and an empty exportFile means the rows
// are listed on out.
struct TOptions {
    QString label;
    QString exportFile;
    // The whole history unless limited; the window's six-month limit is for
    // browsing by hand, not for scripts.
    QDate from{1, 1, 1};
    QDate to{9999, 12, 31};
};

bool Parse(const QStringList& args, TOptions& options, QString& problem) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // The value is checked before it is taken, so the ++i below never reads past the end; for
        // example "a.mpt --to" fails with "--to needs a value".
        if ((arg == u"--export" || arg == u"--from" || arg == u"--to") && !hasValue) {
            problem = arg + QStringLiteral(" needs a value");
            return false;
        }
        if (arg == u"--export") {
            options.exportFile = args[++i];
        } else if (arg == u"--from" || arg == u"--to") {
            // A date that does not parse is rejected with the offending text; when a flag is
            // repeated, the last value wins.
            const QDate date = QDate::fromString(args[++i], Qt::ISODate);
            if (!date.isValid()) {
                problem = arg + QStringLiteral(" takes a date as YYYY-MM-DD: ") + args[i];
                return false;
            }
            (arg == u"--from" ? options.from : options.to) = date;
        } else if (arg.startsWith(u"--") || !options.label.isEmpty()) {
            problem = QStringLiteral("unexpected argument: ") + arg;
            return false;
        } else {
            options.label = arg;
        }
    }
    if (options.label.isEmpty()) {
        problem = QStringLiteral("no label file given");
        return false;
    }
    return true;
}

// The header is ID, then each save item's field, then the three fixed columns; removeDuplicates
// keeps the first occurrence, so a save item named ID or LABEL_SN adds no second column. Each
// value loses CR and has LF and tab turned into spaces, so every record stays on one line with as
// many columns as the header.
void List(const TLabelPrint& label, const TRecordSet& records, QTextStream& out) {
    QStringList names{QStringLiteral("ID")};
    for (const auto& item : label.FSaveItems)
        names << item->FieldName;
    names << QStringLiteral("LABEL_SN") << QStringLiteral("LABEL_DATE") << QStringLiteral("PRINT_TIME");
    names.removeDuplicates();
    out << names.join(u'\t') << "\n";
    for (int row = 0; row < int(records.Rows.size()); ++row) {
        QStringList fields;
        for (const QString& name : names)
            fields << records.Value(row, name).remove(u'\r').replace(u'\n', u' ').replace(u'\t', u' ');
        out << fields.join(u'\t') << "\n";
    }
}

} // namespace

int TRecordsCommand::Run(const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString verb = QStringLiteral("records");
    TOptions options;
    QString problem;
    if (!Parse(args, options, problem)) {
        err << "records: " << problem << "\n"
            << "Usage: kelvora records LABEL.mpt [--export FILE] [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n";
        err.flush();
        return 2;
    }
    if (!QFileInfo(options.label).isFile()) {
        TVerbErrors::Report(verb, TGLang::Current().sMsgFileNotExist + QStringLiteral(": ") + options.label,
                            err);
        return 1;
    }
    try {
        TLabelPrint label;
        if (!label.LoadFromFile(options.label)) {
            TVerbErrors::Report(verb, options.label + QStringLiteral(": not a label file"), err);
            return 1;
        }
        if (!TRecordBrowser::HasRecords(label)) {
            TVerbErrors::Report(verb, TGLang::Current().Text(u"Main", u"sMsgNoDataSave"), err);
            return 1;
        }
        // With no --from or --to, the defaults of TOptions span the whole history.
        const TRecordSet records = TRecordStore().Rows(label.FSaveTableName, options.from, options.to);
        if (options.exportFile.isEmpty()) {
            List(label, records, out);
            out.flush();
        } else {
            TRecordBrowser::Export(label, records, options.exportFile);
        }
        // The count goes to err rather than out, so out carries only the table and can be piped.
        err << records.Rows.size() << " record(s)"
            << (options.exportFile.isEmpty() ? QString()
                                             : QStringLiteral(" written to ") + options.exportFile)
            << "\n";
        err.flush();
    } catch (...) {
        TVerbErrors::Report(verb, std::current_exception(), err);
        return 1;
    }
    return 0;
}
