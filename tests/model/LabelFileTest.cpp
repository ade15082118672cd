/*
 * Tests that drive a TLabelPrint document through its string, stream and file forms and check what
 * comes back. Fixtures and hand-built XML inside a LablePrint root are loaded, saved again and
 * compared as text, as fields and as the data table's byte stream. The main yardstick is that a
 * second save gives the same text as the first. Other cases cover defaults for missing Global
 * values, failed loads that leave the document as it was, clipboard paste, independence from the
 * decimal separator, how the saved file is replaced, and control characters in values.
 */
#include "ModelTestSupport.h"

#include "common/XmlChecks.h"

#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "model/LabelSql.h"
#include "platform/BinaryText.h"
#include "platform/KelvoraError.h"
#include "platform/NumberFormat.h"
#include "platform/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// A missing fixture records a failure but still returns an empty array, so the caller's load
// assertion fails as well.
QByteArray ReadFixture(const char* name) {
    QFile file(QStringLiteral(KELVORA_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// An empty body gives a root with no children, which the empty-root and paste tests rely on.
QString Wrap(const QString& body) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><LablePrint>%1</LablePrint>").arg(body);
}

// Each row gets id r + 1 and field1 "批次-r". Odd rows also write field20 with an empty QString, so
// rows differ in which cells were set.
void FillTable(TLabelDataTable& table, int rows) {
    for (int r = 0; r < rows; ++r) {
        const int row = table.AppendRecord();
        table.SetInt(row, TLabelDataTable::FieldIndex(u"id"), r + 1);
        table.SetText(row, TLabelDataTable::FieldIndex(u"field1"), QStringLiteral("批次-%1").arg(r));
        if (r % 2)
            table.SetText(row, TLabelDataTable::FieldIndex(u"field20"), QString());
    }
}

// The rows of table_zlib.mpt, whose table was packed at zlib's default level
// as label files were written before.
void OldWriterRows(TLabelDataTable& table) {
    // These rows must match the fixture's table exactly, because the test compares SaveToStream
    // bytes. For example, r = 4 gives column 2 "SN00000148": 4 * 37 = 148, zero-padded to 8
    // digits.
    for (int r = 0; r < 300; ++r) {
        const int row = table.AppendRecord();
        table.SetInt(row, TLabelDataTable::ColId, r + 1);
        table.SetText(row, 1, QStringLiteral("批次-%1").arg(r));
        table.SetText(row, 2, QStringLiteral("SN%1").arg(r * 37, 8, 10, QLatin1Char('0')));
        // Every third row writes an empty but non-null text into column 5. Row 3 must then read
        // back "" while row 1 stays null, so the file has to keep that difference.
        if (r % 3 == 0)
            table.SetText(row, 5, QString(""));
        // Only odd rows get a print count, r % 4. For example, r = 7 stores 3.
        if (r % 2)
            table.SetInt(row, TLabelDataTable::ColPrintCnt, r % 4);
        // Every fifth row gets a print time whose minute is r % 60. For example, r = 65 gives
        // "08:05:00".
        if (r % 5 == 0)
            table.SetText(row, TLabelDataTable::ColPrintTime,
                          QStringLiteral("2024-05-17 08:%1:00").arg(r % 60, 2, 10, QLatin1Char('0')));
    }
}

} // namespace

// The expected table is rebuilt in code, so its stream is the reference both for the old packing
// and for the new writer's output.
TEST_F(TDocumentTest, AnOlderFilesTableReadsAndItsNewTextInflatesWithZlib) {
    TLabelDataTable expected;
    OldWriterRows(expected);
    // These are the bytes the fixture's table must reproduce after loading, and again after each
    // later round trip.
    const QByteArray stream = expected.SaveToStream();

    ASSERT_TRUE(Doc.LoadFromStream(ReadFixture("table_zlib.mpt")));
    ASSERT_EQ(Doc.DataTable.RecordCount(), 300);
    // The fixture stores RecNo 2, which is checked again after the file round trip at the end.
    EXPECT_EQ(Doc.DataTable.RecNo(), 2);
    EXPECT_EQ(Doc.DataTable.TextValue(299, 1), QStringLiteral("批次-299"));
    // Row 1 never set column 5, so it must stay null, unlike row 3.
    EXPECT_TRUE(Doc.DataTable.IsNull(1, 5));
    EXPECT_EQ(Doc.DataTable.TextValue(3, 5), QStringLiteral(""));
    // Equal streams prove that every cell, null flag and count came through, not just the sampled
    // ones.
    EXPECT_EQ(Doc.DataTable.SaveToStream(), stream);

    // Written again, by the new writer: plain zlib reads the table back.
    TXmlDocument saved;
    // The saved text is parsed as plain XML to reach the packed table without going through
    // TLabelDataTable.
    ASSERT_TRUE(saved.LoadFromBytes(Doc.SaveToString().toUtf8()));
    const QString text = saved.Root()->FindNode(u"Table1")->ReadString(u"Data");
    // The Data text is base64 of the packed table. It is decoded here so that zlib's own
    // uncompress can read it.
    const QByteArray packed = TBinaryText::DecodeBase64(text);
    // The buffer is one byte larger than the expected stream. Output that is too long then either
    // fails uncompress with a buffer error or leaves size unequal, and either way the test fails.
    QByteArray unpacked(stream.size() + 1, '\0');
    uLongf size = uLongf(unpacked.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size())),
              Z_OK);
    // After uncompress, size holds the inflated length, so the unused tail is cut off before
    // comparing.
    unpacked.truncate(qsizetype(size));
    EXPECT_EQ(unpacked, stream);

    // And through a file, as the designer saves and opens it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("again.mpt"));
    // This runs the same check through SaveToFile and LoadFromFile, the path the designer uses.
    Doc.SaveToFile(path);
    TLabelPrint again;
    ASSERT_TRUE(again.LoadFromFile(path));
    EXPECT_EQ(again.DataTable.SaveToStream(), stream);
    EXPECT_EQ(again.DataTable.RecNo(), 2);
}

TEST_F(TDocumentTest, EveryKindAndSubObjectSurvivesSaveLoadSave) {
    ASSERT_TRUE(Doc.LoadFromStream(ReadFixture("every_kind.mpt")));
    // These five rows and RecNo 3 are what the checks below expect back after one load.
    FillTable(Doc.DataTable, 5);
    Doc.DataTable.SetRecNo(3);
    // The password must come back after loading, yet must not appear as readable text in the saved
    // string.
    Doc.LabelSql->Password = QStringLiteral("s3cret");

    const QString first = Doc.SaveToString();
    TLabelPrint second;
    ASSERT_TRUE(second.LoadFromString(first));
    const QString again = second.SaveToString();
    // Any field that load drops or reformats makes the second save's text differ from the first.
    EXPECT_EQ(again, first);

    // What a user would notice if it were lost.
    ASSERT_EQ(second.Items().size(), 9u);
    EXPECT_EQ(second.FPaperWidth, 130_mm);
    // MM turns a fractional millimetre value into Fixed4, so 45.5 mm is compared exactly and not
    // as a double.
    EXPECT_EQ(second.FPaperHeight, MM(45.5));
    EXPECT_EQ(second.FRotateAngle, 1);
    EXPECT_FALSE(second.FIsDefPrinter);
    EXPECT_EQ(second.FPrinterName, QStringLiteral("Zebra ZT410"));
    EXPECT_DOUBLE_EQ(second.dataLastModiDate1, 46000.5);
    EXPECT_FALSE(second.FAllowResetSN);
    EXPECT_EQ(second.FzoomRate, 150);
    ASSERT_EQ(second.FParas.size(), 2u);
    EXPECT_EQ(second.FParas[0]->Value, QStringLiteral("L-2026-12"));
    ASSERT_EQ(second.FSNs.size(), 1u);
    EXPECT_EQ(second.FSNs[0]->ValueCur, QStringLiteral("8"));
    EXPECT_EQ(second.FSNs[0]->ValueStep, -2);
    EXPECT_EQ(second.LabelSql->SqlWrite.size(), 2);
    EXPECT_EQ(second.LabelSql->Password, QStringLiteral("s3cret"));
    // The password reached the second document, yet the plain text never appears in the file.
    EXPECT_FALSE(first.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(second.DataTable.RecordCount(), 5);
    EXPECT_EQ(second.DataTable.RecNo(), 3);
    EXPECT_EQ(second.DataTable.TextValue(4, TLabelDataTable::FieldIndex(u"field1")),
              QStringLiteral("批次-4"));

    // Sorted by order on reading; the selected item is current.
    for (size_t i = 0; i < second.Items().size(); ++i)
        EXPECT_EQ(second.Items()[i]->Order(), int(i) + 1);
    // The item saved as selected becomes current. Its text keeps the CRLF and the &, < and > that
    // the XML writer has to escape.
    ASSERT_NE(second.CurPrintItem, nullptr);
    EXPECT_EQ(second.CurPrintItem->Name(), QStringLiteral("Title"));
    EXPECT_EQ(second.CurPrintItem->Text(), QStringLiteral("Lot [#%LOT%#]\r\nLine & <two>"));
    // Loading a document does not leave it marked as modified.
    EXPECT_FALSE(second.IsModified);
    EXPECT_EQ(second.listContent.size(), 1);
}

// The file has no Global element, so the width set here survives while all content is cleared.
// Compare the next test, where a Global element with values missing resets them to defaults.
TEST_F(TDocumentTest, AnEmptyRootClearsContentButKeepsTheLayout) {
    Doc.FWidth = 33_mm;
    Add(u"TLabelText");
    Doc.FParas.push_back(std::make_unique<TLabelPara>());
    FillTable(Doc.DataTable, 2);
    // An empty root still counts as a label file, so the load returns true.
    ASSERT_TRUE(Doc.LoadFromString(Wrap(QString())));
    EXPECT_TRUE(Doc.Items().empty());
    EXPECT_TRUE(Doc.ItemsRemoved().empty());
    EXPECT_TRUE(Doc.FParas.empty());
    EXPECT_EQ(Doc.FWidth, 33_mm);
    EXPECT_EQ(Doc.DataTable.RecordCount(), 0);
    EXPECT_EQ(Doc.DataTable.RecNo(), 0);
    EXPECT_EQ(Doc.CurPrintItem, nullptr);
}

// Only Width is readable. RowCount and dataMoveStep1 are present but not numbers, and they come
// out differently: RowCount gives 0, while dataMoveStep1 gives 1.
TEST_F(TDocumentTest, MissingGlobalValuesTakeTheirFileDefaults) {
    ASSERT_TRUE(Doc.LoadFromString(Wrap(QStringLiteral("<Global><Width>45.5</Width><RowCount>x</RowCount>"
                                                       "<dataMoveStep1>x</dataMoveStep1></Global>"))));
    EXPECT_EQ(Doc.FWidth, MM(45.5));
    EXPECT_EQ(Doc.FHeight, 40_mm);
    EXPECT_EQ(Doc.FPaperWidth, 60_mm);
    EXPECT_EQ(Doc.FPaperHeight, 40_mm);
    EXPECT_EQ(Doc.FDPI, 200);
    EXPECT_EQ(Doc.FRowCount, 0); // present but bad
    EXPECT_EQ(Doc.FColumnCount, 1);
    EXPECT_EQ(Doc.FLeft, 4_mm);
    EXPECT_EQ(Doc.FTop, 2_mm);
    EXPECT_EQ(Doc.FColumnMargin, 2_mm);
    EXPECT_EQ(Doc.FRowMargin, 2_mm);
    EXPECT_TRUE(Doc.FIsDefPrinter);
    EXPECT_TRUE(Doc.FAllowResetSN);
    EXPECT_EQ(Doc.dataMoveStep1, 1);
    EXPECT_EQ(Doc.FzoomRate, 0);
}

// Every failure is checked for leaving the item and the width set beforehand.
TEST_F(TDocumentTest, ForeignOrBrokenTextLeavesTheDocumentAlone) {
    Add(u"TLabelText");
    Doc.FWidth = 33_mm;
    // A root other than LablePrint is refused with false rather than an exception.
    EXPECT_FALSE(Doc.LoadFromString(QStringLiteral("<Kelvora><Global><Width>1</Width></Global></Kelvora>")));
    // Truncated XML, empty text and a missing file throw instead of returning false.
    EXPECT_THROW(Doc.LoadFromString(QStringLiteral("<LablePrint><Global>")), EKelvoraError);
    EXPECT_THROW(Doc.LoadFromString(QString()), EKelvoraError);
    EXPECT_THROW(Doc.LoadFromFile(QStringLiteral("/nonexistent/label.mpt")), EKelvoraError);
    EXPECT_EQ(Doc.Items().size(), 1u);
    EXPECT_EQ(Doc.FWidth, 33_mm);
}

TEST_F(TDocumentTest, UnknownItemElementsAreSkippedAndItemsSortedByOrder) {
    // The items are listed out of order, and the circle element is a kind that is not registered.
    ASSERT_TRUE(Doc.LoadFromString(
        Wrap(QStringLiteral("<Items><TLabelRect><Name>c</Name><Order>3</Order></TLabelRect>"
                            "<TLabelCircle><Name>x</Name></TLabelCircle>"
                            "<TLabelRect><Name>a</Name><Order>1</Order><Selected>true</Selected></TLabelRect>"
                            "<TLabelRect><Order>2</Order><Selected>1</Selected></TLabelRect></Items>"))));
    ASSERT_EQ(Doc.Items().size(), 3u);
    EXPECT_EQ(Doc.Items()[0]->Name(), QStringLiteral("a"));
    // Selected is read as true only from "1", so the item with Order 2 becomes CurPrintItem.
    EXPECT_FALSE(Doc.Items()[0]->Selected());                    // "true" is not "1"
    // A nameless rect is given a generated name; "Shape1" is the name expected here.
    EXPECT_EQ(Doc.Items()[1]->Name(), QStringLiteral("Shape1")); // a nameless item gets one
    EXPECT_EQ(Doc.Items()[2]->Name(), QStringLiteral("c"));
    EXPECT_EQ(Doc.CurPrintItem, Doc.Items()[1].get());
}

TEST_F(TDocumentTest, PastedItemsArriveRenamedAndShifted) {
    TLabelItem* text = Add(u"TLabelText");
    text->SetText(QStringLiteral("copy me"));
    const QString clip = Doc.SaveSelectedItemsToString();
    EXPECT_TRUE(clip.contains(QStringLiteral("<LablePrintItems>")));
    Doc.LoadItemsFromString(clip);
    ASSERT_EQ(Doc.Items().size(), 2u);
    TLabelItem* pasted = Doc.Items().back().get();
    // Text1 is taken, so the copy becomes Text2. It is moved 10 mm right and down, gets the next
    // Order and is selected alongside the original.
    EXPECT_EQ(pasted->Name(), QStringLiteral("Text2"));
    EXPECT_EQ(pasted->Left(), text->Left() + 10_mm);
    EXPECT_EQ(pasted->Top(), text->Top() + 10_mm);
    EXPECT_EQ(pasted->Text(), QStringLiteral("copy me"));
    EXPECT_EQ(pasted->Order(), 2);
    EXPECT_TRUE(pasted->Selected());
    EXPECT_TRUE(text->Selected());

    // Into an empty label the pasted item keeps the first free name.
    TLabelPrint other;
    // In an empty document no name clashes, so the copy keeps Text1.
    other.LoadItemsFromString(clip);
    ASSERT_EQ(other.Items().size(), 1u);
    EXPECT_EQ(other.Items()[0]->Name(), QStringLiteral("Text1"));
    other.LoadItemsFromString(Wrap(QString())); // a label file is not a clipboard form
    EXPECT_EQ(other.Items().size(), 1u);
}

TEST_F(TDocumentTest, LengthsAreWrittenWithAPointAndReadWithEitherSeparator) {
    Doc.FWidth = 12_mm;
    Doc.FHeight = MM(12.5);
    Doc.FTop = MM(0.05);
    // Whole millimetres are written without a fraction, and fractions without trailing zeros: 12
    // mm gives "12", 12.5 gives "12.5" and 0.05 gives "0.05".
    const QString dot = Doc.SaveToString();
    EXPECT_TRUE(dot.contains(QStringLiteral("<Width>12</Width>")));
    EXPECT_TRUE(dot.contains(QStringLiteral("<Height>12.5</Height>")));
    EXPECT_TRUE(dot.contains(QStringLiteral("<Top>0.05</Top>")));

    // Saved under a decimal comma, read under a point and the other way
    // round: nothing moves. Files of stations that wrote commas still read.
    QString comma;
    {
        // Within this block the decimal separator is a comma. Saving must still produce the same
        // text as with a point, and reading that text must too.
        TDecimalSeparatorGuard guard(u',');
        comma = Doc.SaveToString();
        EXPECT_EQ(comma, dot);
        TLabelPrint other;
        ASSERT_TRUE(other.LoadFromString(dot));
        EXPECT_EQ(other.FHeight, MM(12.5));
        EXPECT_EQ(other.FTop, MM(0.05));
    }
    // The comma form of a length is built by hand, because the writer no longer produces it.
    QString old = dot;
    old.replace(QStringLiteral("<Height>12.5</Height>"), QStringLiteral("<Height>12,5</Height>"));
    TLabelPrint other;
    ASSERT_TRUE(other.LoadFromString(old));
    EXPECT_EQ(other.FWidth, 12_mm);
    EXPECT_EQ(other.FHeight, MM(12.5));
}

TEST_F(TDocumentTest, SavingReplacesTheFileOrLeavesTheOldOneWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.mpt"));
    Add(u"TLabelText");
    Doc.SaveToFile(path);
    EXPECT_FALSE(Doc.IsModified);
    // The first save's bytes are kept so the second save can be shown to be larger.
    const QByteArray saved = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // A second save replaces the file through a temporary file; nothing else is left behind.
    Add(u"TLabelRect");
    // An added item makes the file grow, which shows that the second save replaced its content.
    Doc.SaveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), saved.size());
    // A save into a missing folder throws. Afterwards the folder holds only label.mpt, hidden
    // files included, so neither this failed save nor the earlier ones left a temporary file.
    EXPECT_THROW(Doc.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/label.mpt"))), EKelvoraError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A print run saves before its labels go out and again when they are out;
// the second save is skipped when the file would get the same bytes.
TEST_F(TDocumentTest, ASaveOfTheBytesWrittenLastLeavesTheFileAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.mpt"));
    // An unchanged inode means the file was left alone. A new inode means it was replaced by
    // another file.
    const auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_ino;
    };
    Add(u"TLabelText");
    QByteArray written;
    // This overload fills written with the bytes it put into the file. On later calls those bytes
    // are compared with the new ones.
    Doc.SaveToFile(path, written);
    const auto first = inode();
    EXPECT_FALSE(written.isEmpty());

    // The document is only marked modified and its bytes are unchanged, so the file is not
    // touched, yet IsModified is still cleared.
    Doc.IsModified = true;
    Doc.SaveToFile(path, written);
    EXPECT_EQ(inode(), first); // not replaced
    EXPECT_FALSE(Doc.IsModified);

    // A new item changes the bytes, so the file is replaced and written takes the new bytes, as
    // the read-back below confirms.
    Add(u"TLabelRect");
    Doc.SaveToFile(path, written);
    EXPECT_NE(inode(), first);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);

    // Nothing written before: the file is written.
    const auto second = inode();
    // An empty buffer gives nothing to compare with, so the file is written even though its bytes
    // are unchanged.
    QByteArray none;
    Doc.SaveToFile(path, none);
    EXPECT_NE(inode(), second);
}

TEST_F(TDocumentTest, ControlCharactersInValuesSurviveTheFile) {
    auto para = std::make_unique<TLabelPara>();
    para->Name = QStringLiteral("SCAN");
    // 0x1D is a control character that XML 1.0 cannot carry as a literal or as a character
    // reference.
    para->Value = QStringLiteral("(01)09501101530003") + QChar(0x1D) + QStringLiteral("(10)A1");
    Doc.FParas.push_back(std::move(para));
    TLabelPrint other;
    ASSERT_TRUE(other.LoadFromString(Doc.SaveToString()));
    ASSERT_EQ(other.FParas.size(), 1u);
    EXPECT_EQ(other.FParas[0]->Value, Doc.FParas[0]->Value);
}

// Whatever a user types or scans into a text or a parameter comes back from
// the file exactly, and the file stays XML that other tools accept.
TEST_F(TDocumentTest, AwkwardTextsSurviveTheFileAndTheFileStaysXml10) {
    // Each text goes into both an item's text and a parameter's value, since both are saved as
    // element text.
    for (const QString& text : AwkwardTexts()) {
        TLabelPrint doc;
        auto item = TItemFactory::Create(u"TLabelText", &doc);
        item->SetText(text);
        doc.AddItem(std::move(item));
        auto para = std::make_unique<TLabelPara>();
        para->Name = QStringLiteral("SCAN");
        para->Value = text;
        doc.FParas.push_back(std::move(para));

        const QString saved = doc.SaveToString();
        // xmllint is used only when it is installed. An empty complaint string means it accepted
        // the file.
        if (HasXmlLint())
            EXPECT_EQ(XmlLintComplaints(saved.toUtf8()), QString()) << saved.toStdString();
        TLabelPrint back;
        ASSERT_TRUE(back.LoadFromString(saved));
        ASSERT_EQ(back.Items().size(), 1u);
        EXPECT_EQ(back.Items()[0]->Text(), text) << saved.toStdString();
        ASSERT_EQ(back.FParas.size(), 1u);
        EXPECT_EQ(back.FParas[0]->Value, text);
        // The loaded document must save the same text again.
        EXPECT_EQ(back.SaveToString(), saved);
    }
    // The skip comes after the loop, so the round-trip checks have already run even without
    // xmllint.
    if (!HasXmlLint())
        GTEST_SKIP() << "xmllint is not installed; the files were not checked by another XML tool";
}

// Files saved before wrote controls as character references.
TEST_F(TDocumentTest, OldFilesWithControlReferencesStillLoad) {
    ASSERT_TRUE(Doc.LoadFromString(Wrap(
        QStringLiteral("<Paras><TLabelPara><Name>SCAN</Name><Value>(01)1&#x1d;(10)A&#x4;</Value></TLabelPara>"
                       "</Paras><Items><TLabelText><Name>T</Name><Text>]C1&#x1d;9&#29;</Text>"
                       "<Text>\uF701</Text></TLabelText></Items>"))));
    ASSERT_EQ(Doc.FParas.size(), 1u);
    EXPECT_EQ(Doc.FParas[0]->Value, QStringLiteral("(01)1\x1D(10)A\x04"));
    ASSERT_EQ(Doc.Items().size(), 1u);
    EXPECT_EQ(Doc.Items()[0]->Text(), QStringLiteral("]C1\x1D"
                                                     "9\x1D\r\n\uF701"));
    const QString saved = Doc.SaveToString();
    // A new save no longer writes the old reference form, and it must still pass xmllint.
    EXPECT_FALSE(saved.contains(QStringLiteral("&#x1d;")));
    if (HasXmlLint())
        EXPECT_EQ(XmlLintComplaints(saved.toUtf8()), QString());
}
