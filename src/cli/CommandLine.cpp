/*
 * Dispatches the command-line verbs to their command modules and maps each outcome to an exit
 * code: 0 for success, 1 for failure, 2 for usage. With no arguments it prints the bundled sample
 * label. Help words, .mpt paths and unknown verbs fall past the dispatch, and get the usage text
 * or a hint that the designer needs a display.
 */
#include "cli/CommandLine.h"

#include "cli/DataCommand.h"
#include "cli/InfoCommand.h"
#include "cli/PrintCommand.h"
#include "cli/RecordsCommand.h"
#include "cli/ServeCommand.h"
#include "cli/VerbErrors.h"
#include "print/PrinterPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

void Usage(QTextStream& err) {
    err << "Usage: kelvora [LABEL.mpt | VERB ...]\n"
           "  (no verb)   with a display: open the designer (on LABEL.mpt when given);\n"
           "              without one: print the bundled sample label through the PDF printer\n"
           "  info LABEL.mpt\n"
           "              print the layout, items, parameters, serial numbers and data rows of a label\n"
           "  print LABEL.mpt [--printer NAME | --pdf FILE.pdf | --png FOLDER [--dpi N]]\n"
           "                  [--records N] [--copies N] [--set PARAM=VALUE ...] [--wait SECONDS]\n"
           "              print the label; it is saved back so serial numbers go on, and held\n"
           "              meanwhile: another run of it waits up to --wait seconds (60)\n"
           "  preview LABEL.mpt [--sheet N] [--records N] [--copies N] [--dpi N] --out FILE.png\n"
           "              render one sheet of the job without printing or changing the label\n"
           "  export LABEL.mpt --out FILE.jpg [--border N] [--border-color #RRGGBB]\n"
           "              save the label as a picture (FILE.svg: its first 2D symbol)\n"
           "  printers    list the printers, the built-in PDF and PNG printers included\n"
           "  records LABEL.mpt [--export FILE] [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
           "              list the label's print records, or write them to FILE (.csv, .txt, .xlsx, .xls)\n"
           "  data import LABEL.mpt FILE [--sheet NAME]\n"
           "              replace the label's data rows with the file's (.txt tab text, .csv,\n"
           "              .xls, .xlsx; the first column into field1) and save the label\n"
           "  data export LABEL.mpt FILE\n"
           "              write the label's data rows to FILE (.txt, .csv, .xls, .xlsx)\n"
           "  serve [--port N] [--listen ADDRESS]\n"
           "              run the print service: print labels for the JSON requests of other\n"
           "              programs over TCP (port and address from the settings unless given);\n"
           "              SIGTERM or SIGINT stops it once the request in hand is done\n";
}

// Until the designer exists, the main job prints the bundled sample label
// through the PDF printer.
int PrintSample(QTextStream& out, QTextStream& err) {
    // The temporary folder and the sample copied into it are removed when dir leaves scope, after
    // printing has ended.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.mpt"));
    // The copy is made owner-writable because the print verb saves the label back.
    if (!QFile::copy(QStringLiteral(":/samples/sample.mpt"), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
        err << "The bundled sample label is missing." << Qt::endl;
        return 1;
    }
    TInfoCommand::Run(path, out, err);
    const QString pdf = TPrinters::OutputFolder() + QStringLiteral("/sample.pdf");
    // Prints six records to the PDF printer, and the print verb's exit code is passed on.
    const int code = TPrintCommand::Print(
        {path, QStringLiteral("--pdf"), pdf, QStringLiteral("--records"), QStringLiteral("6")}, out, err);
    if (code == 0)
        out << "The sample label was printed to " << pdf << Qt::endl;
    return code;
}

} // namespace

int TCommandLine::Run(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Drops the program name at index 0.
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return PrintSample(out, err);
    const QString verb = args.first();
    const QStringList rest = args.mid(1);
    // The verbs report their own failures; this catches what one let slip,
    // so a bad file is an error message, never an abort.
    try {
        // info with any other argument count falls through to the usage text and 2.
        if (verb == u"info" && args.size() == 2)
            return TInfoCommand::Run(args[1], out, err);
        if (verb == u"print")
            return TPrintCommand::Print(rest, out, err);
        if (verb == u"preview")
            return TPrintCommand::Preview(rest, out, err);
        if (verb == u"export")
            return TPrintCommand::Export(rest, out, err);
        if (verb == u"printers")
            return TPrintCommand::Printers(rest, out, err);
        if (verb == u"records")
            return TRecordsCommand::Run(rest, out, err);
        if (verb == u"data")
            return TDataCommand::Run(rest, out, err);
        if (verb == u"serve")
            return TServeCommand::Run(rest, out, err);
    } catch (...) {
        TVerbErrors::Report(verb, std::current_exception(), err);
        return 1;
    }
    // Checked after the verbs because no verb matches these words; the help text goes to out with
    // code 0, unlike the error usage.
    if (verb == u"-h" || verb == u"--help" || verb == u"help") {
        Usage(out);
        return 0;
    }
    // A bare label path would open the designer. All the arguments are joined with blanks into the
    // path shown, and the code is 2.
    if (verb.endsWith(QStringLiteral(".mpt"), Qt::CaseInsensitive)) {
        const QString path = args.join(u' ');
        err << "The designer needs a display (DISPLAY or WAYLAND_DISPLAY) to open " << path
            << ".\nWithout one, print the label with: kelvora print \"" << path << "\"" << Qt::endl;
        return 2;
    }
    Usage(err);
    return 2;
}
