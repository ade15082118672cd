#pragma once

#include "platform/XmlNode.h"

#include <QByteArray>
#include <QString>
#include <memory>

// An XML document of the system's files: UTF-8, an XML declaration, one
// element per line indented by one tab per level, lines ending in CR LF.
class TXmlDocument {
public:
    TXmlDocument() = default;
    explicit TXmlDocument(QString rootName) : FRoot(std::make_unique<TXmlNode>(std::move(rootName))) {}

    TXmlNode* Root() const { return FRoot.get(); }
    void SetRoot(QString rootName) { FRoot = std::make_unique<TXmlNode>(std::move(rootName)); }

    // Replaces the document with the parsed bytes. On failure the document is
    // left as it was and the parser's message is returned in error. Bytes
    // handed over (moved in) are let go as soon as the parser is done with
    // them, before the document is read.
    bool LoadFromBytes(QByteArray bytes, QString* error = nullptr);
    // As LoadFromBytes; a file that cannot be read is an error too.
    bool LoadFromFile(const QString& fileName, QString* error = nullptr);

    QByteArray SaveToBytes(bool withDeclaration = true) const;
    // Writes a temporary file beside the target and renames it over the target,
    // so a failed or interrupted save never leaves a half-written file.
    bool SaveToFile(const QString& fileName, QString* error = nullptr) const;

    // Deepest element nesting a reader accepts; deeper documents are refused.
    static constexpr int MaxDepth = 256;

private:
    std::unique_ptr<TXmlNode> FRoot;
};

// Writes bytes to a file through a temporary file and an atomic rename.
bool SaveBytesAtomically(const QString& fileName, const QByteArray& bytes, QString* error);
