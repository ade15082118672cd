#include "data/XlsxReader.h"
#include "data/CellFormat.h"
#include "data/ZipArchive.h"
#include "platform/KelvoraError.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

namespace {

[[noreturn]] void Damaged(const QString& why) {
    throw EKelvoraError(QStringLiteral("The workbook is damaged: %1").arg(why), TErrorKind::File,
                        QStringLiteral("EWorkbookError"));
}

void CheckXml(const QXmlStreamReader& xml, const QString& part) {
    if (xml.hasError())
        Damaged(QStringLiteral("%1, line %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString()));
}

// The folder of a part, to which its relationship targets are relative.
QString ResolveTarget(const QString& source, const QString& target) {
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const int slash = source.lastIndexOf(u'/');
    return QDir::cleanPath((slash < 0 ? QString() : source.left(slash + 1)) + target);
}

QString RelsOf(const QString& part) {
    const int slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct TRelation {
    QString Type;
    QString Target;
};

QHash<QString, TRelation> ReadRelations(TZipArchive& zip, const QString& part) {
    QHash<QString, TRelation> relations;
    const QString rels = RelsOf(part);
    if (!zip.Has(rels))
        return relations;
    QXmlStreamReader xml(zip.Read(rels));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const auto a = xml.attributes();
            relations.insert(a.value(QLatin1String("Id")).toString(),
                             {a.value(QLatin1String("Type")).toString(),
                              ResolveTarget(part, a.value(QLatin1String("Target")).toString())});
        }
    }
    CheckXml(xml, rels);
    return relations;
}

// Texts in the package escape characters XML cannot carry as _xHHHH_.
QString Unescape(QString text) {
    int at = text.indexOf(QStringLiteral("_x"));
    while (at >= 0 && at + 6 < text.size()) {
        bool ok = false;
        const ushort code = text.mid(at + 2, 4).toUShort(&ok, 16);
        if (ok && text[at + 6] == u'_') {
            text.replace(at, 7, QChar(code));
            at = text.indexOf(QStringLiteral("_x"), at + 1);
        } else {
            at = text.indexOf(QStringLiteral("_x"), at + 2);
        }
    }
    return text;
}

// The text of a string item (<si> or <is>): its <t>, or its runs' <t>s;
// phonetic runs are not part of the text. The reader stands on the item's
// start element and ends on its end element.
QString ReadStringItem(QXmlStreamReader& xml) {
    QString text;
    int phonetic = 0;
    const QStringView item = xml.name();
    const QString itemName = item.toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == itemName)
                break;
        }
    }
    return text.contains(QStringLiteral("_x")) ? Unescape(text) : text;
}

// "AB12" -> column 27, row 11 (0-based); false for anything else.
bool ParseReference(QStringView ref, int& row, int& column) {
    int i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (c > TWorkbookSheet::KMaxColumns)
            return false;
        ++i;
    }
    qint64 r = 0;
    const int digits = i;
    while (i < ref.size() && ref[i].isDigit()) {
        r = r * 10 + (ref[i].unicode() - u'0');
        if (r > TWorkbookSheet::KMaxRows)
            return false;
        ++i;
    }
    if (i != ref.size() || digits == 0 || i == digits || r == 0)
        return false;
    row = int(r - 1);
    column = int(c - 1);
    return true;
}

QString IsoDate(const QString& value) {
    const QDateTime when = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!when.isValid())
        return value;
    if (when.time() == QTime(0, 0) && !value.contains(u'T'))
        return when.date().toString(QStringLiteral("yyyy-MM-dd"));
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

TXlsxReader::TXlsxReader(const QString& path) : FZip(std::make_unique<TZipArchive>(path)) {
    QString workbook;
    for (const TRelation& relation : ReadRelations(*FZip, QStringLiteral("")))
        if (relation.Type.endsWith(QStringLiteral("/officeDocument")))
            workbook = relation.Target;
    if (workbook.isEmpty() && FZip->Has(QStringLiteral("xl/workbook.xml")))
        workbook = QStringLiteral("xl/workbook.xml");
    if (workbook.isEmpty() || !FZip->Has(workbook))
        throw EKelvoraError(QStringLiteral("%1 is not an Excel workbook (.xls or .xlsx)").arg(path),
                            TErrorKind::File, QStringLiteral("EWorkbookError"));
    ReadWorkbookPart(workbook);
}

TXlsxReader::~TXlsxReader() = default;

void TXlsxReader::ReadWorkbookPart(const QString& part) {
    const QHash<QString, TRelation> relations = ReadRelations(*FZip, part);
    QXmlStreamReader xml(FZip->Read(part));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const QStringView d = a.value(QLatin1String("date1904"));
            FDate1904 = d == u"1" || d == u"true";
        } else if (xml.name() == u"sheet") {
            QString id;
            for (const QXmlStreamAttribute& attribute : a)
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            FNames << a.value(QLatin1String("name")).toString();
            FSheetParts << relations.value(id).Target;
        }
    }
    CheckXml(xml, part);
    for (const TRelation& relation : relations) {
        if (relation.Type.endsWith(QStringLiteral("/sharedStrings")) && FZip->Has(relation.Target))
            ReadSharedStrings(relation.Target);
        else if (relation.Type.endsWith(QStringLiteral("/styles")) && FZip->Has(relation.Target))
            ReadStyles(relation.Target);
    }
}

void TXlsxReader::ReadSharedStrings(const QString& part) {
    std::unique_ptr<QIODevice> device = FZip->Stream(part, TZipArchive::KMaxPartBytes);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            FSharedStrings << ReadStringItem(xml);
    }
    if (!FZip->Error().isEmpty())
        Damaged(FZip->Error());
    CheckXml(xml, part);
}

void TXlsxReader::ReadStyles(const QString& part) {
    QHash<int, QString> custom;
    QXmlStreamReader xml(FZip->Read(part));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"numFmt")
            custom.insert(a.value(QLatin1String("numFmtId")).toInt(),
                          a.value(QLatin1String("formatCode")).toString());
        else if (xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && xml.name() == u"xf") {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            FXfFormats.push_back(custom.contains(id) ? custom.value(id) : TCellFormat::BuiltInCode(id));
        }
    }
    CheckXml(xml, part);
}

TWorkbookSheet TXlsxReader::ReadSheet(int index) {
    TWorkbookSheet sheet;
    const QString part = FSheetParts.value(index);
    if (part.isEmpty() || !FZip->Has(part)) {
        sheet.Finish(); // a chart sheet, or a sheet without cells
        return sheet;
    }
    std::unique_ptr<QIODevice> device = FZip->Stream(part);
    QXmlStreamReader xml(device.get());
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            bool ok = false;
            const int number = r.isEmpty() ? row + 2 : r.toInt(&ok);
            if ((!r.isEmpty() && !ok) || number < 1 || number > TWorkbookSheet::KMaxRows)
                Damaged(QStringLiteral("%1: bad row number %2").arg(part, r.toString()));
            row = number - 1;
            column = -1;
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const auto a = xml.attributes();
        const QStringView ref = a.value(QLatin1String("r"));
        if (ref.isEmpty()) {
            ++column;
        } else if (!ParseReference(ref, row, column)) {
            Damaged(QStringLiteral("%1: bad cell reference %2").arg(part, ref.toString()));
        }
        if (row < 0)
            row = 0;
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        QString value;
        bool inlineText = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"c")
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"is") {
                value = ReadStringItem(xml);
                inlineText = true;
            } else if (xml.name() == u"f")
                xml.skipCurrentElement();
        }
        QString text;
        if (type == u"s") {
            bool ok = false;
            const int at = value.toInt(&ok);
            if (!ok || at < 0 || at >= FSharedStrings.size())
                Damaged(
                    QStringLiteral("%1: cell %2 names a missing shared string").arg(part, ref.toString()));
            text = FSharedStrings[at];
        } else if (type == u"inlineStr" || inlineText || type == u"str" || type == u"e") {
            text = inlineText ? value : Unescape(value);
        } else if (type == u"b") {
            text = value.isEmpty() ? QString()
                   : value == u"1" ? QStringLiteral("TRUE")
                                   : QStringLiteral("FALSE");
        } else if (type == u"d") {
            text = IsoDate(value);
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                text = value;
            else
                text = TCellFormat::Display(number,
                                            style >= 0 && std::size_t(style) < FXfFormats.size()
                                                ? FXfFormats[std::size_t(style)]
                                                : QString(),
                                            FDate1904);
        }
        sheet.Add(row, column, text);
    }
    if (!FZip->Error().isEmpty())
        Damaged(FZip->Error());
    CheckXml(xml, part);
    sheet.Finish();
    return sheet;
}
