// The document's file, clipboard and snapshot operations: thin members over
// the label file reader and writer.
#include "model/LabelPrint.h"

#include "model/LabelFile.h"
#include "platform/FileBytes.h"
#include "platform/FileLimits.h"
#include "platform/KelvoraError.h"
#include "platform/XmlDocument.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Hands the writing to TLabelFile, then clears SettingChanged; IsModified is left to SaveToFile,
// so an XML or string save alone does not mark the document saved.
void TLabelPrint::SaveToXml(TXmlNode* root) {
    TLabelFile::SaveToXml(*this, root);
    SettingChanged = false;
}

// Because this goes through SaveToXml, getting the label as a string also clears SettingChanged.
QString TLabelPrint::SaveToString() {
    TXmlDocument xml(TLabelFile::RootName);
    SaveToXml(xml.Root());
    return QString::fromUtf8(xml.SaveToBytes());
}

void TLabelPrint::SaveToFile(const QString& sFileName) {
    QByteArray written;
    SaveToFile(sFileName, written);
}

// The XML is built, and SettingChanged cleared, before anything touches the disk. If
// SaveBytesAtomically fails, the throw leaves both written and IsModified as they were.
void TLabelPrint::SaveToFile(const QString& sFileName, QByteArray& written) {
    TXmlDocument xml(TLabelFile::RootName);
    SaveToXml(xml.Root());
    QByteArray bytes = xml.SaveToBytes();
    // An empty buffer always writes. Otherwise equal bytes skip the write: a first call with an
    // empty buffer writes and keeps the bytes, and a second call on an unchanged label finds them
    // equal and leaves the file alone.
    if (written.isEmpty() || bytes != written) {
        QString error;
        if (!SaveBytesAtomically(sFileName, bytes, &error))
            throw EKelvoraError(error, TErrorKind::File, QStringLiteral("EFCreateError"));
        written = std::move(bytes);
    }
    // Runs whether the file was rewritten or left as it stood.
    IsModified = false;
}

bool TLabelPrint::LoadFromStream(const QByteArray& bytes) {
    return TLabelFile::LoadFromStream(*this, bytes);
}

bool TLabelPrint::LoadFromFile(const QString& sFileName) {
    // Handed over, so the file's bytes are let go before its table is read.
    return TLabelFile::LoadFromStream(*this, TFileBytes::ReadOrThrow(sFileName, TFileLimits::LabelFileBytes));
}

bool TLabelPrint::LoadFromString(const QString& sContent) {
    return LoadFromStream(sContent.toUtf8());
}

void TLabelPrint::SaveSelectedItemsToXml(TXmlNode* root) const {
    TLabelFile::SaveSelectedItemsToXml(*this, root);
}

QString TLabelPrint::SaveSelectedItemsToString() const {
    TXmlDocument xml(TLabelFile::ItemsRootName);
    SaveSelectedItemsToXml(xml.Root());
    return QString::fromUtf8(xml.SaveToBytes());
}

void TLabelPrint::LoadItemsFromStream(const QByteArray& bytes) {
    TLabelFile::LoadItemsFromStream(*this, bytes);
}

void TLabelPrint::LoadItemsFromString(const QString& sItems) {
    LoadItemsFromStream(sItems.toUtf8());
}

void TLabelPrint::SavePosToXml(TXmlNode* root) const {
    TLabelFile::SavePosToXml(*this, root);
}

QString TLabelPrint::SavePosToString() const {
    TXmlDocument xml(TLabelFile::PosRootName);
    SavePosToXml(xml.Root());
    return QString::fromUtf8(xml.SaveToBytes(false));
}

void TLabelPrint::LoadPosFromStream(const QByteArray& bytes) {
    TLabelFile::LoadPosFromStream(*this, bytes);
}

void TLabelPrint::LoadPosFromString(const QString& sContent) {
    LoadPosFromStream(sContent.toUtf8());
}

// Each entry is matched to an item by Name. A matching item in FItems is changed in place, one in
// FItemsRemoved is moved back to the end of FItems, and an entry that matches neither is skipped.
// With two entries of the same name, the later one's values win on the same item.
void TLabelPrint::RestorePositions(const TXmlNode& items) {
    // A linear search that returns the first item with the name, or the list's end.
    auto take = [](TItemList& list, const QString& name) -> TItemList::iterator {
        return std::find_if(list.begin(), list.end(), [&](const auto& item) { return item->Name() == name; });
    };
    std::vector<QString> names;
    for (const auto& entry : items.Children()) {
        const QString name = entry->ReadString(u"Name");
        names.push_back(name);
        TLabelItem* item = nullptr;
        if (auto it = take(FItems, name); it != FItems.end()) {
            item = it->get();
        } else if (auto removed = take(FItemsRemoved, name); removed != FItemsRemoved.end()) {
            FItems.push_back(std::move(*removed));
            FItemsRemoved.erase(removed);
            item = FItems.back().get();
        }
        if (!item)
            continue;
        // An attribute missing from the entry reads as zero.
        item->SetLeft(entry->ReadFixed4(u"Left", Fixed4()));
        item->SetTop(entry->ReadFixed4(u"Top", Fixed4()));
        item->SetWidth(entry->ReadFixed4(u"Width", Fixed4()));
        item->SetHeight(entry->ReadFixed4(u"Height", Fixed4()));
        item->SetOrder(entry->ReadInteger(u"Order", 0));
    }
    // The index only advances when nothing is erased, because erase shifts the next item into slot
    // i.
    for (size_t i = 0; i < FItems.size();) {
        // Items the snapshot does not name are parked in FItemsRemoved, not destroyed, so a later
        // redo can bring them back.
        if (std::find(names.begin(), names.end(), FItems[i]->Name()) == names.end()) {
            // CurPrintItem must not point at an item that has left FItems.
            if (CurPrintItem == FItems[i].get())
                CurPrintItem = nullptr;
            FItemsRemoved.push_back(std::move(FItems[i]));
            FItems.erase(FItems.begin() + qsizetype(i));
        } else {
            ++i;
        }
    }
    // ReOrder runs only after every Order value has been set.
    ReOrder();
}
