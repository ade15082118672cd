/*
 * Implements the element tree's lookups and its typed Read and Write helpers. Lookups scan only
 * direct children, in order, and return the first match. Writers go through NodeFindOrCreate, so
 * repeated writes update one element. Number readers accept a point or a comma, while writers
 * always use the file separator '.', so values read back under any regional setting. Text may stay
 * as ASCII bytes until Text() converts it once.
 */
#include "platform/XmlNode.h"

#include "platform/LoadNotes.h"
#include "platform/NumberFormat.h"

#include <algorithm>

// With duplicate names, the first child wins; the others are reached only through FindNodes.
TXmlNode* TXmlNode::FindNode(QStringView name) const {
    for (const auto& child : FChildren)
        if (child->FName == name)
            return child.get();
    return nullptr;
}

std::vector<TXmlNode*> TXmlNode::FindNodes(QStringView name) const {
    std::vector<TXmlNode*> found;
    for (const auto& child : FChildren)
        if (child->FName == name)
            found.push_back(child.get());
    return found;
}

TXmlNode* TXmlNode::NodeNew(QString name) {
    // Children are held by unique_ptr, so the returned pointer survives later appends and stays
    // valid until Clear or the parent's destruction.
    FChildren.push_back(std::make_unique<TXmlNode>(std::move(name)));
    return FChildren.back().get();
}

TXmlNode* TXmlNode::NodeFindOrCreate(QStringView name) {
    if (TXmlNode* node = FindNode(name))
        return node;
    return NodeNew(name.toString());
}

void TXmlNode::Clear() {
    // The name and the binary-text flag are kept.
    FText.clear();
    FAsciiText = QByteArray();
    FChildren.clear();
}

QString TXmlNode::ReadString(QStringView name, const QString& missing) const {
    const TXmlNode* node = FindNode(name);
    return node ? node->Text() : missing;
}

int32_t TXmlNode::ReadInteger(QStringView name, int32_t missing, int32_t bad) const {
    const TXmlNode* node = FindNode(name);
    if (!node)
        return missing;
    // A missing child gives missing; a child whose text ParseInt32 refuses gives bad.
    return TNumberFormat::ParseInt32(node->Text()).value_or(bad);
}

int32_t TXmlNode::ReadBounded(QStringView name, int32_t missing, int32_t bad, int32_t lowest,
                              int32_t highest) const {
    const int32_t value = ReadInteger(name, missing, bad);
    // Defaults are clamped and noted too. For example, 500 with range 1 to 100 yields 100 and a
    // note such as "Count 500 of Label is outside 1 to 100; 100 is used".
    const int32_t bounded = std::clamp(value, lowest, highest);
    if (bounded != value)
        TLoadNotes::Add(QStringLiteral("%1 %2 of %3 is outside %4 to %5; %6 is used")
                            .arg(name)
                            .arg(value)
                            .arg(FName)
                            .arg(lowest)
                            .arg(highest)
                            .arg(bounded));
    return bounded;
}

bool TXmlNode::ReadBool(QStringView name, bool missing) const {
    const TXmlNode* node = FindNode(name);
    // Only the exact text "1" is true, so "true", " 1" or "0" all give false; only a missing child
    // gives missing.
    return node ? node->Text() == u"1" : missing;
}

Fixed4 TXmlNode::ReadFixed4(QStringView name, Fixed4 missing, Fixed4 bad) const {
    const TXmlNode* node = FindNode(name);
    if (!node)
        return missing;
    return TNumberFormat::ParseFixed4Either(node->Text()).value_or(bad);
}

double TXmlNode::ReadReal(QStringView name, double missing, double bad) const {
    const TXmlNode* node = FindNode(name);
    if (!node)
        return missing;
    return TNumberFormat::ParseRealEither(node->Text()).value_or(bad);
}

QStringList TXmlNode::ReadStrings(QStringView name) const {
    QStringList list;
    // An empty list comes back both for a missing child and for one without Item children; other
    // children are skipped.
    if (const TXmlNode* node = FindNode(name))
        for (const TXmlNode* item : node->FindNodes(u"Item"))
            list << item->Text();
    return list;
}

void TXmlNode::WriteString(QStringView name, const QString& value) {
    NodeFindOrCreate(name)->SetText(value);
}

void TXmlNode::WriteInteger(QStringView name, int64_t value) {
    WriteString(name, TNumberFormat::FormatInteger(value));
}

void TXmlNode::WriteBool(QStringView name, bool value) {
    WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TXmlNode::WriteFixed4(QStringView name, Fixed4 value) {
    // The file separator, not the process separator, so files written on a decimal-comma station
    // still use a point.
    WriteString(name, TNumberFormat::FormatFixed4(value, TNumberFormat::FileSeparator));
}

void TXmlNode::WriteRealFixed16(QStringView name, double value) {
    WriteString(name, TNumberFormat::FormatRealFixed16(value, TNumberFormat::FileSeparator));
}

void TXmlNode::WriteRealGeneral15(QStringView name, double value) {
    WriteString(name, TNumberFormat::FormatRealGeneral15(value, TNumberFormat::FileSeparator));
}

void TXmlNode::WriteStrings(QStringView name, const QStringList& values) {
    TXmlNode* list = NodeFindOrCreate(name);
    // Clearing first replaces the earlier items rather than appending; an empty list leaves an
    // empty element.
    list->Clear();
    for (const QString& value : values)
        list->NodeNew(QStringLiteral("Item"))->SetText(value);
}

const QString& TXmlNode::Text() const {
    // The mutable members let a const reader convert once, and exchange leaves the bytes null so
    // later calls return the cached FText. Latin-1 maps ASCII bytes exactly. The returned
    // reference reflects any later SetText.
    if (!FAsciiText.isNull())
        FText = QString::fromLatin1(std::exchange(FAsciiText, QByteArray()));
    return FText;
}

QString TXmlNode::TakeText() {
    // Text() runs first so that text held as bytes is returned as well.
    Text();
    return std::exchange(FText, QString());
}

QByteArray TXmlNode::TakeAsciiText() {
    return std::exchange(FAsciiText, QByteArray());
}
