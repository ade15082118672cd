/*
 * Reads and writes whole files and XML documents for the tests; failures show only as empty or
 * missing results.
 */
#pragma once

#include "platform/XmlDocument.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Small file helpers shared by the application-frame tests.

inline QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened reads as an empty array, which cannot be told apart from an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // When the open fails, nothing is written and nothing is reported.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline TXmlDocument ReadXml(const QString& fileName) {
    TXmlDocument doc;
    // The result of the load is ignored, so a test sees a failed load only through the document's
    // content.
    doc.LoadFromFile(fileName);
    return doc;
}

inline QStringList ChildNames(const TXmlNode& node) {
    QStringList names;
    for (const auto& child : node.Children())
        names << child->Name();
    return names;
}
