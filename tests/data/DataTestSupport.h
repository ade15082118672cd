#pragma once

#include "model/LabelPrint.h"
#include "print/PrintTestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Helpers of the data-source tests: a probe that notes the texts a run
// prints, and files written into the test's home folder.
namespace TDataTest {
// Appends a probe item showing text and returns it.
TProbeItem* AddProbe(TLabelPrint& label, const QString& text);
// Prints records x copies on the fake printer (one label per sheet unless
// the label says otherwise) and returns the texts the probe printed. sheets,
// when given, receives how many sheets came out, also when the job fails.
QStringList Print(TLabelPrint& label, TProbeItem& probe, int records, int copies = 1, int* sheets = nullptr,
                  const QDateTime& date = QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
// Writes bytes to a file of the test's home folder and returns its path.
QString WriteFile(const QString& name, const QByteArray& bytes);
} // namespace TDataTest
