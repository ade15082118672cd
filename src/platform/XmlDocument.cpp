#include "platform/XmlDocument.h"
#include "platform/FileBytes.h"
#include "platform/FileLimits.h"
#include "platform/LargeMemory.h"

#include "platform/XmlText.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Label files carry their data tables and pictures as Base64 text of tens of
// megabytes. The stream reader takes that text character by character; a
// plain byte scan does the same job many times faster. So before parsing,
// long runs of plain ASCII text are lifted out of the bytes and replaced by a
// short marker, and put back into the tree afterwards. Only documents whose
// bytes are UTF-8 and that hold nothing but elements and text are treated so,
// and only when the marker's code point occurs nowhere in them.
constexpr char16_t LiftMark = 0xF8FF;
constexpr qsizetype MinLiftedRun = 4096;

bool DeclaresOnlyUtf8(const QByteArray& bytes, qsizetype& bodyStart) {
    bodyStart = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.size() < bodyStart + 2 || bytes[bodyStart] == '\0' || bytes[bodyStart + 1] == '\0' ||
        bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    if (bytes.mid(bodyStart, 5) == "<?xml") {
        const qsizetype end = bytes.indexOf("?>", bodyStart);
        if (end < 0)
            return false;
        const QByteArray decl = bytes.mid(bodyStart, end - bodyStart).toLower();
        if (decl.contains("encoding") && !decl.contains("\"utf-8\"") && !decl.contains("'utf-8'"))
            return false;
        bodyStart = end + 2;
    }
    // Comments, CDATA, doctype and processing instructions may hold '>' and
    // '<' that are not tags; leave such documents to the reader alone.
    const std::string_view body(bytes.constData() + bodyStart, size_t(bytes.size() - bodyStart));
    return body.find("<!") == std::string_view::npos && body.find("<?") == std::string_view::npos;
}

// Whether a run between two tags is plain ASCII text that is not only white
// space. Without early exits, so the compiler takes many bytes at a time.
bool IsLiftable(const char* p, qsizetype n) {
    // Bytes, not bools, for the same reason.
    uint8_t bad = 0;
    uint8_t content = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = uint8_t(p[i]);
        const uint8_t printable = uint8_t(c - 0x20) < 0x5F;
        const uint8_t space = (c == '\t') | (c == '\n') | (c == '\r');
        bad |= uint8_t((printable | space) ^ 1) | (c == '&') | (c == '>');
        content |= printable & (c != ' ');
    }
    return !bad && content;
}

// Copies the text as the reader would give it, line ends normalised to LF, to
// out, which may be the text itself or lie before it; returns its length.
qsizetype CopyNormalised(const char* p, qsizetype n, char* out) {
    qsizetype k = 0;
    qsizetype i = 0;
    while (i < n) {
        const auto* cr = static_cast<const char*>(std::memchr(p + i, '\r', size_t(n - i)));
        const qsizetype end = cr ? cr - p : n;
        std::memmove(out + k, p + i, size_t(end - i));
        k += end - i;
        if (!cr)
            break;
        out[k++] = '\n';
        i = end + 1 < n && p[end + 1] == '\n' ? end + 2 : end + 1;
    }
    return k;
}

// Lifts the long texts out of the bytes, leaving markers. The longest, the
// data table's text of a large label, moves to the front of the document's
// own buffer and keeps it, so it is not copied into fresh memory.
std::vector<QByteArray> LiftLongTexts(QByteArray& bytes) {
    qsizetype pos = 0;
    if (bytes.size() < MinLiftedRun || !DeclaresOnlyUtf8(bytes, pos) || TXmlText::Mentions(bytes, LiftMark))
        return {};
    struct TRun {
        qsizetype At = 0;
        qsizetype Size = 0;
    };
    std::vector<TRun> runs;
    size_t longest = 0;
    const char* data = bytes.constData();
    while (true) {
        const qsizetype gt = bytes.indexOf('>', pos);
        if (gt < 0)
            break;
        const qsizetype lt = bytes.indexOf('<', gt + 1);
        if (lt < 0)
            break;
        const qsizetype n = lt - gt - 1;
        if (n >= MinLiftedRun && IsLiftable(data + gt + 1, n)) {
            if (!runs.empty() && n > runs[longest].Size)
                longest = runs.size();
            runs.push_back({gt + 1, n});
        }
        pos = lt;
    }
    if (runs.empty())
        return {};
    std::vector<QByteArray> lifted(runs.size());
    QByteArray out;
    qsizetype copied = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const TRun& run = runs[i];
        out.append(data + copied, run.At - copied);
        out.append(QStringLiteral("%1%2%1").arg(QChar(LiftMark)).arg(i).toUtf8());
        copied = run.At + run.Size;
        // The longest keeps the document's own buffer unless the caller
        // kept the bytes too.
        if (i != longest || !bytes.isDetached()) {
            lifted[i] = TLargeMemory::Bytes(run.Size);
            lifted[i].truncate(CopyNormalised(data + run.At, run.Size, lifted[i].data()));
        }
    }
    out.append(data + copied, bytes.size() - copied);
    if (lifted[longest].isNull()) {
        // Last, as it overwrites the document.
        char* own = bytes.data();
        bytes.truncate(CopyNormalised(own + runs[longest].At, runs[longest].Size, own));
        lifted[longest] = std::move(bytes);
    }
    bytes = std::move(out);
    return lifted;
}

void RestoreLiftedTexts(TXmlNode& node, std::vector<QByteArray>& lifted) {
    const QString text = node.Text();
    if (text.contains(QChar(LiftMark))) {
        QString restored;
        std::optional<size_t> whole;
        qsizetype i = 0;
        while (i < text.size()) {
            const qsizetype open = text.indexOf(QChar(LiftMark), i);
            const qsizetype close = open < 0 ? -1 : text.indexOf(QChar(LiftMark), open + 1);
            bool ok = false;
            const size_t index = close < 0 ? 0 : text.mid(open + 1, close - open - 1).toULongLong(&ok);
            if (close < 0) {
                restored += text.mid(i);
                break;
            }
            if (open > i)
                restored += text.mid(i, open - i);
            if (ok && index < lifted.size()) {
                if (open == 0 && close == text.size() - 1)
                    whole = index;
                else
                    restored += QString::fromLatin1(lifted[index]);
            } else {
                restored += text.mid(open, close - open + 1);
            }
            i = close + 1;
        }
        // A lifted text that is the element's whole text stays bytes.
        if (whole)
            node.SetAsciiText(std::move(lifted[*whole]), false);
        else
            node.SetText(std::move(restored));
    }
    for (const auto& child : node.Children())
        RestoreLiftedTexts(*child, lifted);
}

bool IsWhitespaceOnly(const QString& s) {
    for (QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

// In place, so that a text in many pieces is not copied again for each.
void AppendText(TXmlNode& node, QStringView piece) {
    QString text = node.TakeText();
    if (text.isEmpty())
        text = piece.toString();
    else
        text += piece;
    node.SetText(std::move(text));
}

void AppendName(QByteArray& out, const QString& name) {
    out.append(name.toUtf8());
}

void WriteNode(QByteArray& out, const TXmlNode& node, int depth) {
    out.append(depth, '\t');
    out.append('<');
    AppendName(out, node.Name());
    if (node.Children().empty() && node.TextSize() == 0) {
        out.append("/>\r\n");
        return;
    }
    out.append('>');
    if (node.HasAsciiText())
        TXmlText::AppendEscaped(out, node.AsciiText(), node.IsBinaryText());
    else
        TXmlText::AppendEscaped(out, node.Text(), node.IsBinaryText());
    if (!node.Children().empty()) {
        out.append("\r\n");
        for (const auto& child : node.Children())
            WriteNode(out, *child, depth + 1);
        out.append(depth, '\t');
    }
    out.append("</");
    AppendName(out, node.Name());
    out.append(">\r\n");
}

// A first guess of the written size, so the output grows once.
qsizetype EstimateSize(const TXmlNode& node, int depth) {
    qsizetype size = node.TextSize() + 2 * node.Name().size() + depth * 2 + 8;
    for (const auto& child : node.Children())
        size += EstimateSize(*child, depth + 1);
    return size;
}

} // namespace

bool TXmlDocument::LoadFromBytes(QByteArray bytes, QString* error) {
    TXmlText::RewriteOldReferences(bytes);
    std::vector<QByteArray> lifted = LiftLongTexts(bytes);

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
            if (!stack.empty() && reader.name() == TXmlText::CharElement) {
                const QString code = reader.readElementText();
                if (reader.hasError())
                    break;
                if (const std::optional<char16_t> c = TXmlText::ParseCharCode(code))
                    AppendText(*stack.back(), QStringView(&*c, 1));
                else
                    reader.raiseError(QStringLiteral("bad character element"));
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
            if (!stack.empty())
                AppendText(*stack.back(), reader.text());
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
    if (!lifted.empty())
        RestoreLiftedTexts(*root, lifted);
    FRoot = std::move(root);
    return true;
}

bool TXmlDocument::LoadFromFile(const QString& fileName, QString* error) {
    std::optional<QByteArray> bytes = TFileBytes::Read(fileName, TFileLimits::LabelFileBytes, error);
    return bytes && LoadFromBytes(std::move(*bytes), error);
}

QByteArray TXmlDocument::SaveToBytes(bool withDeclaration) const {
    QByteArray out;
    out.reserve(FRoot ? EstimateSize(*FRoot, 0) + 64 : 64);
    TLargeMemory::Advise(out.data(), size_t(out.capacity()));
    if (withDeclaration)
        out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    if (FRoot)
        WriteNode(out, *FRoot, 0);
    return out;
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
