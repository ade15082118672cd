// Feeds arbitrary bytes to the tab-text and CSV reader, once whole and once
// in pieces of sizes taken from the input. Reading must never crash, and both
// reads must give the same rows: a record, a quote or a character never
// depends on where a read ends.
#include "data/TextTableReader.h"
#include "model/LabelDataTable.h"
#include "platform/CodePage.h"

#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int CodePages[] = {1252, 936, 950, 932, 54936, 65001};

bool SameRows(const TLabelDataTable& a, const TLabelDataTable& b) {
    if (a.RecordCount() != b.RecordCount())
        return false;
    for (int row = 0; row < a.RecordCount(); ++row)
        for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColField20; ++col)
            if (a.TextValue(row, col) != b.TextValue(row, col))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    const uint8_t step = data[1];
    data += 2;
    size -= 2;
    const TTextFormat format = (mode & 1) ? TTextFormat::Csv : TTextFormat::Tab;
    const bool skipFirst = (mode & 2) != 0;
    TCodePage::SetSystemCodePage(CodePages[(mode >> 2) % std::size(CodePages)]);
    const auto* bytes = reinterpret_cast<const char*>(data);

    TLabelDataTable whole;
    TTextTableReader reader(whole, format, skipFirst);
    reader.Feed(bytes, qsizetype(size));
    reader.Finish();

    TLabelDataTable pieces;
    TTextTableReader slow(pieces, format, skipFirst);
    const size_t piece = step % 7 + 1;
    for (size_t at = 0; at < size; at += piece)
        slow.Feed(bytes + at, qsizetype(std::min(piece, size - at)));
    slow.Finish();

    if (!SameRows(whole, pieces) || reader.RowsAdded() != whole.RecordCount()) {
        for (const TLabelDataTable* table : {&whole, &pieces}) {
            std::fprintf(stderr, "%s:\n", table == &whole ? "whole" : "in pieces");
            for (int row = 0; row < table->RecordCount(); ++row) {
                QStringList fields;
                for (int col = TLabelDataTable::ColField1; col <= TLabelDataTable::ColField20; ++col)
                    fields << table->TextValue(row, col);
                std::fprintf(stderr, "  %s\n", fields.join(u'|').toUtf8().toPercentEncoding("|").constData());
            }
        }
        std::abort();
    }
    return 0;
}
