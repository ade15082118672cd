/*
 * Drives TServiceRequest::Run with raw request bytes against labels saved in a temporary label
 * folder. Each request is judged three ways: by the reply's Wire() bytes, by the label file's
 * bytes or reloaded values afterwards, and by the QR codes decoded from the PDFs in the home
 * folder's Output. SetUp fixes the clock so every print job's PDF gets a later, distinct name, and
 * Pdfs() can sort by name into print order. MakeLabel builds and saves a label, and tests call it
 * again to overwrite a.mpt with a changed copy before sending. Every line Run reports through its
 * callback is kept in Log.
 */
#include "production/ServiceRequest.h"

#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "items/LabelText.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"
#include "platform/NumberFormat.h"
#include "print/PdfPages.h"
#include "print/PrintTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Returns an empty array when the file cannot be opened; tests compare these bytes before and
// after a request.
QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    // On a failed open, the ASSERT returns from this helper only.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Labels in a label folder, their short names, and what a request prints
// through the PDF printer into the home folder's output.
class ServiceRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        // Every print job is a PDF named after the moment; one second apart
        // keeps them apart and in order.
        TClock::SetSource(
            [n = 0]() mutable { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)).addSecs(n++); });
        ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("labels")));
        // The outside folder holds copies of labels that Run must refuse because they lie outside
        // the label folders.
        ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("outside")));
        Folder = Dir.filePath(QStringLiteral("labels"));
        A = MakeLabel(QStringLiteral("a.mpt"), QStringLiteral("A"));
        B = MakeLabel(QStringLiteral("b.mpt"), QStringLiteral("B"));
        // Short names a and b map to the two files. Only Folder is listed as a label folder, so
        // every accepted path must lie inside it.
        Settings.PathItems = {{QStringLiteral("a"), A}, {QStringLiteral("b"), B}};
        Settings.LabelFolders = {Folder};
    }
    void TearDown() override { TClock::SetSource({}); }

    // A 40 x 30 mm label printing on the PDF printer a QR Code of
    // "<tag><qty>/<SN>", with the parameters qty and lot and the serial
    // number SN at 1042.
    QString MakeLabel(const QString& name, const QString& tag,
                      const std::function<void(TLabelPrint&)>& change = {}) {
        TLabelPrint label;
        label.FPaperWidth = label.FWidth = 40_mm;
        label.FPaperHeight = label.FHeight = 30_mm;
        label.FIsDefPrinter = false;
        label.FPrinterName = QStringLiteral("Kelvora PDF");
        // qty gets Idx 1 and lot Idx 2, both with value 1, so an untouched label prints A1/… for
        // tag A.
        int idx = 0;
        for (const char* para : {"qty", "lot"}) {
            auto p = std::make_unique<TLabelPara>();
            p->Name = QString::fromLatin1(para);
            p->Value = QStringLiteral("1");
            p->Idx = ++idx;
            label.AddPara(std::move(p));
        }
        // Four digits, current value 1042, last value 9999, so printing 9999 ends the range.
        auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
        sn->SNLen = 4;
        sn->ValueCur = QStringLiteral("1042");
        sn->ValueLast = QStringLiteral("9999");
        label.AddSN(std::move(sn));
        auto qr = std::make_unique<TLabelBar2D>(&label);
        qr->FBarcodeType = 2;
        // With tag A, qty 5 and SN 1042, the code reads A5/1042.
        qr->SetText(tag + QStringLiteral("[#%qty%#]/[#&SN&#]"));
        qr->SetLeft(5_mm);
        qr->SetTop(2_mm);
        qr->SetRight(31_mm);
        qr->SetBottom(28_mm);
        label.AppendItem(std::move(qr));
        // The change runs after the default build and before saving, so a test can alter any part
        // of the label.
        if (change)
            change(label);
        const QString path = QDir(Folder).filePath(name);
        // Overwrites an existing file of the same name; that is how tests replace a.mpt after
        // SetUp.
        label.SaveToFile(path);
        return path;
    }

    TServiceReply Send(const QByteArray& request) {
        return TServiceRequest::Run(request, Settings, [this](const QString& line) { Log << line; });
    }

    static std::unique_ptr<TLabelPrint> Load(const QString& file) {
        auto label = std::make_unique<TLabelPrint>();
        EXPECT_TRUE(label->LoadFromFile(file));
        return label;
    }
    // Reloads the file and returns the first serial's current value, the number the next print
    // would use.
    static QString Serial(const QString& file) { return Load(file)->FSNs.front()->ValueCur; }

    // The PDF files the requests printed, oldest first.
    static QStringList Pdfs() {
        // Name order is print order because the fixed clock gives each job a later name.
        const QDir out(THomeFolder::FilePath(QStringLiteral("Output")));
        QStringList files;
        for (const QString& name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            files << out.filePath(name);
        return files;
    }
    // The QR Code of every printed page, in print order.
    static QStringList PrintedCodes() {
        QStringList codes;
        for (const QString& pdf : Pdfs())
            for (int page = 1; page <= int(TPdfPages::Sizes(pdf).size()); ++page) {
                const auto symbol = TPrintTest::Decode(TPdfPages::Render(pdf, page, 200));
                // A page with no decodable code still adds an entry, (none), so a missing code
                // shifts the list and fails the comparison.
                codes << (symbol ? symbol->Text : QStringLiteral("(none)"));
            }
        return codes;
    }

    QTemporaryDir Dir;
    QString Folder, A, B;
    TServiceSettings Settings;
    QStringList Log;
};

} // namespace

TEST_F(ServiceRequestTest, TwoShortNamesPrintEachLabelWithTheParameterAndAnswerOnce) {
    // a;b names two labels. P_qty sets parameter qty to 5, and PRINT_COUNT 2 prints two pages of
    // each label with SN 1042 and 1043.
    const TServiceReply reply = Send(R"({"FILE_NAME":"a;b","P_qty":5,"PRINT_COUNT":"2"})");
    EXPECT_EQ(reply.Wire(), QStringLiteral("OK,打印完成").toUtf8());
    EXPECT_EQ(PrintedCodes(), (QStringList{QStringLiteral("A5/1042"), QStringLiteral("A5/1043"),
                                           QStringLiteral("B5/1042"), QStringLiteral("B5/1043")}));
    for (const QString& file : {A, B}) {
        const auto label = Load(file);
        // Each file is saved with the next serial, 1044, and the new qty.
        EXPECT_EQ(label->FSNs.front()->ValueCur, QStringLiteral("1044"));
        EXPECT_EQ(label->GetParaValue(QStringLiteral("qty")), QStringLiteral("5"));
    }
    // For each label the members are logged in key order, not in the order sent, then the start
    // line; the finish line comes once, after both labels.
    const QStringList oneLabel = {QStringLiteral("FILE_NAME:a;b"), QStringLiteral("PRINT_COUNT:2"),
                                  QStringLiteral("P_qty:5"), QStringLiteral("开始打印")};
    EXPECT_EQ(Log, oneLabel + oneLabel + QStringList{QStringLiteral("打印完成")});
}

TEST_F(ServiceRequestTest, RepliesWithoutPrinting) {
    const QString outside = Dir.filePath(QStringLiteral("outside/c.mpt"));
    ASSERT_TRUE(QFile::copy(A, outside));
    struct Case {
        QByteArray request;
        QString reply;
    };
    const Case cases[] = {
        {R"({"FILE_NAME":""})", QStringLiteral("OK,打印完成")},
        {R"(  {"FILE_NAME":";"} )"
         "\r\n",
         QStringLiteral("OK,打印完成")},
        {R"({"P_qty":"5"})", QStringLiteral("NG,FILE_NAME为空")},
        {R"({"file_name":"a"})", QStringLiteral("NG,FILE_NAME为空")},
        {"FILE_NAME=a", QStringLiteral("NG,数据格式不正确")},
        {R"(["FILE_NAME","a"])", QStringLiteral("NG,数据格式不正确")},
        {R"({"FILE_NAME":"a"} {"FILE_NAME":"b"})", QStringLiteral("NG,数据格式不正确")},
        {R"({"FILE_NAME":"a",})", QStringLiteral("NG,数据格式不正确")},
        {"", QStringLiteral("NG,数据格式不正确")},
        {R"({"FILE_NAME":"nope"})", QStringLiteral("NG,文件 nope 不存在")},
        {R"({"FILE_NAME":7})", QStringLiteral("NG,文件 7 不存在")},
        {R"({"FILE_NAME":"A"})", QStringLiteral("NG,文件 A 不存在")},
        {R"({"FILE_NAME":"a","P_nope":"1"})", QStringLiteral("NG,参数 [nope] 不存在!")},
        {R"({"FILE_NAME":"a","SN_GET_sn":""})", QStringLiteral("NG,序列号 \"sn\" 不存在!")},
        {R"({"FILE_NAME":"a","SN_SET_X":"5"})", QStringLiteral("NG,序列号 \"X\" 不存在!")},
        // A path outside the label folders answers as a missing file does.
        {QStringLiteral(R"({"FILE_NAME":"%1"})").arg(outside).toUtf8(),
         QStringLiteral("NG,文件 %1 不存在").arg(outside)},
    };
    const QByteArray before = Bytes(A);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        EXPECT_EQ(QString::fromUtf8(Send(c.request).Wire()), c.reply);
    }
    // None of the cases printed, and neither file changed.
    EXPECT_TRUE(Pdfs().isEmpty());
    EXPECT_EQ(Bytes(A), before);
    EXPECT_EQ(Bytes(outside), before);
    // Errors are also logged, as the reply text without its NG prefix.
    EXPECT_TRUE(Log.contains(QStringLiteral("参数 [nope] 不存在!"))) << Log.join(u'\n').toStdString();
}

TEST_F(ServiceRequestTest, ParaGetListsTheParametersInTheLabelsOrderWithoutPrinting) {
    // z.mpt gets a third parameter at Idx 3 whose value holds quotes, and qty is changed to 12.
    const QString file = MakeLabel(QStringLiteral("z.mpt"), QStringLiteral("Z"), [](TLabelPrint& label) {
        auto p = std::make_unique<TLabelPara>();
        p->Name = QStringLiteral("品名");
        p->Value = QStringLiteral("螺丝 \"M3\"");
        p->Idx = 3;
        label.AddPara(std::move(p));
        label.FParas[0]->Value = QStringLiteral("12");
    });
    const QByteArray before = Bytes(file);
    // PARA_GET comes before every "P_" member, so none of them applies.
    const TServiceReply reply =
        Send(QStringLiteral(R"({"FILE_NAME":"%1","PARA_GET":1,"P_qty":"99"})").arg(file).toUtf8());
    // The parameters come in Idx order, and the quotes are escaped as JSON. qty still reads 12, so
    // P_qty 99 was not applied, and the file below stays unchanged.
    EXPECT_EQ(QString::fromUtf8(reply.Wire()),
              QStringLiteral(R"(OK,{"paras":[{"name":"qty","value":"12"},{"name":"lot","value":"1"},)"
                             R"({"name":"品名","value":"螺丝 \"M3\""}]})"));
    EXPECT_TRUE(Pdfs().isEmpty());
    EXPECT_EQ(Bytes(file), before);
}

TEST_F(ServiceRequestTest, SnGetAnswersTheRawAndTheFormattedValue) {
    MakeLabel(QStringLiteral("a.mpt"), QStringLiteral("A"), [](TLabelPrint& label) {
        label.FSNs[0]->Prefix = QStringLiteral("S-");
        label.FSNs[0]->Suffix = QStringLiteral("/X");
        label.FSNs[0]->SNLen = 6;
    });
    const QByteArray before = Bytes(A);
    // A null value is enough. The reply gives the raw 1042, then the formatted value: prefix,
    // zero-padded to 6 digits, then suffix, giving S-001042/X.
    EXPECT_EQ(Send(R"({"FILE_NAME":"a","SN_GET_SN":null})").Wire(), QByteArray("OK,1042,S-001042/X"));
    EXPECT_EQ(Bytes(A), before);
    EXPECT_TRUE(Pdfs().isEmpty());
}

TEST_F(ServiceRequestTest, SnSetChecksTheValueInOrderAndSavesOnlyAGoodOne) {
    struct Case {
        int style;
        QString chars, first, last;
        int step, len;
        QString value;
        QString reply;
    };
    const QString bad = QStringLiteral("NG,序列号存在不合法字符");
    const QString over = QStringLiteral("NG,序列号超出范围");
    // Each case rebuilds a.mpt with the given style, character set, range, step and length,
    // starting at the first value, then sends SN_SET_SN. An OK reply must leave the sent value
    // current; an NG reply must leave the file's bytes unchanged.
    const Case cases[] = {
        {2, {}, QStringLiteral("1"), QStringLiteral("ZZZZ"), 1, 4, QStringLiteral("a1"), bad},
        {2,
         {},
         QStringLiteral("1"),
         QStringLiteral("ZZZZ"),
         1,
         4,
         QStringLiteral("A1"),
         QStringLiteral("OK,A1,00A1")},
        {0,
         {},
         QStringLiteral("1"),
         QStringLiteral("9999"),
         1,
         4,
         QString(),
         QStringLiteral("NG,序列号不能为空")},
        {0, {}, QStringLiteral("1"), QStringLiteral("9999"), 1, 4, QStringLiteral("12 "), bad},
        {1, {}, QStringLiteral("1"), QStringLiteral("FFFF"), 1, 4, QStringLiteral("1G"), bad},
        {3, {}, QStringLiteral("1"), QStringLiteral("ZZZZ"), 1, 4, QStringLiteral("1O"), bad},
        {4, QStringLiteral("AB"), QStringLiteral("B"), QStringLiteral("BBBB"), 1, 4, QStringLiteral("BC"),
         bad},
        {7, {}, QStringLiteral("1"), QStringLiteral("9999"), 1, 4, QStringLiteral("5"), bad},
        // The range is compared with the shorter text filled on the left.
        {0, {}, QStringLiteral("100"), QStringLiteral("9999"), 1, 4, QStringLiteral("99"), over},
        {0,
         {},
         QStringLiteral("100"),
         QStringLiteral("9999"),
         1,
         4,
         QStringLiteral("0100"),
         QStringLiteral("OK,0100,0100")},
        {0, {}, QStringLiteral("100"), QStringLiteral("9999"), 1, 4, QStringLiteral("10000"), over},
        {0,
         {},
         QStringLiteral("1"),
         QStringLiteral("99999"),
         1,
         4,
         QStringLiteral("12345"),
         QStringLiteral("NG,序列号长度太长")},
        // Counting down runs from the first value to the last.
        {0,
         {},
         QStringLiteral("9000"),
         QStringLiteral("1000"),
         -1,
         4,
         QStringLiteral("5000"),
         QStringLiteral("OK,5000,5000")},
        {0, {}, QStringLiteral("9000"), QStringLiteral("1000"), -1, 4, QStringLiteral("999"), over},
        {0, {}, QStringLiteral("9000"), QStringLiteral("1000"), -1, 4, QStringLiteral("9001"), over},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("style %1, %2").arg(c.style).arg(c.value).toStdString());
        MakeLabel(QStringLiteral("a.mpt"), QStringLiteral("A"), [&](TLabelPrint& label) {
            TLabelSN& sn = *label.FSNs[0];
            sn.Style = c.style;
            sn.CharsUsed = c.chars;
            sn.ValueFirst = c.first;
            sn.ValueLast = c.last;
            sn.ValueCur = c.first;
            sn.ValueStep = c.step;
            sn.SNLen = c.len;
        });
        const QByteArray before = Bytes(A);
        const QByteArray request =
            QJsonDocument(QJsonObject{{QStringLiteral("FILE_NAME"), QStringLiteral("a")},
                                      {QStringLiteral("SN_SET_SN"), c.value}})
                .toJson();
        EXPECT_EQ(QString::fromUtf8(Send(request).Wire()), c.reply);
        if (c.reply.startsWith(u"OK"))
            EXPECT_EQ(Serial(A), c.value);
        else
            EXPECT_EQ(Bytes(A), before);
    }
    EXPECT_TRUE(Pdfs().isEmpty());
}

TEST_F(ServiceRequestTest, SizesAboveTwoMillimetresAreKeptInTheLabelFile) {
    const TServiceReply reply = Send(
        R"({"FILE_NAME":"a","PAPER_WIDTH":"60","PAPER_HEIGHT":"1.5","LABEL_WIDTH":"45,25","LABEL_HEIGHT":"x"})");
    ASSERT_TRUE(reply.Ok) << reply.Text.toStdString();
    const auto label = Load(A);
    EXPECT_EQ(label->FPaperWidth, 60_mm);
    EXPECT_EQ(label->FPaperHeight, 30_mm);
    EXPECT_EQ(label->FWidth, Fixed4::FromMM(45.25));
    EXPECT_EQ(label->FHeight, 30_mm);
    ASSERT_EQ(Pdfs().size(), 1);
    // The single printed page takes the new paper size, 60 × 30 mm, within a point.
    const auto pages = TPdfPages::Sizes(Pdfs().front());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width(), TPdfPages::MmToPoints(60), 1);
    EXPECT_NEAR(pages[0].height(), TPdfPages::MmToPoints(30), 1);

    // A width of exactly 2 is not above two and is ignored, while the JSON number 2.0001 is taken.
    EXPECT_TRUE(Send(R"({"FILE_NAME":"a","PAPER_WIDTH":"2","PAPER_HEIGHT":2.0001})").Ok);
    EXPECT_EQ(Load(A)->FPaperWidth, 60_mm);
    EXPECT_EQ(Load(A)->FPaperHeight, Fixed4::FromMM(2.0001));

    // A station whose decimal separator is another character reads it too.
    TDecimalSeparatorGuard separator(u'\u066B');
    // The JSON escape is decoded to U+066B, the station's separator, so 33 U+066B 5 reads as 33.5,
    // while 20.25 with a dot is still read.
    EXPECT_TRUE(Send(R"({"FILE_NAME":"a","LABEL_WIDTH":"33\u066B5","LABEL_HEIGHT":"20.25"})").Ok);
    EXPECT_EQ(Load(A)->FWidth, Fixed4::FromMM(33.5));
    EXPECT_EQ(Load(A)->FHeight, Fixed4::FromMM(20.25));
}

TEST_F(ServiceRequestTest, CountsThatAreNoNumberOrBelowOnePrintOnce) {
    struct Case {
        QByteArray members;
        QString serialAfter;
    };
    const Case cases[] = {
        {R"("PRINT_COUNT":"x")", QStringLiteral("1043")},
        {R"("PRINT_COUNT":"0","PRINT_REPEAT":"-3")", QStringLiteral("1044")},
        {R"("PRINT_COUNT":"1.5")", QStringLiteral("1045")},
        {R"("PRINT_COUNT":" 3 ","PRINT_REPEAT":true)", QStringLiteral("1048")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.toStdString());
        ASSERT_TRUE(Send(R"({"FILE_NAME":"a",)" + c.members + "}").Ok);
        EXPECT_EQ(Serial(A), c.serialAfter);
    }
    // Six pages in all across the four requests, each with the next serial.
    EXPECT_EQ(PrintedCodes(),
              (QStringList{QStringLiteral("A1/1042"), QStringLiteral("A1/1043"), QStringLiteral("A1/1044"),
                           QStringLiteral("A1/1045"), QStringLiteral("A1/1046"), QStringLiteral("A1/1047")}));
}

TEST_F(ServiceRequestTest, APathIsServedOnlyInsideTheLabelFolders) {
    const QString outside = Dir.filePath(QStringLiteral("outside/c.mpt"));
    ASSERT_TRUE(QFile::copy(A, outside));
    // The link sits inside the label folder but points at the outside copy.
    const QString link = QDir(Folder).filePath(QStringLiteral("link.mpt"));
    ASSERT_TRUE(QFile::link(outside, link));
    const QString linkedFolder = QDir(Folder).filePath(QStringLiteral("sub"));
    // sub is a link inside the label folder to the whole outside folder.
    ASSERT_TRUE(QFile::link(Dir.filePath(QStringLiteral("outside")), linkedFolder));
    const QString text = QDir(Folder).filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(QFile::copy(A, text));
    const QString upper = QDir(Folder).filePath(QStringLiteral("UP.MPT"));
    ASSERT_TRUE(QFile::copy(A, upper));
    ASSERT_TRUE(QDir(Folder).mkdir(QStringLiteral("dir.mpt")));

    // Refused in turn: a path outside, a link leading outside, a path through the linked folder, a
    // .. escape, a non-.mpt extension, a folder named .mpt, a missing file, a relative path, and
    // the label folder itself.
    const QString refused[] = {
        outside,
        link,
        linkedFolder + QStringLiteral("/c.mpt"),
        Folder + QStringLiteral("/../outside/c.mpt"),
        text,
        QDir(Folder).filePath(QStringLiteral("dir.mpt")),
        QDir(Folder).filePath(QStringLiteral("missing.mpt")),
        QStringLiteral("labels/a.mpt"),
        Folder,
    };
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        // ResolveLabel answers an empty string, and Run gives the missing-file reply naming the
        // request as sent.
        EXPECT_EQ(Settings.ResolveLabel(name), QString());
        const QByteArray request = QJsonDocument(QJsonObject{{QStringLiteral("FILE_NAME"), name}}).toJson();
        EXPECT_EQ(QString::fromUtf8(Send(request).Wire()), QStringLiteral("NG,文件 %1 不存在").arg(name));
    }
    // The outside file was never locked, printed or saved.
    EXPECT_FALSE(QFile::exists(TLabelFileLock::LockFileName(outside)));
    EXPECT_EQ(Serial(outside), QStringLiteral("1042"));
    EXPECT_TRUE(Pdfs().isEmpty());

    // The upper-case .MPT extension is accepted, and /./ is normalised to b.mpt's own path.
    EXPECT_EQ(Settings.ResolveLabel(upper), upper);
    EXPECT_EQ(Settings.ResolveLabel(Folder + QStringLiteral("/./b.mpt")), B);
    const QByteArray request = QJsonDocument(QJsonObject{{QStringLiteral("FILE_NAME"), upper}}).toJson();
    EXPECT_TRUE(Send(request).Ok);
    // Printing through the upper-case path advanced its own serial from 1042 to 1043.
    EXPECT_EQ(Serial(upper), QStringLiteral("1043"));
}

TEST_F(ServiceRequestTest, AFileThatIsNoLabelFailsAndIsNeverWritten) {
    const QString foreign = QDir(Folder).filePath(QStringLiteral("foreign.mpt"));
    // One file is well-formed XML but not a label; the other is not XML at all.
    WriteBytes(foreign, "<?xml version=\"1.0\"?><Other><A>1</A></Other>");
    const QString broken = QDir(Folder).filePath(QStringLiteral("broken.mpt"));
    WriteBytes(broken, "not a label at all\n\x01\x02");
    for (const QString& file : {foreign, broken}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = Bytes(file);
        // Asks for an SN_SET that would save the file if it had loaded as a label.
        const QByteArray request = QJsonDocument(QJsonObject{{QStringLiteral("FILE_NAME"), file},
                                                             {QStringLiteral("SN_SET_SN"), "5"}})
                                       .toJson();
        const TServiceReply reply = Send(request);
        EXPECT_FALSE(reply.Ok);
        EXPECT_FALSE(reply.Text.isEmpty());
        EXPECT_EQ(Bytes(file), before);
    }
    // A plain print request for the XML file gets a reply naming the file as not a label file.
    EXPECT_EQ(Send(QStringLiteral(R"({"FILE_NAME":"%1"})").arg(foreign).toUtf8()).Text,
              QStringLiteral("文件 %1 不是标签文件").arg(foreign));
}

TEST_F(ServiceRequestTest, AMissingPrinterFailsBeforeAnythingIsSaved) {
    const QByteArray before = Bytes(A);
    const TServiceReply reply =
        Send(R"({"FILE_NAME":"a","PRINTER_NAME":"No Such Printer","PAPER_WIDTH":"70","P_qty":"3"})");
    EXPECT_EQ(reply.Wire(), QStringLiteral("NG,指定的打印机不存在").toUtf8());
    EXPECT_EQ(Bytes(A), before);
    // The log's last line is the reply text without the NG prefix.
    EXPECT_EQ(Log.last(), QStringLiteral("指定的打印机不存在"));

    // An existing printer by name replaces the label's default printer.
    MakeLabel(QStringLiteral("a.mpt"), QStringLiteral("A"), [](TLabelPrint& label) {
        label.FIsDefPrinter = true;
        label.FPrinterName.clear();
    });
    ASSERT_TRUE(Send(R"({"FILE_NAME":"a","PRINTER_NAME":"Kelvora PDF"})").Ok);
    EXPECT_EQ(PrintedCodes(), QStringList{QStringLiteral("A1/1042")});
    // The named printer is saved into the file, which no longer uses the default printer.
    EXPECT_FALSE(Load(A)->FIsDefPrinter);
}

TEST_F(ServiceRequestTest, ARunThatEndsShortAnswersNgAndKeepsTheNumbersUsed) {
    MakeLabel(QStringLiteral("a.mpt"), QStringLiteral("A"),
              [](TLabelPrint& label) { label.FSNs[0]->ValueCur = QStringLiteral("9998"); });
    const TServiceReply reply = Send(R"({"FILE_NAME":"a;b","PRINT_COUNT":"5","P_qty":"7"})");
    EXPECT_EQ(reply.Wire(), QStringLiteral("NG,序列号已到达终点").toUtf8());
    EXPECT_EQ(PrintedCodes(), (QStringList{QStringLiteral("A7/9998"), QStringLiteral("A7/9999")}));
    const auto label = Load(A);
    // The numbers used are kept: the file is saved at 10000 with qty 7.
    EXPECT_EQ(label->FSNs[0]->ValueCur, QStringLiteral("10000"));
    EXPECT_EQ(label->GetParaValue(QStringLiteral("qty")), QStringLiteral("7"));
    // The request stopped at its first label.
    EXPECT_EQ(Serial(B), QStringLiteral("1042"));
}

TEST_F(ServiceRequestTest, ARunThatFailsPartWayKeepsTheRecordsItPrintedMarked) {
    MakeLabel(QStringLiteral("a.mpt"), QStringLiteral("A"), [](TLabelPrint& label) {
        // Records may print only once, so row 1's earlier print count of 1 makes the run fail
        // there.
        label.dataPrintOnce1 = 1;
        TPrintTest::FillTable(label, {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")});
        // The second record went out before and may print only once.
        label.DataTable.SetInt(1, TLabelDataTable::ColPrintCnt, 1);
        auto text = std::make_unique<TLabelText>(&label);
        // The text item prints each record's Field1 beside the QR Code.
        text->SetText(QStringLiteral("[#(Field1)#]"));
        TPrintTest::PlaceItem(*text, 32_mm, 2_mm, 8_mm, 5_mm);
        label.AppendItem(std::move(text));
    });
    const TServiceReply reply = Send(R"({"FILE_NAME":"a","PRINT_COUNT":"3"})");
    EXPECT_EQ(reply.Wire(), QStringLiteral("NG,该笔记录已打印").toUtf8());
    // Only row 0's page came out before row 1 was refused.
    EXPECT_EQ(PrintedCodes(), QStringList{QStringLiteral("A1/1042")});
    const auto label = Load(A);
    // Row 0 is marked as printed, and row 2, never reached, stays at 0.
    EXPECT_EQ(label->DataTable.IntValue(0, TLabelDataTable::ColPrintCnt), 1);
    EXPECT_EQ(label->DataTable.IntValue(2, TLabelDataTable::ColPrintCnt), 0);
    EXPECT_GE(label->FSNs[0]->ValueCur.toInt(), 1043);
}

TEST_F(ServiceRequestTest, ARequestWaitsForAnotherRunOfTheSameLabel) {
    TLabelFileLock other(A);
    // Another holder takes a.mpt's lock, and the thread below releases it after 300 ms.
    other.Acquire(0);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Release();
    });
    // Run waits for the lock and answers once it is released. The thread is joined after the
    // reply.
    const TServiceReply reply = Send(R"({"FILE_NAME":"a","SN_GET_SN":""})");
    release.join();
    EXPECT_EQ(reply.Wire(), QByteArray("OK,1042,1042"));
}

TEST_F(ServiceRequestTest, SettingsAreReadWithoutWritingTheFile) {
    const QString file = Dir.filePath(QStringLiteral("Setting.ini"));
    // %1 is filled with A's path at once, leaving %2, the PrintService content, for each write
    // below.
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<Kelvora>
  <SvrPort>10086</SvrPort>
  <PathItems>
    <TPathItem><Name>a</Name><Path>%1</Path></TPathItem>
    <TPathItem><Name>标签</Name><Path>/srv/other/b.mpt</Path></TPathItem>
  </PathItems>
  <PrintService>%2</PrintService>
</Kelvora>
)")
                            .arg(A);
    // PrintService left empty and no LabelFolders element given.
    WriteBytes(file, xml.arg(QString()).toUtf8());
    const TServiceSettings fromItems = TServiceSettings::Read(file);
    EXPECT_EQ(fromItems.PathItems,
              (std::vector<TPathItem>{{QStringLiteral("a"), A},
                                      {QStringLiteral("标签"), QStringLiteral("/srv/other/b.mpt")}}));
    // Without a LabelFolders element, the label folders are taken from the path items' folders, in
    // item order.
    EXPECT_EQ(fromItems.LabelFolders, (QStringList{Folder, QStringLiteral("/srv/other")}));
    EXPECT_EQ(fromItems.ResolveLabel(QStringLiteral("标签")), QStringLiteral("/srv/other/b.mpt"));
    // Reading left the file byte for byte as written.
    EXPECT_EQ(Bytes(file), xml.arg(QString()).toUtf8());

    // An explicit list replaces the folders taken from the path items, and its blank item is
    // dropped, leaving only the outside folder.
    const QString folders = QStringLiteral("<LabelFolders><Item>%1</Item><Item> </Item></LabelFolders>")
                                .arg(Dir.filePath(QStringLiteral("outside")));
    WriteBytes(file, xml.arg(folders).toUtf8());
    EXPECT_EQ(TServiceSettings::Read(file).LabelFolders,
              QStringList{Dir.filePath(QStringLiteral("outside"))});

    // A root element other than Kelvora yields no path items.
    WriteBytes(file, "<Other><PathItems><TPathItem><Name>a</Name></TPathItem></PathItems></Other>");
    EXPECT_TRUE(TServiceSettings::Read(file).PathItems.empty());
    const QString missing = Dir.filePath(QStringLiteral("none/Setting.ini"));
    EXPECT_TRUE(TServiceSettings::Read(missing).PathItems.empty());
    // Reading a missing file gives empty settings and does not create the file.
    EXPECT_FALSE(QFile::exists(missing));
}
