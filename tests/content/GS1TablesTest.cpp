/*
 * Checks the static GS1 AI table and the control-character table row by row, then checks that the
 * text each table inserts evaluates as expected in label items. Expand turns compact range
 * notation into the expected AI lists. RowOf looks rows up by AI text, and HasValidCheckDigit
 * recomputes the mod-10 check digit of a sample. The table tests need no fixture, while the
 * evaluation tests use TContentTest's Eval and Item to run inserted tokens through a document.
 */
#include "ContentTestSupport.h"

#include "content/ControlCharTable.h"
#include "content/GS1AiTable.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

using TAiRow = TGS1AiTable::TGS1AiRow;

// "7030-7039" stands for the ten AIs from 7030 to 7039.
QStringList Expand(std::initializer_list<const char*> items) {
    // Items without a dash pass through unchanged. "310n-316n" keeps the trailing n on every
    // expanded AI (310n to 316n, seven entries), while "91-99" yields nine plain AIs.
    QStringList out;
    for (const char* item : items) {
        const QString text = QString::fromLatin1(item);
        const qsizetype dash = text.indexOf(u'-');
        if (dash < 0) {
            out << text;
            continue;
        }
        const QString first = text.left(dash), last = text.mid(dash + 1);
        // Only the start of a range is tested for the n, but both ends are then chopped alike, so
        // a range must mark both ends or neither.
        const bool placeholder = first.endsWith(u'n');
        const int from = (placeholder ? first.chopped(1) : first).toInt();
        const int to = (placeholder ? last.chopped(1) : last).toInt();
        for (int ai = from; ai <= to; ++ai)
            out << QString::number(ai) + (placeholder ? QStringLiteral("n") : QString());
    }
    return out;
}

const TAiRow& RowOf(const QString& ai) {
    const auto& rows = TGS1AiTable::Rows();
    // Linear search in table order. An AI missing from the table throws, which gtest reports as a
    // failure of the calling test.
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const TAiRow& row) { return row.AI == ai; });
    if (it == rows.end())
        throw std::runtime_error("no AI row " + ai.toStdString());
    return *it;
}

// Expects at least one character, all ASCII digits. Weights run 3, 1, 3, ... leftwards from the
// digit before the check digit, and 4 - weight swaps 3 and 1. Example "00000123000017": 1×3 + 3×1
// + 2×3 + 1×1 = 13, and (10 - 13 % 10) % 10 = 7, the last digit.
bool HasValidCheckDigit(QStringView digits) {
    int sum = 0;
    for (qsizetype i = digits.size() - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += (digits[i].unicode() - u'0') * weight;
    // The outer % 10 maps a remainder of 0 to check digit 0 instead of 10.
    return digits.back().unicode() - u'0' == (10 - sum % 10) % 10;
}

TEST(GS1AiTableTest, RowsComeInTheDialogsOrder) {
    QStringList ais;
    for (const TAiRow& row : TGS1AiTable::Rows())
        ais << row.AI;
    // The expansion gives 158 AIs, the count checked next. A wrong range in this list therefore
    // shows as a size mismatch as well as an order mismatch.
    const QStringList expected = Expand({
        "00",        "01",        "02",        "10",        "11",        "12",        "13",   "15",
        "16",        "17",        "20",        "21",        "22",        "23",        "240",  "241",
        "242",       "243",       "250",       "251",       "253",       "254",       "255",  "30",
        "310n-316n", "320n-329n", "330n-337n", "340n-349n", "350n-357n", "360n-369n", "37",   "390n-394n",
        "400-403",   "410-415",   "420-427",   "7001-7010", "7030-7039", "710",       "711",  "712",
        "713",       "8001-8008", "8010",      "8011",      "8012",      "8017",      "8018", "8019",
        "8020",      "8100",      "8101",      "8102",      "8110",      "8111",      "8200", "90",
        "9012K",     "9012Q",     "91-99",
    });
    EXPECT_EQ(ais.size(), 158);
    EXPECT_EQ(ais, expected);
    // Equal lists alone would not flag an AI repeated in both lists; the set size catches it.
    EXPECT_EQ(QSet<QString>(ais.begin(), ais.end()).size(), ais.size()) << "an AI listed twice";
}

TEST(GS1AiTableTest, VariableLengthRowsAreMarkedForFnc1) {
    QStringList marked;
    for (const TAiRow& row : TGS1AiTable::Rows()) {
        // The field is a flag held as text: only empty or exactly "FUC1" is allowed.
        EXPECT_TRUE(row.FUC1.isEmpty() || row.FUC1 == u"FUC1") << row.AI.toStdString();
        if (!row.FUC1.isEmpty())
            marked << row.AI;
    }
    // 9012K and 9012Q lie among the rows from 90 to 99: the agreed-information
    // AI 90 with a data identifier, just as variable in length.
    const QStringList expected =
        Expand({"10",      "21",   "22",   "240",  "241",       "242",       "243",       "250",
                "251",     "253",  "254",  "255",  "30",        "37",        "390n-393n", "400-403",
                "420-426", "7001", "7002", "7003", "7030-7039", "8001-8008", "8018",      "8020",
                "8100",    "8101", "8102", "8110", "90",        "9012K",     "9012Q",     "91-99"});
    // Order matters too, since marked is collected in table order.
    EXPECT_EQ(marked, expected);
}

// The AI text and the sample together fill the format to its maximum length,
// and numeric parts of the format get digits.
TEST(GS1AiTableTest, SamplesFillTheirFormats) {
    for (const TAiRow& row : TGS1AiTable::Rows()) {
        SCOPED_TRACE(row.AI.toStdString());
        EXPECT_FALSE(row.REMARK.isEmpty());
        EXPECT_FALSE(row.REMARK_E.isEmpty());
        ASSERT_FALSE(row.FMT.isEmpty());
        // The AI itself counts toward the first format part, so element is matched against the
        // whole format. For 310n with "n4 + n6", "310n" fills n4 (pos 4) and "123456" fills n6
        // (pos 10), and 10 equals the element's size.
        const QString element = row.AI + row.DEMO;
        qsizetype pos = 0;
        const QStringList parts = row.FMT.split(QStringLiteral(" + "));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString& part = parts[i];
            // Any part not starting with "an" is read as numeric. Its length text starts after one
            // character, an "an" part's after two, and a leading ".." marks a variable length
            // whose maximum is used.
            const bool numeric = !part.startsWith(u"an");
            const QString length = part.mid(numeric ? 1 : 2);
            const int max = (length.startsWith(u"..") ? length.mid(2) : length).toInt();
            // QString::toInt gives 0 for text that does not convert, so this also catches a
            // malformed format.
            ASSERT_GT(max, 0) << part.toStdString();
            // The AI part may hold the "n" of the decimal-point digit.
            if (numeric && i > 0) {
                for (QChar c : element.mid(pos, max)) {
                    EXPECT_TRUE(c.isDigit()) << part.toStdString() << " " << element.toStdString();
                }
            }
            pos += max;
        }
        // AI 10's sample "ABC123" is shorter than its an..20 maximum, so only that row skips the
        // length check. The other variable rows must carry samples of full length.
        if (row.AI != u"10") {
            EXPECT_EQ(element.size(), pos) << row.FMT.toStdString() << " " << row.DEMO.toStdString();
        }
    }
}

// Pins the format and sample of a few rows. The later loops recompute check digits: whole samples
// for the plain keys, and only the first 13 or 14 characters (the leading key) for 253, 255, 8003
// and 8006.
TEST(GS1AiTableTest, TellingRows) {
    const struct {
        const char* ai;
        const char* fmt;
        const char* demo;
    } cases[] = {
        {"00", "n2 + n18", "001234560000000018"},
        {"01", "n2 + n14", "00000123000017"},
        {"10", "n2 + an..20", "ABC123"},
        {"11", "n2 + n6", "250207"},
        {"17", "n2 + n6", "250207"},
        {"21", "n2 + an..20", "12345678901234567890"},
        {"240", "n3 + an..30", "123456789012345678901234567890"},
        {"310n", "n4 + n6", "123456"},
        {"369n", "n4 + n6", "123456"},
    };
    // Each row is found by AI text, so a listed AI missing from the table throws through RowOf.
    for (const auto& c : cases) {
        const TAiRow& row = RowOf(QString::fromLatin1(c.ai));
        EXPECT_EQ(row.FMT, QString::fromLatin1(c.fmt)) << c.ai;
        EXPECT_EQ(row.DEMO, QString::fromLatin1(c.demo)) << c.ai;
    }
    // Keys that carry a check digit get a sample that scans.
    for (const char* ai : {"00", "01", "02", "402", "410", "411", "412", "413", "414", "415", "8017", "8018"})
        EXPECT_TRUE(HasValidCheckDigit(RowOf(QString::fromLatin1(ai)).DEMO)) << ai;
    // Keys that lead a longer field: the GDTI, the coupon's GCN, the GRAI
    // and the GTIN of an ITIP.
    for (const auto& [ai, length] : {std::pair{"253", 13}, {"255", 13}, {"8003", 14}, {"8006", 14}})
        EXPECT_TRUE(HasValidCheckDigit(QStringView(RowOf(QString::fromLatin1(ai)).DEMO).left(length))) << ai;
}

// InsertText wraps the AI in "[#A" and "A#]", appends the sample, and adds "[#<FUC1>#]" only for
// rows marked FUC1. AI 10 is marked; 01 and 310n are not.
TEST(GS1AiTableTest, InsertTextIsTheTokenTheSampleAndTheFnc1Variable) {
    EXPECT_EQ(TGS1AiTable::InsertText(RowOf(QStringLiteral("10"))),
              QStringLiteral("[#A10A#]ABC123[#<FUC1>#]"));
    EXPECT_EQ(TGS1AiTable::InsertText(RowOf(QStringLiteral("01"))), QStringLiteral("[#A01A#]00000123000017"));
    EXPECT_EQ(TGS1AiTable::InsertText(RowOf(QStringLiteral("310n"))), QStringLiteral("[#A310nA#]123456"));
}

TEST(ControlCharTableTest, RowsAreTheC0SetAndDel) {
    const auto& rows = TControlCharTable::Rows();
    // The 32 C0 codes plus DEL.
    ASSERT_EQ(rows.size(), 33u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Index 32 holds DEL, so its expected value is 127 instead of 32. The hex form is two
        // uppercase digits: 29 gives "1D" and 127 gives "7F".
        const int expected = i < 32 ? int(i) : 127;
        EXPECT_EQ(rows[i].VALUE_DEC, expected);
        EXPECT_EQ(rows[i].VALUE_HEX, QStringLiteral("%1").arg(expected, 2, 16, QLatin1Char('0')).toUpper());
        EXPECT_FALSE(rows[i].NAME.isEmpty());
    }
    EXPECT_EQ(rows[0].NAME, QStringLiteral("NUL"));
    EXPECT_EQ(rows[9].NAME, QStringLiteral("HT  (TAB)"));
    EXPECT_EQ(rows[10].NAME, QStringLiteral("LF  (Line Feed)"));
    EXPECT_EQ(rows[13].NAME, QStringLiteral("CR  (Enter)"));
    EXPECT_EQ(rows[29].NAME, QStringLiteral("GS"));
    EXPECT_EQ(rows[32].NAME, QStringLiteral("DEL"));
    EXPECT_EQ(TControlCharTable::InsertText(29), QStringLiteral("[#{29}#]"));
}

class GS1EvaluationTest : public TContentTest {};

TEST_F(GS1EvaluationTest, EveryControlCharacterRowEvaluatesToItsCharacter) {
    // Each row's own insert text must evaluate to exactly that one character, NUL and DEL
    // included.
    for (const auto& row : TControlCharTable::Rows())
        EXPECT_EQ(Eval(TControlCharTable::InsertText(row.VALUE_DEC)), QString(QChar(row.VALUE_DEC)))
            << row.NAME.toStdString();
}

TEST_F(GS1EvaluationTest, ChosenAiReadsAsDataAndEndsWithFnc1InCode128) {
    const QString text = TGS1AiTable::InsertText(RowOf(QStringLiteral("10")));
    // The same inserted text reads as "10ABC123" in a text item but gains "&1;" in a 1D barcode
    // item, so the output of the FNC1 token depends on the item type.
    EXPECT_EQ(Item(u"TLabelText", text)->TextValue(), QStringLiteral("10ABC123"));
    EXPECT_EQ(Item(u"TLabelBar1D", text)->TextValue(), QStringLiteral("10ABC123&1;"));
}

TEST_F(GS1EvaluationTest, TokenContents) {
    // Refused codes evaluate to NUL rather than staying as literal text, so nul is the expected
    // value for each refused form.
    const QString nul(QChar(0)), gs(QChar(0x1D));
    const struct {
        const char* text;
        QString value;
    } cases[] = {
        {"[#{29}#]", gs},
        {"[#{0X1D}#]", gs},
        {"[#{0X 1d}#]", gs},  // spaces dropped, digits read in any case
        {"[#{ 0X1D}#]", nul}, // does not begin with 0X
        {"[#{0x1d}#]", nul},  // nor does this: read as a decimal, which it is not
        {"[#{abc}#]", nul},
        {"[#{-5}#]", nul},
        {"a[#{9}#]b", QStringLiteral("a\tb")},
        {"[#A01A#][#A10A#]", QStringLiteral("0110")},
        {"[#A", QStringLiteral("[#A")},
        {"[#A10A#", QStringLiteral("[#A10A#")},
        {"[#AA#]", QStringLiteral("[#AA#]")}, // a token holds at least one character
    };
    // Unclosed or empty tokens stay in the output exactly as typed.
    for (const auto& c : cases)
        EXPECT_EQ(Eval(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
