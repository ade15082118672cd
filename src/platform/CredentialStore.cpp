/*
 * Keeps key–secret pairs as Entry nodes under a Credentials root in an XML file in the home
 * folder. Each call holds the mutex while it loads the whole file, edits the node tree and, for
 * Store, writes it back. No state lives between calls except the file itself. A missing or
 * unreadable file, or one with a foreign root, counts as an empty store. Store creates a new file
 * owner-only before the first save and sets owner-only permissions again after each save.
 */
#include "platform/CredentialStore.h"

#include "platform/HomeFolder.h"
#include "platform/XmlDocument.h"

#include <QFile>
#include <QMutex>

namespace {
// Held across each load–edit–save, so two calls in this process cannot interleave their reads and
// writes.
QMutex GMutex;

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const QString& RootName() {
    static const QString name = QStringLiteral("Credentials");
    return name;
}

// The entry of key, or null.
TXmlNode* FindEntry(const TXmlNode* root, const QString& key) {
    // Linear scan in which the first entry whose Key matches wins. A later entry with the same key
    // is never found.
    for (const auto& entry : root->Children())
        if (entry->ReadString(u"Key") == key)
            return entry.get();
    return nullptr;
}

TXmlDocument LoadStore(const QString& path) {
    TXmlDocument doc;
    // A file that is missing, fails to parse or has a root of another name becomes a fresh empty
    // store. The next Store then overwrites it.
    if (!QFile::exists(path) || !doc.LoadFromFile(path) || doc.Root()->Name() != RootName())
        doc.SetRoot(RootName());
    return doc;
}
} // namespace

QString TCredentialStore::FileName() {
    return THomeFolder::FilePath(QStringLiteral("Credentials.ini"));
}

QString TCredentialStore::Lookup(const QString& key) {
    QMutexLocker lock(&GMutex);
    const TXmlDocument doc = LoadStore(FileName());
    const TXmlNode* entry = FindEntry(doc.Root(), key);
    return entry ? entry->ReadString(u"Secret") : QString();
}

bool TCredentialStore::Store(const QString& key, const QString& secret) {
    QMutexLocker lock(&GMutex);
    const QString path = FileName();
    TXmlDocument doc = LoadStore(path);
    TXmlNode* entry = FindEntry(doc.Root(), key);
    if (secret.isEmpty()) {
        if (!entry)
            return true;
        // The node model has no removal: rebuild the root without the entry.
        TXmlDocument rebuilt(RootName());
        // Each kept entry is rebuilt from its Key and Secret alone, so anything else an entry
        // carried is not kept.
        for (const auto& other : doc.Root()->Children())
            if (other.get() != entry) {
                TXmlNode* copy = rebuilt.Root()->NodeNew(QStringLiteral("Entry"));
                copy->WriteString(u"Key", other->ReadString(u"Key"));
                copy->WriteString(u"Secret", other->ReadString(u"Secret"));
            }
        doc = std::move(rebuilt);
    } else {
        // A new key appends an Entry node, while an existing key has its Secret overwritten in
        // place.
        if (!entry) {
            entry = doc.Root()->NodeNew(QStringLiteral("Entry"));
            entry->WriteString(u"Key", key);
        }
        entry->WriteString(u"Secret", secret);
    }
    // The atomic save keeps the permissions of the file it replaces, so a file
    // created owner-only first never exists readable by others.
    if (!QFile::exists(path)) {
        QFile file(path);
        // NewOnly makes the open fail if the file appeared meanwhile. That file then keeps its own
        // permissions until setPermissions below.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
            file.close();
    }
    if (!doc.SaveToFile(path))
        return false;
    // Success needs both the save and the permission change.
    return QFile::setPermissions(path, OwnerOnly);
}
