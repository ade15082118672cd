#include "platform/XmlDocument.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <vector>

namespace {

// XML 1.0 cannot carry most control characters, not even as character
// references, yet scanned codes bring them (GS separators in GS1 data).
// The writer emits them as references; before parsing, the reader turns such
// references into private-use stand-ins and turns them back afterwards.
constexpr char16_t StandInBase = 0xF700;

bool IsForbiddenControl(uint32_t c) {
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

// Returns true when a reference was replaced.
bool ReplaceControlReferences(QByteArray& bytes) {
    if (!bytes.contains("&#"))
        return false;
    QByteArray out;
    out.reserve(bytes.size());
    bool replaced = false;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype amp = bytes.indexOf("&#", i);
        if (amp < 0) {
            out.append(bytes.constData() + i, bytes.size() - i);
            break;
        }
        out.append(bytes.constData() + i, amp - i);
        qsizetype j = amp + 2;
        const bool hex = j < bytes.size() && (bytes[j] == 'x' || bytes[j] == 'X');
        if (hex)
            ++j;
        uint32_t value = 0;
        qsizetype digits = 0;
        while (j < bytes.size() && digits < 8) {
            const char c = bytes[j];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            value = value * (hex ? 16 : 10) + uint32_t(d);
            ++j;
            ++digits;
        }
        if (digits > 0 && j < bytes.size() && bytes[j] == ';' && (IsForbiddenControl(value))) {
            out.append("&#x");
            out.append(QByteArray::number(uint32_t(StandInBase) + value, 16));
            out.append(';');
            replaced = true;
            ++j;
        } else {
            out.append(bytes.constData() + amp, j - amp);
        }
        i = j;
    }
    bytes = out;
    return replaced;
}

void RestoreControls(TXmlNode& node) {
    QString text = node.Text();
    bool changed = false;
    for (QChar& c : text)
        if (c.unicode() >= StandInBase && c.unicode() < StandInBase + 0x20 && IsForbiddenControl(c.unicode() - StandInBase)) {
            c = QChar(char16_t(c.unicode() - StandInBase));
            changed = true;
        }
    if (changed)
        node.SetText(text);
    for (const auto& child : node.Children())
        RestoreControls(*child);
}

bool IsWhitespaceOnly(const QString& s) {
    for (QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

void AppendEscaped(QString& out, const QString& text, bool binary) {
    const QChar* data = text.constData();
    const qsizetype n = text.size();
    qsizetype run = 0; // start of the pending run of characters that need no escaping
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        const bool special = c == u'&' || c == u'<' || c == u'>' || (c == u'\r' && !binary) || IsForbiddenControl(c);
        if (!special)
            continue;
        out.append(data + run, i - run);
        run = i + 1;
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'\r': out += u"&#13;"; break;
        default: out += QStringLiteral("&#x%1;").arg(uint(c), 0, 16);
        }
    }
    out.append(data + run, n - run);
}

void WriteNode(QString& out, const TXmlNode& node, int depth) {
    out += QString(depth, u'\t');
    out += u'<';
    out += node.Name();
    if (node.Children().empty() && node.Text().isEmpty()) {
        out += u"/>\r\n";
        return;
    }
    out += u'>';
    AppendEscaped(out, node.Text(), node.IsBinaryText());
    if (!node.Children().empty()) {
        out += u"\r\n";
        for (const auto& child : node.Children())
            WriteNode(out, *child, depth + 1);
        out += QString(depth, u'\t');
    }
    out += u"</";
    out += node.Name();
    out += u">\r\n";
}

} // namespace

bool TXmlDocument::LoadFromBytes(const QByteArray& source, QString* error) {
    QByteArray bytes = source;
    const bool standIns = ReplaceControlReferences(bytes);

    QXmlStreamReader reader(bytes);
    std::unique_ptr<TXmlNode> root;
    std::vector<TXmlNode*> stack;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (stack.size() >= size_t(MaxDepth)) {
                reader.raiseError(QStringLiteral("elements nested too deeply"));
                break;
            }
            TXmlNode* node = nullptr;
            if (stack.empty()) {
                root = std::make_unique<TXmlNode>(reader.name().toString());
                node = root.get();
            } else {
                node = stack.back()->NodeNew(reader.name().toString());
            }
            stack.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement: {
            TXmlNode* node = stack.back();
            if (!node->Children().empty() && IsWhitespaceOnly(node->Text()))
                node->SetText(QString());
            stack.pop_back();
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.empty()) {
                TXmlNode* node = stack.back();
                if (node->Text().isEmpty())
                    node->SetText(reader.text().toString());
                else
                    node->SetText(node->Text() + reader.text().toString());
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !root) {
        if (error) {
            const QString what = reader.hasError() ? reader.errorString() : QStringLiteral("no root element");
            *error = QStringLiteral("XML error at line %1, column %2: %3")
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber())
                         .arg(what);
        }
        return false;
    }
    if (standIns)
        RestoreControls(*root);
    FRoot = std::move(root);
    return true;
}

bool TXmlDocument::LoadFromFile(const QString& fileName, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return LoadFromBytes(file.readAll(), error);
}

QByteArray TXmlDocument::SaveToBytes(bool withDeclaration) const {
    QString out;
    if (withDeclaration)
        out += u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    if (FRoot)
        WriteNode(out, *FRoot, 0);
    return out.toUtf8();
}

bool TXmlDocument::SaveToFile(const QString& fileName, QString* error) const {
    return SaveBytesAtomically(fileName, SaveToBytes(), error);
}

bool SaveBytesAtomically(const QString& fileName, const QByteArray& bytes, QString* error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}
