/*
 * Loads and saves the XML settings documents and turns file-system failures into EKelvoraError of
 * kind File; loading creates a missing file before it parses it.
 */
#include "app/SettingsDocument.h"

#include "platform/KelvoraError.h"

#include <QFile>

TXmlDocument LoadSettingsDocument(const QString& fileName, const QString& rootName) {
    if (!QFile::exists(fileName)) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            throw EKelvoraError(QStringLiteral("%1: %2").arg(fileName, file.errorString()), TErrorKind::File);
    }
    TXmlDocument doc;
    // Root() is only read after a successful load, because || short-circuits; any other outcome
    // becomes a bare root.
    if (!doc.LoadFromFile(fileName) || doc.Root()->Name() != rootName)
        doc.SetRoot(rootName);
    return doc;
}

void SaveSettingsDocument(const TXmlDocument& doc, const QString& fileName) {
    QString error;
    if (!doc.SaveToFile(fileName, &error))
        throw EKelvoraError(error, TErrorKind::File);
}
