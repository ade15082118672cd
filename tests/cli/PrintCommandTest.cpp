/*
 * Exercises the print, preview, export and printers verbs in-process against a writable copy of
 * the sample label. Invoke runs any verb with its streams captured, while SerialNumber and Bytes
 * read files back, so each test checks both the output and what the verb left on disk. Print saves
 * the advanced serial number into the label, whereas preview and export must leave the file
 * byte-for-byte unchanged. Failures exit with 1 or 2 and say why on the error stream.
 */
#include "cli/PrintCommand.h"
#include "app/KelvoraApp.h"
#include "platform/HomeFolder.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Outside any namespace: the macro declares the resource's init function.
static void InitSamples() {
    Q_INIT_RESOURCE(samples);
}

namespace {

struct TRun {
    int Code = 0;
    QString Out, Err;
};

using TVerb = int (*)(const QStringList&, QTextStream&, QTextStream&);

// Every verb shares this signature, so one helper can run any of them; item kinds are registered
// first because the verbs load the label.
TRun Invoke(TVerb verb, const QStringList& args) {
    RegisterItemKinds();
    TRun run;
    QTextStream out(&run.Out), err(&run.Err);
    run.Code = verb(args, out, err);
    out.flush();
    err.flush();
    return run;
}

// A writable copy of the bundled sample: two 50 x 30 mm labels a sheet, a
// serial number at 1042, parameters PRODUCT and LOT.
class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitSamples();
        // The tests edit the label before a verb runs.
        RegisterItemKinds();
        Label = Dir.filePath(QStringLiteral("sample.mpt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/samples/sample.mpt"), Label));
        // Files copied out of Qt resources come out read-only, and the print verb must save the
        // serial number back.
        QFile::setPermissions(Label, QFile::ReadOwner | QFile::WriteOwner);
    }
    QString SerialNumber() const {
        TLabelPrint label;
        EXPECT_TRUE(label.LoadFromFile(Label));
        // Reads the current serial number back from disk, or an empty string when the label has
        // none.
        return label.FSNs.empty() ? QString() : label.FSNs.front()->ValueCur;
    }
    QByteArray Bytes(const QString& file) const {
        QFile f(file);
        // Empty when the file cannot be opened, so checks on a missing output fail rather than
        // crash.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir Dir;
    QString Label;
};

} // namespace

TEST_F(PrintCommandTest, PrintsToPdfAndSavesTheSerialNumberBack) {
    const QString pdf = Dir.filePath(QStringLiteral("out.pdf"));
    const TRun run = Invoke(TPrintCommand::Print,
                            {Label, QStringLiteral("--pdf"), pdf, QStringLiteral("--records"),
                             QStringLiteral("5"), QStringLiteral("--set"), QStringLiteral("LOT=L9")});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_TRUE(Bytes(pdf).startsWith("%PDF"));
    // Five labels at two a sheet take three sheets, the last one half full, and the saved serial
    // number moves from 1042 by five to 1047.
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Printed 5 labels on 3 sheets"))) << run.Out.toStdString();
    EXPECT_EQ(SerialNumber(), QStringLiteral("1047"));
}

TEST_F(PrintCommandTest, PrintsOnePngPerSheetNamedInSheetOrder) {
    const QString folder = Dir.filePath(QStringLiteral("png"));
    const TRun run =
        Invoke(TPrintCommand::Print, {Label, QStringLiteral("--png"), folder, QStringLiteral("--dpi"),
                                      QStringLiteral("203"), QStringLiteral("--records"), QStringLiteral("3"),
                                      QStringLiteral("--copies"), QStringLiteral("2")});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const QStringList pages = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 3);
    const QImage first(QDir(folder).filePath(pages.first()));
    // 104 / 25.4 x 203 ≈ 831.2 and 50 / 25.4 x 203 ≈ 399.6, so the sheet size is rounded to whole
    // pixels.
    EXPECT_EQ(first.size(), QSize(831, 400)); // 104 x 50 mm at 203 dpi
    // Three records with two copies each fill three sheets of two, yet the serial number advances
    // only once per record, from 1042 to 1045.
    EXPECT_EQ(SerialNumber(), QStringLiteral("1045"));
}

TEST_F(PrintCommandTest, PreviewAndExportLeaveTheLabelAsItWas) {
    const QByteArray before = Bytes(Label);
    const QString png = Dir.filePath(QStringLiteral("sheet.png"));
    const TRun preview = Invoke(TPrintCommand::Preview,
                                {Label, QStringLiteral("--sheet"), QStringLiteral("2"),
                                 QStringLiteral("--records"), QStringLiteral("4"), QStringLiteral("--dpi"),
                                 QStringLiteral("300"), QStringLiteral("--out"), png});
    ASSERT_EQ(preview.Code, 0) << preview.Err.toStdString();
    // Four records make two sheets, so sheet 2 exists; at 300 dpi it measures 104 / 25.4 x 300 ≈
    // 1228.3 by 50 / 25.4 x 300 ≈ 590.6 pixels.
    EXPECT_EQ(QImage(png).size(), QSize(1228, 591));

    const QString jpg = Dir.filePath(QStringLiteral("label.jpg"));
    const TRun exported = Invoke(TPrintCommand::Export, {Label, QStringLiteral("--out"), jpg,
                                                         QStringLiteral("--border"), QStringLiteral("4")});
    ASSERT_EQ(exported.Code, 0) << exported.Err.toStdString();
    EXPECT_FALSE(QImage(jpg).isNull());
    const QString svg = Dir.filePath(QStringLiteral("symbol.svg"));
    ASSERT_EQ(Invoke(TPrintCommand::Export, {Label, QStringLiteral("--out"), svg}).Code, 0);
    EXPECT_TRUE(Bytes(svg).contains("<svg"));
    // Neither the preview nor either export saved anything into the label.
    EXPECT_EQ(Bytes(Label), before);
}

TEST_F(PrintCommandTest, ListsTheVirtualPrinters) {
    const TRun run = Invoke(TPrintCommand::Printers, {});
    EXPECT_EQ(run.Code, 0);
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Kelvora PDF"))) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Kelvora PNG")));
}

// Usage errors exit with 2 and failures while running exit with 1. The messages checked are the
// verb's own text or the system's message.
TEST_F(PrintCommandTest, RefusesBadCommandsWithAClearMessage) {
    struct Case {
        TVerb verb;
        QStringList args;
        int code;
        const char* message;
    };
    const QString pdf = Dir.filePath(QStringLiteral("x.pdf"));
    const Case cases[] = {
        {TPrintCommand::Print,
         {Label, QStringLiteral("--bogus"), QStringLiteral("1")},
         2,
         "Unknown option --bogus"},
        {TPrintCommand::Print,
         {Label, QStringLiteral("--pdf"), pdf, QStringLiteral("--png"), Dir.path()},
         2,
         "at most one"},
        {TPrintCommand::Print, {Label, QStringLiteral("--records"), QStringLiteral("0")}, 2, "--records"},
        {TPrintCommand::Print,
         {Label, QStringLiteral("--pdf"), pdf, QStringLiteral("--set"), QStringLiteral("NOPE=1")},
         1,
         "参数 [NOPE] 不存在"},
        {TPrintCommand::Print,
         {Dir.filePath(QStringLiteral("none.mpt")), QStringLiteral("--pdf"), pdf},
         1,
         "文件不存在"},
        {TPrintCommand::Print,
         {Label, QStringLiteral("--printer"), QStringLiteral("No Such Printer")},
         1,
         "指定的打印机不存在"},
        {TPrintCommand::Preview, {Label}, 2, "--out"},
        {TPrintCommand::Printers, {QStringLiteral("extra")}, 2, "no arguments"},
    };
    for (const Case& c : cases) {
        const TRun run = Invoke(c.verb, c.args);
        EXPECT_EQ(run.Code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.message)))
            << c.args.join(u' ').toStdString() << ": " << run.Err.toStdString();
    }
    // No case got as far as writing the PDF or moving the serial number.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(SerialNumber(), QStringLiteral("1042"));
}

// Less than asked is never reported as a plain success: the verb says what
// came out and why the rest did not, and exits with 1.
TEST_F(PrintCommandTest, ARunThatEndsShortSaysSoAndFails) {
    const QString pdf = Dir.filePath(QStringLiteral("out.pdf"));
    {
        // Two serial numbers left.
        TLabelPrint label;
        ASSERT_TRUE(label.LoadFromFile(Label));
        // With the last serial number at 1043, only 1042 and 1043 can print: two labels on one
        // sheet out of the five asked.
        label.FSNs.front()->ValueLast = QStringLiteral("1043");
        label.SaveToFile(Label);
    }
    const TRun ended = Invoke(TPrintCommand::Print, {Label, QStringLiteral("--pdf"), pdf,
                                                     QStringLiteral("--records"), QStringLiteral("5")});
    EXPECT_EQ(ended.Code, 1);
    EXPECT_TRUE(ended.Err.contains(QStringLiteral("序列号已到达终点"))) << ended.Err.toStdString();
    EXPECT_TRUE(ended.Err.contains(QStringLiteral("Printed 2 of 5 labels on 1 sheets"))) << ended.Err.toStdString();
    // The partial count goes to the error stream, and nothing is reported as done on the output
    // stream.
    EXPECT_TRUE(ended.Out.isEmpty());

    {
        // The third record was printed before and may be printed only once.
        TLabelPrint label;
        ASSERT_TRUE(label.LoadFromFile(Label));
        label.FSNs.front()->ValueLast = QStringLiteral("99999");
        // Print-once is on and row 2 already has a print count of 1, so that record is refused.
        label.dataPrintOnce1 = 1;
        for (const char* value : {"A", "B", "C"}) {
            const int row = label.DataTable.AppendRecord();
            label.DataTable.SetInt(row, TLabelDataTable::ColId, row + 1);
            label.DataTable.SetText(row, TLabelDataTable::ColField1, QString::fromLatin1(value));
        }
        label.DataTable.SetInt(2, TLabelDataTable::ColPrintCnt, 1);
        auto text = std::make_unique<TLabelText>(&label);
        // The text item draws Field1 of the current record on each label.
        text->SetText(QStringLiteral("[#(Field1)#]"));
        label.AppendItem(std::move(text));
        label.SaveToFile(Label);
    }
    const TRun stopped = Invoke(TPrintCommand::Print, {Label, QStringLiteral("--pdf"), pdf,
                                                       QStringLiteral("--records"), QStringLiteral("3")});
    EXPECT_EQ(stopped.Code, 1);
    EXPECT_TRUE(stopped.Err.contains(QStringLiteral("该笔记录已打印"))) << stopped.Err.toStdString();
    // Both labels of the first sheet went out and their records are marked.
    EXPECT_TRUE(stopped.Err.contains(QStringLiteral("Printed 2 of 3 labels on 1 sheets"))) << stopped.Err.toStdString();
    TLabelPrint after;
    ASSERT_TRUE(after.LoadFromFile(Label));
    EXPECT_EQ(after.DataTable.IntValue(0, TLabelDataTable::ColPrintCnt), 1);
    // Rows 0 and 1 went out on the first sheet, and their counts were saved even though the run
    // then failed on row 2.
    EXPECT_EQ(after.DataTable.IntValue(1, TLabelDataTable::ColPrintCnt), 1);
}

TEST_F(PrintCommandTest, NothingToShowOrWriteIsAnError) {
    const QString png = Dir.filePath(QStringLiteral("sheet.png"));
    const TRun preview = Invoke(TPrintCommand::Preview, {Label, QStringLiteral("--sheet"), QStringLiteral("9"),
                                                         QStringLiteral("--out"), png});
    EXPECT_EQ(preview.Code, 1);
    // Sheet 9 lies beyond the job's pages, so the preview fails and no image is written.
    EXPECT_TRUE(preview.Err.contains(QStringLiteral("打印任务只有 1 页"))) << preview.Err.toStdString();
    EXPECT_FALSE(QFile::exists(png));

    {
        // The first 2D symbol becomes a PDF417, which has no picture export.
        TLabelPrint label;
        ASSERT_TRUE(label.LoadFromFile(Label));
        for (const auto& item : label.Items())
            if (auto* bar = dynamic_cast<TLabelBar2D*>(item.get()))
                bar->FBarcodeType = 0;
        label.SaveToFile(Label);
    }
    const QString svg = Dir.filePath(QStringLiteral("symbol.svg"));
    // With no symbol it can export, the verb exits with 1 and must not leave a file behind.
    const TRun exported = Invoke(TPrintCommand::Export, {Label, QStringLiteral("--out"), svg});
    EXPECT_EQ(exported.Code, 1);
    EXPECT_TRUE(exported.Err.contains(QStringLiteral("Nothing written"))) << exported.Err.toStdString();
    EXPECT_TRUE(exported.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(svg));
}

// A headless run leaves its failures where they can be found afterwards.
TEST_F(PrintCommandTest, FailuresOfTheVerbsReachTheLog) {
    // The application object stays alive while the verbs run. Afterwards every .txt file in the
    // Log folder of the home folder is read and joined.
    const TKelvoraApp app;
    const QString missing = Dir.filePath(QStringLiteral("missing.mpt"));
    const TRun run = Invoke(TPrintCommand::Print, {missing, QStringLiteral("--pdf"), Dir.filePath("x.pdf")});
    EXPECT_EQ(run.Code, 1);
    const TRun preview = Invoke(TPrintCommand::Preview, {Label, QStringLiteral("--sheet"), QStringLiteral("9"),
                                                         QStringLiteral("--out"), Dir.filePath("x.png")});
    EXPECT_EQ(preview.Code, 1);

    QString log;
    const QDir folder(THomeFolder::Path() + QStringLiteral("Log"));
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files))
        log += QString::fromUtf8(Bytes(folder.filePath(name)));
    // The print failure is logged with the missing file's path, and the preview failure is logged
    // under its own prefix.
    EXPECT_TRUE(log.contains(QStringLiteral("print failed: ")) && log.contains(missing)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("preview failed: "))) << log.toStdString();
}
