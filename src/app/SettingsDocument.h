#pragma once

#include "platform/XmlDocument.h"

#include <QString>

// The reading and writing shared by "Setting.ini" and "Paper.ini".

// The file's document. A missing file is created empty first; a file that is
// empty, does not parse or has another root counts as a document holding only
// the root. Throws EKelvoraError (TErrorKind::File) when a missing file cannot
// be created.
TXmlDocument LoadSettingsDocument(const QString& fileName, const QString& rootName);

// Rewrites the whole file. Throws EKelvoraError (TErrorKind::File) with the
// file system's message when it cannot be written.
void SaveSettingsDocument(const TXmlDocument& doc, const QString& fileName);
