/*
 * Prints a text summary of a label file for the info verb. Run checks that the file exists, loads
 * it and reports the load warnings. It then hands the label to WriteSummary, which writes the
 * sheet geometry, the items, the parameters, the serial numbers and the data-table state to out.
 */
#include "cli/InfoCommand.h"

#include "app/GLang.h"
#include "app/KelvoraApp.h"
#include "cli/VerbErrors.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "platform/NumberFormat.h"

#include <QFileInfo>

namespace {

// Formats Fixed4 millimetres with '.' as the decimal separator.
QString MM(Fixed4 v) {
    return TNumberFormat::FormatFixed4(v, u'.');
}

QString FileNotExistMessage() {
    return TGLang::Current().sMsgFileNotExist;
}

} // namespace

int TInfoCommand::Run(const QString& fileName, QTextStream& out, QTextStream& err) {
    if (!QFileInfo(fileName).isFile()) {
        TVerbErrors::Report(QStringLiteral("info"), FileNotExistMessage() + QStringLiteral(": ") + fileName,
                            err);
        return 1;
    }
    TLabelPrint doc;
    try {
        // Load failures that throw are caught below; a false return means the file is not a label.
        if (!doc.LoadFromFile(fileName)) {
            TVerbErrors::Report(QStringLiteral("info"), fileName + QStringLiteral(": not a label file"), err);
            return 1;
        }
        TVerbErrors::Warn(QStringLiteral("info"), doc.LoadWarnings, err);
        out << "Label: " << QFileInfo(fileName).absoluteFilePath() << "\n";
        WriteSummary(doc, out);
        out.flush();
    } catch (...) {
        TVerbErrors::Report(QStringLiteral("info"), std::current_exception(), err);
        return 1;
    }
    return 0;
}

void TInfoCommand::WriteSummary(const TLabelPrint& doc, QTextStream& out) {
    out << "Paper: " << MM(doc.FPaperWidth) << " x " << MM(doc.FPaperHeight) << " mm\n";
    out << "Label: " << MM(doc.FWidth) << " x " << MM(doc.FHeight) << " mm, " << doc.FRowCount << " row(s) x "
        << doc.FColumnCount << " column(s)\n";
    out << "Margins: left " << MM(doc.FLeft) << " mm, top " << MM(doc.FTop) << " mm, column gap "
        << MM(doc.FColumnMargin) << " mm, row gap " << MM(doc.FRowMargin) << " mm\n";
    // FRotateAngle counts quarter turns, shown here as degrees: 1 gives 90.
    out << "Rotation: " << doc.FRotateAngle * 90 << " degrees, design DPI " << doc.FDPI << "\n";
    out << "Printer: " << (doc.FIsDefPrinter ? QStringLiteral("(default printer)") : doc.FPrinterName)
        << "\n";

    out << "Items: " << doc.Items().size() << "\n";
    for (const auto& item : doc.Items()) {
        out << "  " << item->KindName() << " " << item->Name() << " (" << MM(item->Left()) << ", "
            << MM(item->Top()) << ")-(" << MM(item->Right()) << ", " << MM(item->Bottom()) << ") mm";
        // Items with text show their TextValue, with CR LF pairs written as a literal \n so each
        // item stays on one line.
        if (!item->Text().isEmpty())
            out << " \"" << QString(item->TextValue()).replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
                << "\"";
        out << "\n";
    }
    out << "Parameters: " << doc.FParas.size() << "\n";
    for (const auto& para : doc.FParas)
        out << "  " << para->Name << " = " << para->Value << "\n";
    out << "Serial numbers: " << doc.FSNs.size() << "\n";
    for (const auto& sn : doc.FSNs)
        out << "  " << sn->Name << ": current " << sn->ValueCur << ", first " << sn->ValueFirst << ", last "
            << sn->ValueLast << ", step " << sn->ValueStep << "\n";
    // Reports the row count together with the current record number.
    out << "Data table: " << doc.DataTable.RecordCount() << " row(s), current record "
        << doc.DataTable.RecNo() << "\n";
}
