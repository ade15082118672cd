// Build tool: turns the user manual from Markdown into the PDF the program
// opens, under the file name the program looks for, in each folder given.
#include "app/BuiltInTexts.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>

namespace {

// Tables with thin single rules and a shaded heading row, as printed tables
// usually look, instead of the double rules of the plain import.
void DressTables(QTextDocument& doc) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorderCollapse(true);
        format.setBorder(0.5);
        format.setBorderBrush(QColor(0x90, 0xa4, 0xae));
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat heading = cell.format();
            heading.setBackground(QColor(0xe3, 0xf2, 0xfd));
            cell.setFormat(heading);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: ManualPdf MANUAL.md FOLDER...\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(source.errorString()));
        return 1;
    }
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setMarkdown(QString::fromUtf8(source.readAll()));
    DressTables(doc);

    const QString fileName = TBuiltInTexts::FindText(u"Main", u"ManualFileName")->Text.toString();
    for (const QString& folder : args.mid(2)) {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(fileName);
        QPdfWriter writer(path);
        writer.setTitle(QStringLiteral("Kelvora User Manual"));
        writer.setCreator(QStringLiteral("Kelvora"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        // Without a page size of its own the document is laid out on the
        // writer's pages with margins of 2 cm, and numbers them.
        doc.print(&writer);
        if (!QFile::exists(path)) {
            std::fprintf(stderr, "%s: not written\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
