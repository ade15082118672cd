/*
 * Builds and saves a minimal label for the command-line tests: one 40 x 30 mm label per sheet
 * carrying one 2D symbol whose text is S followed by the serial number SN, which starts at 1042.
 * When a table name is given, one save item also records that same text in field SN_200. Callers
 * get the saved path, or an empty string when no file appeared.
 */
#include "CliLabels.h"

#include "content/LabelSN.h"
#include "items/LabelBar2D.h"
#include "model/LabelPrint.h"
#include "model/LabelSaveItem.h"

#include "platform/Fixed4.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace TCliLabels {

QString RecordedLabel(const QString& folder, const QString& table, const QString& name) {
    TLabelPrint label;
    label.FPaperWidth = 40_mm;
    label.FPaperHeight = 30_mm;
    label.FWidth = 40_mm;
    label.FHeight = 30_mm;
    label.FRowCount = 1;
    label.FColumnCount = 1;
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
    sn->SNLen = 4;
    sn->ValueCur = QStringLiteral("1042");
    sn->ValueLast = QStringLiteral("9999");
    label.AddSN(std::move(sn));
    auto qr = std::make_unique<TLabelBar2D>(&label);
    qr->FBarcodeType = 2;
    qr->SetText(QStringLiteral("S[#&SN&#]"));
    qr->SetLeft(5_mm);
    qr->SetTop(2_mm);
    qr->SetRight(31_mm);
    qr->SetBottom(28_mm);
    label.AppendItem(std::move(qr));
    if (!table.isEmpty()) {
        label.FSaveTableName = table;
        auto item = std::make_unique<TLabelSaveItem>();
        item->FieldName = QStringLiteral("SN_200");
        item->Caption = QStringLiteral("Serial");
        item->Text = QStringLiteral("S[#&SN&#]");
        label.FSaveItems.push_back(std::move(item));
    }
    const QString path = QDir(folder).filePath(name);
    label.SaveToFile(path);
    // Success is judged by whether the file exists after saving.
    return QFile::exists(path) ? path : QString();
}

} // namespace TCliLabels
