/*
 * Sets every page's media box in a finished PDF to one exact size and rebuilds the cross-reference
 * table to match. SetPageSize finds the table through the startxref offset near the end of the
 * file, ReadTable parses it into in-use entries and the trailer text, and the objects are then
 * copied in file order. Small objects pass through WithBox, which rewrites the box only of page
 * dictionaries. A new table with each object's new offset follows, then the old trailer pointing
 * at it.
 */
#include "print/PdfPageBox.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace {

// A number as the boxes have it: fixed point, without trailing zeros.
QByteArray Number(double value) {
    // Trailing zeros and the point are cut: 595.2756 stays "595.2756", 612 gives "612", and
    // -0.00001 rounds to "-0.0000", which ends as "0".
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

struct TEntry {
    int object;
    qint64 offset;
};

// The classic cross-reference table the writer leaves at tableAt: its
// in-use entries and the text that follows it (trailer and end).
bool ReadTable(QIODevice& file, qint64 tableAt, std::vector<TEntry>& entries, int& size,
               QByteArray& trailer) {
    if (!file.seek(tableAt))
        return false;
    const QByteArray data = file.readAll();
    if (!data.startsWith("xref"))
        return false;
    // Skips the "xref" line; each subsection is then a "first count" line followed by count
    // entries of exactly 20 bytes.
    qsizetype at = data.indexOf('\n') + 1;
    size = 0;
    while (at > 0 && at < data.size() && !data.mid(at, 7).startsWith("trailer")) {
        const qsizetype lineEnd = data.indexOf('\n', at);
        if (lineEnd < 0)
            return false;
        const QList<QByteArray> head = data.mid(at, lineEnd - at).simplified().split(' ');
        bool firstOk = false, countOk = false;
        const int first = head.size() == 2 ? head[0].toInt(&firstOk) : 0;
        const int count = head.size() == 2 ? head[1].toInt(&countOk) : 0;
        if (!firstOk || !countOk)
            return false;
        at = lineEnd + 1;
        for (int i = 0; i < count; ++i, at += 20) {
            if (at + 20 > data.size())
                return false;
            // In a 20-byte entry the ten-digit offset comes first and the type letter sits at byte
            // 17; free ('f') entries are skipped.
            if (data[at + 17] == 'n') {
                bool ok = false;
                const qint64 offset = data.mid(at, 10).toLongLong(&ok);
                // An object must start before the table, since the copy takes each object to end
                // where the next one starts, and the last to end at the table.
                if (!ok || offset >= tableAt)
                    return false;
                entries.push_back({first + i, offset});
            }
        }
        // The object count is the highest first + count over all subsections: "0 6" gives 6.
        size = std::max(size, first + count);
    }
    if (at <= 0 || at >= data.size())
        return false;
    trailer = data.mid(at);
    return true;
}

// A page object with its media box set to size (points), keeping the top
// edge where the writer drew from; the object as it was otherwise.
QByteArray WithBox(const QByteArray& object, QSizeF size) {
    // The ten bytes after the match must begin "/Type /Page\n", so a "/Pages" node is left alone.
    const qsizetype dict = object.indexOf(" 0 obj\n<<\n");
    if (dict < 0 || !object.mid(dict + 10, 12).startsWith("/Type /Page\n"))
        return object;
    const qsizetype box = object.indexOf("/MediaBox [", dict);
    const qsizetype close = object.indexOf(']', box);
    if (box < 0 || close < 0)
        return object;
    const QList<QByteArray> numbers = object.mid(box + 11, close - box - 11).simplified().split(' ');
    if (numbers.size() != 4)
        return object;
    // The fourth number is the top edge. A box of [0 0 227 142] set to 226.77 × 141.73 becomes [0
    // 0.27 226.77 142].
    const double top = numbers[3].toDouble();
    QByteArray changed = object;
    changed.replace(box, close + 1 - box,
                    "/MediaBox [0 " + Number(top - size.height()) + ' ' + Number(size.width()) + ' ' +
                        Number(top) + ']');
    return changed;
}

} // namespace

namespace TPdfPageBox {

bool SetPageSize(const QString& fileName, QSizeF size, QString* error) {
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file, so the original stays whole on any failure until
    // commit replaces it.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (!SetPageSize(in, out, size, error))
        return false;
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool SetPageSize(QIODevice& in, QIODevice& out, QSizeF size, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const qint64 length = in.size();
    // The end of the file says where the table is.
    const qint64 tailAt = std::max<qint64>(0, length - 64);
    in.seek(tailAt);
    const QByteArray tail = in.read(length - tailAt);
    const qsizetype startXref = tail.lastIndexOf("startxref");
    bool ok = false;
    const qint64 tableAt =
        startXref < 0 ? 0 : tail.mid(startXref + 9).simplified().split(' ').value(0).toLongLong(&ok);
    std::vector<TEntry> entries;
    int objects = 0;
    QByteArray trailer;
    if (!ok || !ReadTable(in, tableAt, entries, objects, trailer) || entries.empty())
        return fail(QStringLiteral("no cross-reference table"));
    // Sorted by offset, so each object runs up to the next object's offset.
    std::sort(entries.begin(), entries.end(),
              [](const TEntry& a, const TEntry& b) { return a.offset < b.offset; });

    // Objects are copied in file order; page objects, which are small, are
    // read whole and get their box. Memory stays bounded by the chunk size.
    constexpr qint64 Chunk = 1 << 20;
    constexpr qint64 PageObjectMost = 4096;
    // Indexed by object number, which stays below objects; -1 marks an object not in use.
    std::vector<qint64> moved(size_t(objects), -1);
    auto copy = [&](qint64 from, qint64 to) {
        in.seek(from);
        for (qint64 at = from; at < to;) {
            const QByteArray part = in.read(std::min(Chunk, to - at));
            if (part.isEmpty() || out.write(part) != part.size())
                return false;
            at += part.size();
        }
        return true;
    };
    // Copies the header that comes before the first object.
    bool written = copy(0, entries.front().offset);
    for (size_t i = 0; i < entries.size() && written; ++i) {
        const qint64 from = entries[i].offset;
        const qint64 to = i + 1 < entries.size() ? entries[i + 1].offset : tableAt;
        moved[size_t(entries[i].object)] = out.pos();
        // Larger objects are copied unchanged, so a page object over 4096 bytes keeps its box.
        if (to - from <= PageObjectMost) {
            in.seek(from);
            const QByteArray object = WithBox(in.read(to - from), size);
            written = out.write(object) == object.size();
        } else {
            written = copy(from, to);
        }
    }
    if (!written)
        return fail(out.errorString().isEmpty() ? in.errorString() : out.errorString());

    // The table again, one entry per object, then the trailer pointing at it.
    const qint64 newTableAt = out.pos();
    QByteArray table = "xref\n0 " + QByteArray::number(objects) + '\n';
    table.reserve(table.size() + qsizetype(objects) * 20);
    // Object 0 heads the free list, as the table format requires.
    table += "0000000000 65535 f \n";
    for (int object = 1; object < objects; ++object) {
        const qint64 at = moved[size_t(object)];
        table += at < 0 ? QByteArray("0000000000 65535 f \n")
                        : QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    }
    const qsizetype xrefAt = trailer.lastIndexOf("startxref");
    if (xrefAt < 0)
        return fail(QStringLiteral("no trailer"));
    // The trailer dictionary is kept as it was; its size still holds because the object count is
    // unchanged.
    table += trailer.left(xrefAt) + "startxref\n" + QByteArray::number(newTableAt) + "\n%%EOF\n";
    if (out.write(table) != table.size())
        return fail(out.errorString());
    return true;
}

} // namespace TPdfPageBox
