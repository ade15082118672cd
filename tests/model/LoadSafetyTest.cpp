// Files that are damaged, misspelt or ask for more than a label can use:
// each still opens, says what it could not take as it stood, and never
// loses what it holds.
#include "ModelTestSupport.h"

#include "content/LabelSN.h"
#include "items/LabelBar2D.h"
#include "items/LabelGrid.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "platform/BinaryText.h"
#include "platform/FileLimits.h"
#include "platform/KelvoraError.h"
#include "platform/XmlDocument.h"

#include <functional>

namespace {

QString Wrap(const QString& body) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><LablePrint>%1</LablePrint>").arg(body);
}

// The stored text of the label's table in a saved file.
QString TableText(const QString& saved) {
    TXmlDocument xml;
    EXPECT_TRUE(xml.LoadFromBytes(saved.toUtf8()));
    const TXmlNode* table = xml.Root()->FindNode(u"Table1");
    const TXmlNode* data = table ? table->FindNode(u"Data") : nullptr;
    return data ? data->Text() : QString();
}

bool Mentions(const QStringList& notes, const QString& word) {
    return std::any_of(notes.begin(), notes.end(), [&](const QString& note) { return note.contains(word); });
}

} // namespace

TEST_F(TDocumentTest, AMisspeltFieldOpensShowingItsErrorAndPrintingRefusesIt) {
    const QString file =
        Wrap(QStringLiteral("<Items><TLabelText><Name>Bad</Name><Text>[#(Fieldx)#]</Text></TLabelText>"
                            "<TLabelText><Name>Good</Name><Text>Lot 7</Text></TLabelText></Items>"));
    TLabelPrint opened;
    ASSERT_TRUE(opened.LoadFromString(file));
    ASSERT_EQ(opened.Items().size(), 2u);
    for (const auto& item : opened.Items()) {
        if (item->Name() == u"Bad")
            EXPECT_TRUE(item->TextValue().contains(QStringLiteral("[Fieldx]")))
                << item->TextValue().toStdString();
        else
            EXPECT_EQ(item->TextValue(), QStringLiteral("Lot 7"));
    }
    EXPECT_TRUE(Mentions(opened.LoadWarnings, QStringLiteral("[Fieldx]")))
        << opened.LoadWarnings.join(u'\n').toStdString();
    // What a print run evaluates still fails on it.
    EXPECT_THROW(opened.UpdateTextValue(), EKelvoraError);
    // The text saves back as the user wrote it.
    EXPECT_TRUE(opened.SaveToString().contains(QStringLiteral("[#(Fieldx)#]")));

    // A load that fails leaves the document that was open as it was.
    const QString before = opened.SaveToString();
    EXPECT_THROW(opened.LoadFromString(file.left(file.size() - 20)), EKelvoraError);
    EXPECT_EQ(opened.SaveToString(), before);
}

TEST_F(TDocumentTest, ADamagedTableIsKeptByteForByteUntilItIsReplaced) {
    // Base64 of bytes that are no zlib stream, in lines as a file may hold them.
    const QString damaged = QStringLiteral("eJzrDPBz5+WS4mJgYOD19HAJAtIQ\nNIgzBA0ZTXWEiQAAdvAG1w==\n");
    const QString file =
        Wrap(QStringLiteral("<Table1><RecNo>3</RecNo><Data>%1</Data></Table1>").arg(damaged.toHtmlEscaped()));
    Add(u"TLabelText");
    ASSERT_TRUE(Doc.LoadFromString(file));
    EXPECT_EQ(Doc.DataTable.RecordCount(), 0);
    EXPECT_TRUE(Doc.DataTable.IsDamaged());
    EXPECT_TRUE(Mentions(Doc.LoadWarnings, QStringLiteral("data table")));

    const QString saved = Doc.SaveToString();
    EXPECT_EQ(TableText(saved), damaged);
    TLabelPrint again;
    ASSERT_TRUE(again.LoadFromString(saved));
    EXPECT_EQ(TableText(again.SaveToString()), damaged);

    // A row the user adds replaces the damaged table.
    Doc.DataTable.AppendRecord();
    const QString replaced = TableText(Doc.SaveToString());
    EXPECT_NE(replaced, damaged);
    TLabelPrint fresh;
    ASSERT_TRUE(fresh.LoadFromString(Doc.SaveToString()));
    EXPECT_EQ(fresh.DataTable.RecordCount(), 1);
    EXPECT_TRUE(fresh.LoadWarnings.isEmpty());
}

TEST_F(TDocumentTest, ATableOfMoreRowsThanALabelCanUseIsKeptButNotLoaded) {
    // A row of empty cells, repeated one past the limit: a small file that
    // would otherwise take hundreds of megabytes.
    TLabelDataTable one;
    one.AppendRecord();
    const QByteArray single = one.SaveToStream();
    const qsizetype header = single.indexOf("print_time") + qsizetype(sizeof "print_time");
    const QByteArray row = single.mid(header);
    QByteArray stream = single.left(header);
    stream.reserve(header + row.size() * (TFileLimits::Records + 1));
    for (int i = 0; i <= TFileLimits::Records; ++i)
        stream += row;
    const QString text = TBinaryText::EncodeBase64Lines(TBinaryText::Deflate(stream));
    stream = QByteArray();

    TLabelDataTable table;
    EXPECT_FALSE(table.LoadFromText(QString(text)));
    EXPECT_TRUE(table.IsDamaged());
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.SaveToText(), text);
}

// Each count or length a file carries, far beyond what a label can use: the
// label loads with the value cut to the limit, and a note naming it. (A
// table item's counts then follow its size lists, three entries each here.)
TEST_F(TDocumentTest, OversizedCountsAreCutToWhatALabelCanUseWithANote) {
    struct TCase {
        const char* name;
        const char* body;
        std::function<int64_t(const TLabelPrint&)> value;
        int64_t expected;
    };
    const auto firstItem = [](const TLabelPrint& doc) {
        return doc.Items().empty() ? nullptr : doc.Items()[0].get();
    };
    const TCase cases[] = {
        {"SNLen", "<SNs><TLabelSN><Name>N</Name><SNLen>2000000000</SNLen></TLabelSN></SNs>",
         [](const TLabelPrint& d) { return d.FSNs.empty() ? -1 : d.FSNs[0]->SNLen; },
         TFileLimits::SerialDigits},
        {"RowCount", "<Global><RowCount>2000000000</RowCount></Global>",
         [](const TLabelPrint& d) { return d.FRowCount; }, TFileLimits::LabelsAcross},
        {"ColumnCount", "<Global><ColumnCount>2000000000</ColumnCount></Global>",
         [](const TLabelPrint& d) { return d.FColumnCount; }, TFileLimits::LabelsAcross},
        {"DPI", "<Global><DPI>9999999</DPI></Global>", [](const TLabelPrint& d) { return d.FDPI; },
         TFileLimits::Dpi},
        {"Count", "<LabelBatchGenNoRepeat><Count>2000000000</Count></LabelBatchGenNoRepeat>",
         [](const TLabelPrint& d) { return d.LabelBatchGenNoRepeat->Count; }, TFileLimits::Records},
        {"RowCnt", "<Items><TLabelGrid><RowCnt>2000000000</RowCnt></TLabelGrid></Items>",
         [&](const TLabelPrint& d) {
             auto* grid = dynamic_cast<const TLabelGrid*>(firstItem(d));
             return grid ? grid->RowCnt() : -1;
         },
         3},
        {"ColumnCnt", "<Items><TLabelGrid><ColumnCnt>2000000000</ColumnCnt></TLabelGrid></Items>",
         [&](const TLabelPrint& d) {
             auto* grid = dynamic_cast<const TLabelGrid*>(firstItem(d));
             return grid ? grid->ColumnCnt() : -1;
         },
         3},
        {"DMPixelSize", "<Items><TLabelBar2D><DMPixelSize>2000000000</DMPixelSize></TLabelBar2D></Items>",
         [&](const TLabelPrint& d) {
             auto* symbol = dynamic_cast<const TLabelBar2D*>(firstItem(d));
             return symbol ? symbol->FDMPixelSize : -1;
         },
         TFileLimits::ModulePixels},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLabelPrint doc;
        ASSERT_TRUE(doc.LoadFromString(Wrap(QString::fromUtf8(c.body))));
        EXPECT_EQ(c.value(doc), c.expected);
        EXPECT_TRUE(Mentions(doc.LoadWarnings, QString::fromUtf8(c.name)))
            << doc.LoadWarnings.join(u'\n').toStdString();
        // Saved with the value it now has, and read back without a note.
        TLabelPrint again;
        ASSERT_TRUE(again.LoadFromString(doc.SaveToString()));
        EXPECT_EQ(c.value(again), c.expected);
        EXPECT_TRUE(again.LoadWarnings.isEmpty());
    }
}
