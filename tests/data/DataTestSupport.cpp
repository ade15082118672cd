/*
 * Test helpers around a print run. AddProbe puts a probe item on the label. Print runs a job for
 * that label on a fake printer and returns the texts the probe recorded, in order. WriteFile puts
 * bytes under the home folder and returns the path whether or not the write succeeded.
 */
#include "DataTestSupport.h"

#include "platform/HomeFolder.h"
#include "print/PrintJob.h"

#include <QFile>

namespace TDataTest {

TProbeItem* AddProbe(TLabelPrint& label, const QString& text) {
    auto probe = std::make_unique<TProbeItem>(&label, text);
    TProbeItem* raw = probe.get();
    label.AppendItem(std::move(probe));
    return raw;
}

QStringList Print(TLabelPrint& label, TProbeItem& probe, int records, int copies, int* sheets,
                  const QDateTime& date) {
    // Clearing first means a probe reused across runs reports only this run's texts.
    probe.Hits.clear();
    TPrintJob job(label);
    auto printer = std::make_unique<TFakePrinter>();
    struct TCount {
        TFakePrinter* printer;
        int* sheets;
        // The destructor also runs while an exception unwinds, so sheets is set even when
        // job.Print throws.
        ~TCount() {
            if (sheets)
                *sheets = int(printer->Pages.size());
        }
    } count{printer.get(), sheets};
    job.UsePrinter(std::move(printer));
    job.Print(copies, records, false, 0, date);
    QStringList texts;
    for (const auto& hit : probe.Hits)
        texts << hit.Text;
    return texts;
}

QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = THomeFolder::FilePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace TDataTest
