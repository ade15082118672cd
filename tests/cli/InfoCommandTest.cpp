/*
 * Drives the info verb, which prints a text summary of a label file: paper, label grid, rotation,
 * printer, items with their bounds in millimetres, parameters, serial numbers and the data table.
 * Info runs the verb with its output and exit code captured. The tests check the summary of a file
 * holding every item kind, and the failure paths for a missing, truncated or foreign file.
 */
#include "cli/InfoCommand.h"
#include "items/ItemKinds.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int Code = 0;
    QString Out, Err;
};

TRun Info(const QString& path) {
    // Item kinds are registered before every run so the file's items can be created when it loads.
    RegisterItemKinds();
    TRun run;
    QTextStream out(&run.Out), err(&run.Err);
    run.Code = TInfoCommand::Run(path, out, err);
    out.flush();
    err.flush();
    return run;
}

} // namespace

TEST(InfoCommand, SummarisesALabelFile) {
    const TRun run = Info(QStringLiteral(KELVORA_TEST_DATA "/every_kind.mpt"));
    EXPECT_EQ(run.Code, 0);
    EXPECT_TRUE(run.Err.isEmpty());
    for (const char* line :
         {"Paper: 130 x 45.5 mm", "Label: 60 x 40 mm, 2 row(s) x 2 column(s)", "Rotation: 90 degrees",
          "Printer: Zebra ZT410", "Items: 9", "  TLabelBar1D Code (2, 12)-(42, 22) mm",
          "  TLabelText Title (3, 4)-(33.5, 10.25) mm \"Lot L-2026-12\\nLine & <two>\"",
          "  TLabelConvert Invert (44, 30)-(58, 38) mm", "Parameters: 2", "  LOT = L-2026-12",
          "Serial numbers: 1", "  SN1: current 8, first 10, last 2, step -2",
          "Data table: 0 row(s), current record 0"})
        EXPECT_TRUE(run.Out.contains(QString::fromUtf8(line))) << line << "\n" << run.Out.toStdString();
}

TEST(InfoCommand, FailsWithTheSystemsMessage) {
    QTemporaryDir dir;
    const TRun missing = Info(dir.filePath(QStringLiteral("none.mpt")));
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(missing.Err.startsWith(QStringLiteral("文件不存在"))) << missing.Err.toStdString();
    EXPECT_TRUE(missing.Out.isEmpty());

    const QString broken = dir.filePath(QStringLiteral("broken.mpt"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An unclosed document makes the XML reader fail, and that error is what gets reported.
    file.write("<LablePrint><Items>");
    file.close();
    const TRun bad = Info(broken);
    EXPECT_EQ(bad.Code, 1);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("XML error"))) << bad.Err.toStdString();

    const QString foreign = dir.filePath(QStringLiteral("foreign.mpt"));
    QFile other(foreign);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // Well-formed XML with a different root element is still refused with code 1.
    other.write("<Kelvora/>");
    other.close();
    EXPECT_EQ(Info(foreign).Code, 1);
}
