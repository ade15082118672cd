/*
 * Runs the print, preview, export and printers verbs. Parse turns the arguments into TOptions,
 * limited to each verb's allowed options. LoadLabel loads the label and applies the --set values,
 * and ChosenPrinter maps --pdf, --png or --printer to a printer port, keeping the label's own
 * printer otherwise. Print holds the label-file lock from loading to saving back, and saves the
 * serial numbers even after a partial run. Preview and Export never save the label. Exit codes are
 * 0 for success, 1 for failure and 2 for bad options.
 */
#include "cli/PrintCommand.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "cli/VerbErrors.h"
#include "content/LabelPara.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "print/LabelExport.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <limits>
#include <optional>

namespace {

// The options of the printing verbs; each verb accepts its own subset.
struct TOptions {
    QString label;
    QString printer;
    QString pdf;
    QString png;
    QString out;
    // 0 means no --dpi was given; the caller's default resolution then applies.
    double dpi = 0;
    int records = 1;
    int copies = 1;
    // 1-based as typed; Preview passes sheet - 1.
    int sheet = 1;
    // Width in pixels of the border around an exported picture.
    int border = 0;
    // Seconds a print run waits for another run of the same label to finish.
    int wait = 60;
    QColor borderColor = QColor(240, 240, 240);
    // Kept in command order; each value is applied in turn, so a later --set of the same parameter
    // wins.
    QList<QPair<QString, QString>> sets;
};

// Accepts only whole numbers at or above minimum, and writes value only on success.
bool ParseCount(const QString& text, int minimum, int& value) {
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (!ok || parsed < minimum)
        return false;
    value = parsed;
    return true;
}

// Parses "LABEL [--option value]..." with the options the verb allows.
std::optional<TOptions> Parse(const QStringList& args, const QStringList& allowed, QTextStream& err) {
    TOptions options;
    auto fail = [&](const QString& message) -> std::optional<TOptions> {
        err << message << Qt::endl;
        return std::nullopt;
    };
    // Any argument not starting with -- is the label, and a second one fails. Every option takes
    // the next argument as its value, even one that starts with --. A repeated option overwrites
    // its earlier value, except --set, which accumulates.
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(u"--")) {
            if (!options.label.isEmpty())
                return fail(QStringLiteral("Only one label file may be given: %1").arg(arg));
            options.label = arg;
            continue;
        }
        if (!allowed.contains(arg))
            return fail(QStringLiteral("Unknown option %1").arg(arg));
        if (i + 1 >= args.size())
            return fail(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = args[++i];
        if (arg == u"--printer")
            options.printer = value;
        else if (arg == u"--pdf")
            options.pdf = value;
        else if (arg == u"--png")
            options.png = value;
        else if (arg == u"--out")
            options.out = value;
        else if (arg == u"--dpi") {
            int dpi = 0;
            // --dpi must lie from 1 to 2400.
            if (!ParseCount(value, 1, dpi) || dpi > 2400)
                return fail(QStringLiteral("--dpi takes a resolution from 1 to 2400"));
            options.dpi = dpi;
        } else if (arg == u"--records") {
            if (!ParseCount(value, 1, options.records))
                return fail(QStringLiteral("--records takes a count of at least 1"));
        } else if (arg == u"--copies") {
            if (!ParseCount(value, 1, options.copies))
                return fail(QStringLiteral("--copies takes a count of at least 1"));
        } else if (arg == u"--sheet") {
            if (!ParseCount(value, 1, options.sheet))
                return fail(QStringLiteral("--sheet takes a sheet number from 1"));
        } else if (arg == u"--wait") {
            // Zero is accepted for --wait and for --border.
            if (!ParseCount(value, 0, options.wait))
                return fail(QStringLiteral("--wait takes a number of seconds"));
        } else if (arg == u"--border") {
            if (!ParseCount(value, 0, options.border))
                return fail(QStringLiteral("--border takes a width in pixels"));
        } else if (arg == u"--border-color") {
            // QColor parses "#RRGGBB" and the named colours; anything else gives an invalid
            // colour.
            options.borderColor = QColor(value);
            if (!options.borderColor.isValid())
                return fail(QStringLiteral("--border-color takes a colour such as #ff0000"));
        } else if (arg == u"--set") {
            const qsizetype eq = value.indexOf(u'=');
            // eq <= 0 rejects a missing '=' (-1) and an empty name such as "=x"; the value may be
            // empty or hold more '='.
            if (eq <= 0)
                return fail(QStringLiteral("--set takes PARAM=VALUE"));
            options.sets.append({value.left(eq), value.mid(eq + 1)});
        }
    }
    if (options.label.isEmpty())
        return fail(QStringLiteral("No label file given"));
    // Counts the output choices given, since each bool converts to 0 or 1.
    const int outputs =
        int(!options.printer.isEmpty()) + int(!options.pdf.isEmpty()) + int(!options.png.isEmpty());
    if (outputs > 1)
        return fail(QStringLiteral("Give at most one of --printer, --pdf and --png"));
    // --dpi without --png is allowed only for verbs that accept --sheet, which here is preview,
    // where it sets the rendering resolution.
    if (options.dpi > 0 && options.png.isEmpty() && !allowed.contains(QStringLiteral("--sheet")))
        return fail(QStringLiteral("--dpi applies to --png only"));
    return options;
}

QString FileNotExistMessage() {
    return TGLang::Current().sMsgFileNotExist;
}

// Loads the label and applies the --set values; reports and returns false on failure.
bool LoadLabel(const QString& verb, TLabelPrint& label, const TOptions& options, QTextStream& err) {
    if (!QFileInfo(options.label).isFile()) {
        TVerbErrors::Report(verb, FileNotExistMessage() + QStringLiteral(": ") + options.label, err);
        return false;
    }
    if (!label.LoadFromFile(options.label)) {
        TVerbErrors::Report(verb, options.label + QStringLiteral(": not a label file"), err);
        return false;
    }
    TVerbErrors::Warn(verb, label.LoadWarnings, err);
    // Every --set must name an existing parameter; the first unknown name stops the verb with 1
    // before anything prints.
    for (const auto& [name, value] : options.sets) {
        TLabelPara* para = label.FindPara(name);
        if (!para) {
            const TGLang& lang = TGLang::Current();
            TVerbErrors::Report(
                verb, QStringLiteral("%1 [%2] %3").arg(lang.sMsgPara, name, lang.sMsgNotExist), err);
            return false;
        }
        para->Value = value;
    }
    // Text values are recomputed only when a parameter changed.
    if (!options.sets.isEmpty())
        label.UpdateTextValue();
    return true;
}

// The printer the options name, or null for the one the label names.
std::unique_ptr<TPrinterPort> ChosenPrinter(const TOptions& options, double defaultDpi) {
    // Checked in the order --pdf, --png, --printer, though Parse allows only one of them. An
    // unknown printer name throws rather than falling back to the label's printer.
    if (!options.pdf.isEmpty())
        return TPrinters::OpenPdf(options.pdf);
    // The PNG printer takes --dpi when given, otherwise defaultDpi; both callers pass 300.
    if (!options.png.isEmpty())
        return TPrinters::OpenPng(options.png, options.dpi > 0 ? options.dpi : defaultDpi);
    if (!options.printer.isEmpty()) {
        auto printer = TPrinters::Open(options.printer);
        if (!printer) {
            throw EKelvoraError(TGLang::Current().sMsgPrinterNotExist + QStringLiteral(": ") +
                                options.printer);
        }
        return printer;
    }
    return nullptr;
}

// Runs a verb's work and reports a failure through the error handler and
// the log: 1 then, else what the work returned. Nothing escapes a verb.
template <class Work> int Reported(const QString& verb, QTextStream& err, Work work) {
    try {
        return work();
    } catch (...) {
        TVerbErrors::Report(verb, std::current_exception(), err);
    }
    return 1;
}

} // namespace

namespace TPrintCommand {

int Print(const QStringList& args, QTextStream& out, QTextStream& err) {
    // Print accepts neither --sheet nor --out, so --dpi here needs --png.
    const auto options =
        Parse(args,
              {QStringLiteral("--printer"), QStringLiteral("--pdf"), QStringLiteral("--png"),
               QStringLiteral("--dpi"), QStringLiteral("--records"), QStringLiteral("--copies"),
               QStringLiteral("--set"), QStringLiteral("--wait")},
              err);
    if (!options)
        return 2;
    TLabelPrint label;
    TPrintJob job(label);
    // Held from loading to saving back: another run of the same label waits,
    // so no two runs start from the same serial numbers.
    TLabelFileLock lock(options->label);
    // What the run last wrote to the label: the final save leaves the file
    // alone when the reserve wrote it as it ends.
    QByteArray written;
    bool ok = false;
    try {
        // A missing file skips the lock, and LoadLabel then reports it.
        if (QFileInfo(options->label).isFile())
            lock.Acquire(
                int(std::min<qint64>(qint64(options->wait) * 1000, std::numeric_limits<int>::max())));
        if (!LoadLabel(QStringLiteral("print"), label, *options, err))
            return 1;
        // The numbers this run will use are in the file before the first
        // label goes out.
        job.SetReserve([&] { label.SaveToFile(options->label, written); });
        if (auto printer = ChosenPrinter(*options, 300))
            job.UsePrinter(std::move(printer));
        QElapsedTimer clock;
        clock.start();
        qint64 lastReport = 0;
        // Progress goes to err, leaving out for the final summary.
        job.SetProgress([&](int labels, int total) {
            // Long jobs report about once a second.
            if (clock.elapsed() - lastReport >= 1000) {
                lastReport = clock.elapsed();
                err << "Printed " << labels << " of " << total << " labels" << Qt::endl;
            }
        });
        // True only when the sheet holds a single label, rows × columns = 1.
        const bool systemCopies = label.FRowCount * label.FColumnCount == 1;
        job.Print(options->copies, options->records, systemCopies, 0, QDateTime::currentDateTime());
        ok = true;
    } catch (...) {
        TVerbErrors::Report(QStringLiteral("print"), std::current_exception(), err);
    }
    // Read after the try block so that a run which threw still reports the labels already out.
    const int done = job.LabelsDone();
    // Saved back as the designer does, so serial numbers go on from where
    // this job left them; also after a failure once labels went out, so they
    // are not printed twice.
    if (ok || done > 0) {
        // A failed save-back reports and returns 1, even when every label printed.
        try {
            label.SaveToFile(options->label, written);
        } catch (...) {
            TVerbErrors::Report(QStringLiteral("print"), std::current_exception(), err);
            return 1;
        }
    }
    // Fewer labels than asked is never a plain success: the caller learns
    // how many came out and why the rest did not.
    const int asked = job.LabelsAsked();
    if (ok && done >= asked) {
        out << "Printed " << done << " labels on " << job.PagesDone() << " sheets" << Qt::endl;
        return 0;
    }
    // A run that succeeded but came up short reports the job's reason and then the count. A
    // failure with nothing asked returns 1, keeping only the error already reported.
    if (ok)
        TVerbErrors::Report(QStringLiteral("print"), job.EndedShort(), err);
    else if (asked == 0)
        return 1;
    // Example: with 40 asked and 25 done on one sheet this reports "Printed 25 of 40 labels on 1
    // sheets".
    TVerbErrors::Report(
        QStringLiteral("print"),
        QStringLiteral("Printed %1 of %2 labels on %3 sheets").arg(done).arg(asked).arg(job.PagesDone()),
        err);
    return 1;
}

int Preview(const QStringList& args, QTextStream& out, QTextStream& err) {
    const auto options = Parse(args,
                               {QStringLiteral("--printer"), QStringLiteral("--dpi"),
                                QStringLiteral("--records"), QStringLiteral("--copies"),
                                QStringLiteral("--sheet"), QStringLiteral("--out"), QStringLiteral("--set")},
                               err);
    if (!options)
        return 2;
    // Parse treats every option as optional, so the required --out is checked here.
    if (options->out.isEmpty()) {
        err << "preview needs --out FILE.png" << Qt::endl;
        return 2;
    }
    return Reported(QStringLiteral("preview"), err, [&] {
        TLabelPrint label;
        if (!LoadLabel(QStringLiteral("preview"), label, *options, err))
            return 1;
        TPrintJob job(label);
        // With --dpi the preview renders through a PNG printer with an empty folder at that
        // resolution; otherwise the named printer or the label's own printer sets it.
        if (options->dpi > 0)
            job.UsePrinter(TPrinters::OpenPng(QString(), options->dpi));
        else if (auto printer = ChosenPrinter(*options, 300))
            job.UsePrinter(std::move(printer));
        // The 1-based --sheet becomes 0-based for Preview.
        const QImage sheet = job.Preview(options->copies, options->records, options->sheet - 1);
        // QImage::save fails on a null image or a path it cannot write.
        if (!sheet.save(options->out, "PNG")) {
            TVerbErrors::Report(QStringLiteral("preview"), QStringLiteral("Cannot write ") + options->out,
                                err);
            return 1;
        }
        out << "Wrote " << options->out << " (" << sheet.width() << " x " << sheet.height() << " pixels)"
            << Qt::endl;
        return 0;
    });
}

int Export(const QStringList& args, QTextStream& out, QTextStream& err) {
    const auto options = Parse(args,
                               {QStringLiteral("--out"), QStringLiteral("--border"),
                                QStringLiteral("--border-color"), QStringLiteral("--set")},
                               err);
    if (!options)
        return 2;
    if (options->out.isEmpty()) {
        err << "export needs --out FILE.jpg (or FILE.svg for the first 2D symbol)" << Qt::endl;
        return 2;
    }
    return Reported(QStringLiteral("export"), err, [&] {
        TLabelPrint label;
        if (!LoadLabel(QStringLiteral("export"), label, *options, err))
            return 1;
        // An .svg extension, in any case, picks the 2D-symbol export; any other extension goes to
        // SaveToJpeg.
        if (options->out.endsWith(u".svg", Qt::CaseInsensitive)) {
            if (!TLabelExport::Draw2D2Meta(label, options->out)) {
                TVerbErrors::Report(
                    QStringLiteral("export"),
                    QStringLiteral("Nothing written: the label's first 2D barcode is not a QR Code "
                                   "or Data Matrix symbol, or it has none"),
                    err);
                return 1;
            }
        } else
            TLabelExport::SaveToJpeg(label, options->out, options->border, options->borderColor);
        out << "Wrote " << options->out << Qt::endl;
        return 0;
    });
}

int Printers(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (!args.isEmpty()) {
        err << "printers takes no arguments" << Qt::endl;
        return 2;
    }
    // The default is marked by comparing names, one printer per line.
    const QString standard = TPrinters::DefaultName();
    for (const QString& name : TPrinters::Names())
        out << name << (name == standard ? QStringLiteral("  (default)") : QString()) << "\n";
    out.flush();
    return 0;
}

} // namespace TPrintCommand
