/*
 * Reads a label-template library in two passes. First, paper-sizes.xml gives the named sheet
 * sizes. Then each *-templates.xml is streamed element by element into TReading records, which
 * count their shapes and layouts. Read keeps only the records whose counts show one rectangle in
 * one grid, resolves the "equiv" records against usable records of the same brand, names each
 * paper, and sorts by brand and part with a natural comparison. Length converts every dimension
 * attribute to Fixed4 millimetres; Caption and Matches give the text shown for a template and test
 * it against a filter.
 */
#include "app/SheetTemplates.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Sheet dimensions, keyed by paper id in TSheetSizes.
struct TSheetSize {
    Fixed4 Width, Height;
};

using TSheetSizes = QHash<QString, TSheetSize>;

// A missing attribute yields an empty string, which Length and the callers treat as absent.
QString Attribute(const QXmlStreamAttributes& attributes, QStringView name) {
    return attributes.value(name.toString()).toString().trimmed();
}

// Translatable attributes carry a leading underscore in the library.
QString Translatable(const QXmlStreamAttributes& attributes, QStringView name) {
    const QString plain = Attribute(attributes, name);
    return plain.isEmpty() ? Attribute(attributes, QString(u'_' + name.toString())) : plain;
}

// An unreadable file gives an empty map; each named sheet then has no size, so its templates fail
// Usable. Entries whose width or height does not parse are skipped, and a repeated id replaces the
// earlier one.
TSheetSizes ReadSheetSizes(const QString& file) {
    TSheetSizes sizes;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return sizes;
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"Paper-size")
            continue;
        const auto a = xml.attributes();
        const auto width = TSheetTemplates::Length(Attribute(a, u"width"));
        const auto height = TSheetTemplates::Length(Attribute(a, u"height"));
        if (width && height)
            sizes.insert(Attribute(a, u"id"), {*width, *height});
    }
    return sizes;
}

// What a template element holds while it is read.
struct TReading {
    TSheetTemplate Template;
    QString Equiv;
    // Counts only the rectangles whose sizes parsed, while Shapes counts every Label- element;
    // both equal to 1 means a single usable rectangle and no other shape.
    int Rectangles = 0;
    // Counts the Layout elements seen; a first layout that fails to parse is counted twice, so
    // Usable rejects the record.
    int Layouts = 0;
    int Shapes = 0;
    // Set when the sheet size came from the template's own width and height or from the
    // paper-sizes table.
    bool HasSize = false;
};

// The label and its grid; false when the element does not describe one.
bool ReadRectangle(const QXmlStreamAttributes& a, TPaperItem& paper) {
    // Zero or negative sizes are rejected along with text that does not parse.
    const auto width = TSheetTemplates::Length(Attribute(a, u"width"));
    const auto height = TSheetTemplates::Length(Attribute(a, u"height"));
    if (!width || !height || *width <= Fixed4() || *height <= Fixed4())
        return false;
    paper.Width = *width;
    paper.Height = *height;
    return true;
}

// Uses the paper.Width and Height left by an earlier Label-rectangle. Example: width 63.5mm, nx 3
// and dx 66mm give a ColumnMargin of 2.5mm; a dx below the width clamps to zero.
bool ReadLayout(const QXmlStreamAttributes& a, TPaperItem& paper) {
    bool nxOk = false, nyOk = false;
    const int nx = Attribute(a, u"nx").toInt(&nxOk);
    const int ny = Attribute(a, u"ny").toInt(&nyOk);
    // Counts must be whole numbers of at least 1; missing offsets and pitches default to zero.
    if (!nxOk || !nyOk || nx < 1 || ny < 1)
        return false;
    const Fixed4 zero;
    const Fixed4 x0 = TSheetTemplates::Length(Attribute(a, u"x0")).value_or(zero);
    const Fixed4 y0 = TSheetTemplates::Length(Attribute(a, u"y0")).value_or(zero);
    const Fixed4 dx = TSheetTemplates::Length(Attribute(a, u"dx")).value_or(zero);
    const Fixed4 dy = TSheetTemplates::Length(Attribute(a, u"dy")).value_or(zero);
    paper.ColumnCount = nx;
    paper.RowCount = ny;
    paper.Left = x0;
    paper.Top = y0;
    // The library gives the pitch from one label to the next; a single
    // column or row has no gap whatever its pitch says.
    paper.ColumnMargin = nx > 1 ? std::max(dx - paper.Width, zero) : zero;
    paper.RowMargin = ny > 1 ? std::max(dy - paper.Height, zero) : zero;
    return true;
}

// Appends to out, so Read gathers every file into one list. A parse error makes atEnd true, which
// keeps the templates already closed and drops one still open.
void ReadFile(const QString& file, const TSheetSizes& sizes, std::vector<TReading>& out) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&in);
    std::optional<TReading> current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (xml.name() == u"Template") {
                // Each Template start tag begins a fresh record, replacing any record that is
                // still open.
                current.emplace();
                TSheetTemplate& t = current->Template;
                t.Brand = Attribute(a, u"brand");
                t.Part = Attribute(a, u"part");
                t.Description = Translatable(a, u"description");
                t.PaperId = Attribute(a, u"size");
                current->Equiv = Attribute(a, u"equiv");
                // "Other" sheets carry their own size; any other id is looked up in the table, and
                // an unknown id leaves HasSize false.
                if (t.PaperId == u"Other") {
                    const auto width = TSheetTemplates::Length(Attribute(a, u"width"));
                    const auto height = TSheetTemplates::Length(Attribute(a, u"height"));
                    if (width && height) {
                        t.Paper.PaperWidth = *width;
                        t.Paper.PaperHeight = *height;
                        current->HasSize = true;
                    }
                } else if (const auto found = sizes.constFind(t.PaperId); found != sizes.constEnd()) {
                    t.Paper.PaperWidth = found->Width;
                    t.Paper.PaperHeight = found->Height;
                    current->HasSize = true;
                }
            } else if (current && xml.name() == u"Label-rectangle") {
                current->Rectangles += ReadRectangle(a, current->Template.Paper) ? 1 : 0;
                ++current->Shapes;
            } else if (current && xml.name().startsWith(u"Label-")) {
                ++current->Shapes;
            } else if (current && xml.name() == u"Layout") {
                // Only the first Layout is parsed. A failed parse bumps the count to 2, and each
                // later layout raises it further, so exactly 1 means one good layout.
                if (++current->Layouts == 1 && !ReadLayout(a, current->Template.Paper))
                    ++current->Layouts;
            }
        } else if (xml.isEndElement() && xml.name() == u"Template" && current) {
            out.push_back(std::move(*current));
            current.reset();
        }
    }
}

// Brand and part are also required, because they form the equivalence key and the paper's name.
bool Usable(const TReading& r) {
    return r.HasSize && r.Shapes == 1 && r.Rectangles == 1 && r.Layouts == 1 && !r.Template.Brand.isEmpty() &&
           !r.Template.Part.isEmpty();
}

// Part numbers read as people read them: "L9" before "L10", in any case.
// The locale's collation cannot be relied on: a plain C locale has none.
int NaturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            // Leading zeros are skipped but a run's last digit is kept, so "007" compares equal to
            // "7" and "0" stays one digit.
            while (i + 1 < a.size() && a[i] == u'0' && a[i + 1].isDigit())
                ++i;
            while (j + 1 < b.size() && b[j] == u'0' && b[j + 1].isDigit())
                ++j;
            const qsizetype si = i, sj = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const QStringView x = QStringView(a).mid(si, i - si), y = QStringView(b).mid(sj, j - sj);
            // Without leading zeros a longer run is the larger number, so length decides first;
            // runs of equal length compare digit by digit.
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c;
            continue;
        }
        // Case folding makes "l9" and "L9" compare equal.
        const QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // Once the common part is used up, whichever string still has characters sorts after the
    // other: "L7" against "L7A" gives 0 - 1 = -1, and both exhausted gives 0.
    return (a.size() - i > 0) - (b.size() - j > 0);
}

QString Mm(Fixed4 value) {
    QString text = QString::number(value.ToMM(), 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

// "Other" sheets show their own size in mm in place of the id.
QString TSheetTemplate::Caption() const {
    QString caption = Brand + u' ' + Part;
    if (!Description.isEmpty())
        caption += QStringLiteral(" - ") + Description;
    const QString sheet = PaperId == u"Other" ? Mm(Paper.PaperWidth) + QStringLiteral(" x ") +
                                                    Mm(Paper.PaperHeight) + QStringLiteral(" mm")
                                              : PaperId;
    return caption + QStringLiteral(" (%1 x %2 mm, %3 x %4, %5)")
                         .arg(Mm(Paper.Width), Mm(Paper.Height))
                         .arg(Paper.ColumnCount)
                         .arg(Paper.RowCount)
                         .arg(sheet);
}

// An empty or all-blank filter yields no words; all_of is then true, so every template matches.
bool TSheetTemplate::Matches(const QString& filter) const {
    const QString caption = Caption();
    const QStringList words = filter.split(u' ', Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& word) { return caption.contains(word, Qt::CaseInsensitive); });
}

// QStandardPaths::locate returns an empty string when no generic data location holds the folder.
QString TSheetTemplates::InstalledFolder() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("libglabels-3.0/templates"),
                                  QStandardPaths::LocateDirectory);
}

// Suffixes are tried in table order, and the first match is stripped before the number is parsed;
// with no suffix the number counts points. Example: "8.5in" gives 8.5 × 25.4 = 215.9 mm, and "207"
// gives 207 × 25.4 / 72 ≈ 73.025 mm.
std::optional<Fixed4> TSheetTemplates::Length(QStringView text) {
    text = text.trimmed();
    struct TUnit {
        QStringView Suffix;
        double PerUnit;
    };
    static constexpr TUnit Units[] = {
        {u"mm", 1.0}, {u"cm", 10.0}, {u"in", 25.4}, {u"pt", 25.4 / 72}, {u"pc", 25.4 / 6},
    };
    double perUnit = 25.4 / 72;
    for (const TUnit& unit : Units)
        if (text.endsWith(unit.Suffix)) {
            perUnit = unit.PerUnit;
            text = text.chopped(unit.Suffix.size()).trimmed();
            break;
        }
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Rejects text that does not parse, infinities and NaN, and magnitudes over a million units
    // before the conversion to Fixed4.
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6)
        return std::nullopt;
    return Fixed4::FromMM(value * perUnit);
}

std::vector<TSheetTemplate> TSheetTemplates::Read(const QString& folder) {
    const QDir dir(folder);
    const TSheetSizes sizes = ReadSheetSizes(dir.filePath(QStringLiteral("paper-sizes.xml")));
    std::vector<TReading> read;
    for (const QString& name : dir.entryList({QStringLiteral("*-templates.xml")}, QDir::Files, QDir::Name))
        ReadFile(dir.filePath(name), sizes, read);

    // Equivalents name another part of the same maker and take its layout.
    std::map<std::pair<QString, QString>, const TReading*> byPart;
    // Only usable, non-equivalent records become targets, so equivalence is one level deep. On a
    // duplicate brand and part, emplace keeps the first one read, in file-name order. The pointers
    // stay valid because read is not changed again.
    for (const TReading& r : read)
        if (r.Equiv.isEmpty() && Usable(r))
            byPart.emplace(std::make_pair(r.Template.Brand, r.Template.Part), &r);
    std::vector<TSheetTemplate> templates;
    for (const TReading& r : read) {
        if (r.Equiv.isEmpty()) {
            if (Usable(r))
                templates.push_back(r.Template);
            continue;
        }
        // An equivalent copies its target's sheet and layout and keeps only its own part and, when
        // given, its own description.
        const auto found = byPart.find({r.Template.Brand, r.Equiv});
        if (found == byPart.end() || r.Template.Part.isEmpty())
            continue;
        TSheetTemplate t = found->second->Template;
        t.Part = r.Template.Part;
        if (!r.Template.Description.isEmpty())
            t.Description = r.Template.Description;
        templates.push_back(std::move(t));
    }
    // Names and fixed sizes are set after the copying, so each equivalent is named by its own
    // part.
    for (TSheetTemplate& t : templates) {
        t.Paper.Name = t.Brand + u' ' + t.Part;
        t.Paper.AutoWidth = t.Paper.AutoHeight = false;
    }
    // stable_sort keeps file order among templates with the same brand and part.
    std::stable_sort(templates.begin(), templates.end(),
                     [](const TSheetTemplate& a, const TSheetTemplate& b) {
                         const int brand = NaturalCompare(a.Brand, b.Brand);
                         return brand != 0 ? brand < 0 : NaturalCompare(a.Part, b.Part) < 0;
                     });
    return templates;
}
