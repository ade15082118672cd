// The batch generator of non-repeating codes: validation in the window's
// order, counting in each base, date parts, and the codes it leaves in the
// data table for printing.
#include "data/BatchGenerator.h"
#include "data/DataLayer.h"

#include "DataTestSupport.h"
#include "app/GLang.h"
#include "items/ItemKinds.h"
#include "items/LabelBar2D.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelDataTable.h"
#include "print/PrintJob.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {

// Expected messages are looked up under the FmBatchGenNoRepeat keys in a language table, so the
// tests follow whatever text that table holds.
QString Text(const char16_t* key) {
    return TGLang().Text(u"FmBatchGenNoRepeat", key);
}

// Column indexes are offset from ColField1, so field 0 is the first data column; one value is read
// per record.
QStringList Column(const TLabelPrint& label, int field) {
    QStringList values;
    for (int row = 0; row < label.DataTable.RecordCount(); ++row)
        values << label.DataTable.TextValue(row, TLabelDataTable::ColField1 + field);
    return values;
}

// Style picks the base: 0 decimal, 1 hexadecimal (FF, 100, 101), 2 base 36 (Z then 10), 3 a base
// that skips letters such as I (H then J), 4 the user's alphabet. A code is Prefix1 plus the
// counter padded on the left to SNLen with the base's zero, and it is not cut when wider (A12 at
// width 1). next is the value after the last code, unpadded, e.g. 3 counting down three times
// leaves 0.
TEST(BatchGenerator, CountsInEveryBaseFromTheStoredValue) {
    struct TCase {
        int style;
        const char* chars;
        const char* start;
        int step, width, count;
        QStringList codes; // the first codes of the batch
        const char* next;
        const char* alphabet; // the alphabet as stored after the batch
    } cases[] = {
        {0, "", "1", 1, 5, 100, {"A00001", "A00002"}, "101", ""},
        {1, "", "FF", 1, 5, 3, {"A000FF", "A00100", "A00101"}, "102", ""},
        {2, "", "Z", 1, 3, 2, {"A00Z", "A010"}, "11", ""},
        {3, "", "H", 1, 2, 3, {"A0H", "A0J", "A0K"}, "L", ""},
        {4, "ZYX", "X", 1, 2, 5, {"AXX", "AXY", "AXZ", "AYX", "AYY"}, "YZ", "XYZ"},
        {0, "", "3", -1, 5, 3, {"A00003", "A00002", "A00001"}, "0", ""},
        {0, "", "7", 5, 1, 3, {"A7", "A12", "A17"}, "22", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        TLabelBatchGenNoRepeat settings;
        settings.Prefix1 = QStringLiteral("A");
        settings.Style = c.style;
        settings.CharsUsed = QString::fromLatin1(c.chars);
        settings.ValueFirst = QString::fromLatin1(c.start);
        settings.ValueStep = c.step;
        settings.SNLen = c.width;
        settings.Count = c.count;
        ASSERT_EQ(TBatchGenerator::Validate(settings), QString());
        QString next, message;
        const QStringList codes = TBatchGenerator::Codes(settings, next, message);
        EXPECT_EQ(message, QString());
        ASSERT_EQ(codes.size(), c.count);
        EXPECT_EQ(codes.mid(0, c.codes.size()), c.codes);
        EXPECT_EQ(next, QString::fromLatin1(c.next));
        // Style 4 stores its alphabet sorted, ZYX becoming XYZ, so X is zero: X, Y, Z, YX, YY,
        // with YZ next.
        if (c.style == 4)
            EXPECT_EQ(settings.CharsUsed, QString::fromLatin1(c.alphabet));
    }
}

// Generate stops at the first failed check in a fixed order: alphabet blank, fewer than two
// distinct characters, start blank, a character outside the base (G in decimal, O in style 3),
// step zero, start wider than SNLen. The zero step and width in the blank-start row show that
// later checks are not reached. A refused batch writes no rows and leaves ValueFirst as it was.
TEST(BatchGenerator, RefusesSettingsInTheWindowsOrder) {
    struct TCase {
        int style;
        const char* chars;
        const char* start;
        int step, width;
        const char16_t* message;
    } cases[] = {
        {4, "  ", "1", 1, 5, u"sMsgCharacterCannotEmpty"}, {4, "A", "A", 1, 5, u"sMsgCharacterNum2"},
        {4, "AA", "A", 1, 5, u"sMsgCharacterNum2"},        {0, "", " ", 0, 0, u"sMsgCurValueCannotEmpty"},
        {0, "", "12G", 0, 0, u"sMsgCurValueError"},        {3, "", "1O", 1, 5, u"sMsgCurValueError"},
        {4, "AB", "C", 1, 5, u"sMsgCurValueError"},        {0, "", "1", 0, 0, u"sMsgStepCannotEmpty"},
        {0, "", "123456", 1, 5, u"sMsgLengthError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        auto label = MakeSheet(30, 20, 1, 1);
        TLabelBatchGenNoRepeat& settings = *label->LabelBatchGenNoRepeat;
        settings.Style = c.style;
        settings.CharsUsed = QString::fromLatin1(c.chars);
        settings.ValueFirst = QString::fromLatin1(c.start);
        settings.ValueStep = c.step;
        settings.SNLen = c.width;
        const TBatchResult result = TBatchGenerator::Generate(*label);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, Text(c.message));
        EXPECT_EQ(result.Title, Text(u"sMsgError"));
        EXPECT_EQ(label->DataTable.RecordCount(), 0);
        EXPECT_EQ(settings.ValueFirst, QString::fromLatin1(c.start));
    }
}

// Format indexes 0 to 8 give the year-month-day orders with four- and then two-digit years, then
// month-day and day-month, and last the two-digit ISO week.
TEST(BatchGenerator, DateParts) {
    const QDate day(2026, 1, 29); // a Thursday of ISO week 5
    const char* expected[] = {"20260129", "01292026", "29012026", "260129", "012926",
                              "290126",   "0129",     "2901",     "05"};
    for (int fmt = 0; fmt < TBatchGenerator::DateFormatCount; ++fmt)
        EXPECT_EQ(TBatchGenerator::DatePart(fmt, day), QString::fromLatin1(expected[fmt])) << fmt;
    // 2026 has 53 ISO weeks; 1 January 2027 still lies in the last of them.
    EXPECT_EQ(TBatchGenerator::DatePart(8, QDate(2027, 1, 1)), QStringLiteral("53"));
    EXPECT_EQ(TBatchGenerator::DatePart(8, QDate(2026, 12, 28)), QStringLiteral("53"));
}

// A batch running below zero writes nothing at all rather than a part.
TEST(BatchGenerator, ACounterBelowZeroWritesNothing) {
    // Counting down from 2 for four codes would reach -1 at the fourth, so the whole batch is
    // refused with sMsgSnEnd before any row is written.
    auto label = MakeSheet(30, 20, 1, 1);
    TLabelBatchGenNoRepeat& settings = *label->LabelBatchGenNoRepeat;
    settings.ValueFirst = QStringLiteral("2");
    settings.ValueStep = -1;
    settings.Count = 4;
    const TBatchResult result = TBatchGenerator::Generate(*label);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, TGLang().sMsgSnEnd);
    EXPECT_EQ(label->DataTable.RecordCount(), 0);
    EXPECT_EQ(settings.ValueFirst, QStringLiteral("2"));
}

// Where the user meets it: two batches continue one numbering in the
// chosen column after the rows already there, and the printed symbols carry
// the codes.
TEST(BatchGenerator, BatchesContinueInTheTableAndPrint) {
    // The print job builds a 2D symbol and reads a field token, so item kinds and data sources are
    // registered; Install(nullptr) at the end resets the installed sources.
    RegisterItemKinds();
    RegisterDataSources();
    auto label = MakeSheet(40, 40, 1, 1);
    FillTable(*label, {"kept"});
    TLabelBatchGenNoRepeat& settings = *label->LabelBatchGenNoRepeat;
    // FieldIndex 2 is the third data column, the one Field3 reads, and date format 3 is yyMMdd,
    // giving 260302.
    settings.FieldIndex = 2;
    settings.Prefix1 = QStringLiteral("K");
    settings.Prefix2 = TBatchGenerator::DatePart(3, QDate(2026, 3, 2));
    settings.Suffix3 = QStringLiteral("-X");
    settings.SNLen = 3;
    settings.Count = 2;
    settings.ValueFirst = QStringLiteral("98");
    // The first batch writes 098 and 099 after the kept row and stores 100; the second continues
    // with 100 and stores 101, and the new rows leave column 0 empty.
    ASSERT_TRUE(TBatchGenerator::Generate(*label).Ok);
    EXPECT_EQ(settings.ValueFirst, QStringLiteral("100"));
    settings.Count = 1;
    const TBatchResult second = TBatchGenerator::Generate(*label);
    EXPECT_TRUE(second.Ok);
    EXPECT_EQ(second.Written, 1);
    EXPECT_EQ(settings.ValueFirst, QStringLiteral("101"));
    EXPECT_EQ(Column(*label, 0), QStringList({"kept", "", "", ""}));
    const QStringList codes{"K260302098-X", "K260302099-X", "K260302100-X"};
    EXPECT_EQ(Column(*label, 2).mid(1), codes);

    auto qr = std::make_unique<TLabelBar2D>(label.get());
    qr->FBarcodeType = 2;
    qr->SetText(QStringLiteral("[#(Field3)#]"));
    PlaceItem(*qr, 5_mm, 5_mm, 30_mm, 30_mm);
    label->AppendItem(std::move(qr));
    // Record 1 holds the kept row, so printing from record 2 gives three pages that must decode,
    // in order, to the three generated codes.
    label->DataTable.SetRecNo(2);
    label->dataPrintPos1 = 1;
    TPrintJob job(*label);
    auto printer = std::make_unique<TFakePrinter>(200);
    TFakePrinter* raw = printer.get();
    job.UsePrinter(std::move(printer));
    job.Print(1, 3, false, 0, QDateTime::currentDateTime());
    ASSERT_EQ(raw->Pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto symbol = Decode(raw->Pages[size_t(i)]);
        ASSERT_TRUE(symbol) << i;
        EXPECT_EQ(symbol->Text, codes[i]);
    }
    TDataSources::Install(nullptr);
}

} // namespace
