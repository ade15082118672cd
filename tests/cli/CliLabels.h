#pragma once

#include <QString>

// Label files the command-line tests write.
namespace TCliLabels {
// A 40 x 30 mm label, one per sheet, with a QR Code of its serial number
// "S" + SN (at 1042) that records the same text in SN_200 of table; no
// mapping when table is empty. Returns the file's path, empty on failure.
QString RecordedLabel(const QString& folder, const QString& table,
                      const QString& name = QStringLiteral("rec.mpt"));
} // namespace TCliLabels
