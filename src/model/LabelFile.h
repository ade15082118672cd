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
    // With tableData, the data table's element is left empty and handed back,
    // so that the table, the one part that can be large, can be written
    // elsewhere (on another thread, from a copy).
    static void SaveToXml(const TLabelPrint& doc, TXmlNode* root, TXmlNode** tableData = nullptr);
    // Throws EKelvoraError when the bytes are not well-formed XML; a foreign
    // root leaves the document unchanged and returns false. Bytes handed over
    // are let go once parsed, before the data table is read.
    static bool LoadFromStream(TLabelPrint& doc, QByteArray bytes);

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
