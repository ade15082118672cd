// `kelvora records`: the print records of a label file, listed or exported,
// after `kelvora print` wrote them.
#include "cli/RecordsCommand.h"
#include "cli/PrintCommand.h"

#include "CliLabels.h"
#include "app/GLang.h"
#include "data/DataLayer.h"
#include "items/ItemKinds.h"
#include "model/DataSources.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int Code = 0;
    QString Out, Err;
};

// Runs a verb with its streams captured; the records verb and the print verb share this signature.
TRun Invoke(int (*verb)(const QStringList&, QTextStream&, QTextStream&), const QStringList& args) {
    TRun run;
    QTextStream out(&run.Out), err(&run.Err);
    run.Code = verb(args, out, err);
    return run;
}

class RecordsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        RegisterDataSources();
        // Each test starts from a label that records its serial text in SN_200 of table cli_rec.
        Label = TCliLabels::RecordedLabel(Dir.path(), QStringLiteral("cli_rec"));
        ASSERT_FALSE(Label.isEmpty());
    }
    // Installing nullptr leaves no data source behind for the next test.
    void TearDown() override { TDataSources::Install(nullptr); }

    QTemporaryDir Dir;
    QString Label;
};

TEST_F(RecordsCommandTest, ListsAndExportsWhatPrintRecorded) {
    const QString pdf = Dir.filePath(QStringLiteral("out.pdf"));
    // Printing three labels records the serial numbers 1042, 1043 and 1044, each with its
    // S-prefixed text.
    ASSERT_EQ(Invoke(TPrintCommand::Print, {Label, "--pdf", pdf, "--records", "3"}).Code, 0);

    const TRun list = Invoke(TRecordsCommand::Run, {Label});
    EXPECT_EQ(list.Code, 0) << list.Err.toStdString();
    const QStringList lines = list.Out.split(u'\n', Qt::SkipEmptyParts);
    // A header line plus one tab-separated line per record.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("ID\tSN_200\tLABEL_SN\tLABEL_DATE\tPRINT_TIME"));
    for (int i = 1; i <= 3; ++i) {
        const QStringList fields = lines[i].split(u'\t');
        ASSERT_EQ(fields.size(), 5);
        // For i = 1 the record holds S1042 in SN_200 and 1042 in LABEL_SN.
        EXPECT_EQ(fields[1], QStringLiteral("S%1").arg(1041 + i));
        EXPECT_EQ(fields[2], QString::number(1041 + i));
    }
    // The count goes to the error stream, which keeps the output to the table alone.
    EXPECT_TRUE(list.Err.contains(QStringLiteral("3 record(s)")));

    const QString csv = Dir.filePath(QStringLiteral("records.csv"));
    EXPECT_EQ(Invoke(TRecordsCommand::Run, {Label, "--export", csv}).Code, 0);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The CSV ends each of its four lines, header included, with CRLF.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count(QStringLiteral("\r\n")), 4);

    const TRun later = Invoke(TRecordsCommand::Run, {Label, "--from", "2099-01-01", "--to", "2099-12-31"});
    EXPECT_EQ(later.Code, 0);
    // A date range with no prints leaves only the header line.
    EXPECT_EQ(later.Out.split(u'\n', Qt::SkipEmptyParts).size(), 1);
}

TEST_F(RecordsCommandTest, RefusesWhatItCannotDo) {
    // Missing arguments, a date in another form than the year-month-day one accepted above,
    // --export without a path and an extra argument are usage errors with 2. A missing file fails
    // with 1.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{}, 2},
        {{Label, "--from", "3/1/2026"}, 2},
        {{Label, "--export"}, 2},
        {{Label, "extra"}, 2},
        {{Dir.filePath("missing.mpt")}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Invoke(TRecordsCommand::Run, c.args).Code, c.code) << c.args.join(u' ').toStdString();

    const QString plain = TCliLabels::RecordedLabel(Dir.path(), QString());
    // A label saved without a table has nothing recorded, so the verb fails with the program's own
    // localised message.
    const TRun none = Invoke(TRecordsCommand::Run, {plain});
    EXPECT_EQ(none.Code, 1);
    EXPECT_TRUE(none.Err.contains(TGLang().Text(u"Main", u"sMsgNoDataSave")));
}

} // namespace
