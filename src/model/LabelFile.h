#pragma once

#include <QByteArray>
#include <QString>

class TLabelPrint;
class TXmlNode;

// Reading and writing the label file tree, the item clipboard form and the
// position snapshots of the undo history. The document's own operations of
// the same names delegate here.
class TLabelFile {
public:
    static void SaveToXml(TLabelPrint& doc, TXmlNode* root);
    // Throws EKelvoraError when the bytes are not well-formed XML; a foreign
    // root leaves the document unchanged and returns false.
    static bool LoadFromStream(TLabelPrint& doc, const QByteArray& bytes);

    static void SaveSelectedItemsToXml(const TLabelPrint& doc, TXmlNode* root);
    static void LoadItemsFromStream(TLabelPrint& doc, const QByteArray& bytes);

    static void SavePosToXml(const TLabelPrint& doc, TXmlNode* root);
    static void LoadPosFromStream(TLabelPrint& doc, const QByteArray& bytes);

    static void SaveGlobal(const TLabelPrint& doc, TXmlNode* node);
    static void LoadGlobal(TLabelPrint& doc, const TXmlNode* node);

    static const QString RootName;      // "LablePrint"
    static const QString ItemsRootName; // "LablePrintItems"
    static const QString PosRootName;   // "LablePrint_POS"
};
