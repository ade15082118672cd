#include "cli/CommandLine.h"

#include "cli/InfoCommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

void Usage(QTextStream& err) {
    err << "Usage: kelvora [info LABEL.mpt]\n"
           "  (no verb)   show the bundled sample label\n"
           "  info FILE   print the layout, items, parameters, serial numbers and data rows of a label "
           "file\n";
}

// Until the designer exists, the main job shows the bundled sample label.
int ShowSample(QTextStream& out, QTextStream& err) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.mpt"));
    if (!QFile::copy(QStringLiteral(":/samples/sample.mpt"), path)) {
        err << "The bundled sample label is missing." << Qt::endl;
        return 1;
    }
    return TInfoCommand::Run(path, out, err);
}

} // namespace

int TCommandLine::Run(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return ShowSample(out, err);
    const QString verb = args.first();
    if (verb == u"info" && args.size() == 2)
        return TInfoCommand::Run(args[1], out, err);
    if (verb == u"-h" || verb == u"--help" || verb == u"help") {
        Usage(out);
        return 0;
    }
    Usage(err);
    return 2;
}
