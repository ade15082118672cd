/*
 * Writes a label document as one XML tree and reads it back. The tree holds a Global element of
 * page, printer and data settings, one element per settings object, five lists of paras, save
 * items, expressions, checks and SNs, an Items element whose children are named by item kind, and
 * a Table1 element with the data table's record number and rows. Loading parses the bytes (a parse
 * failure throws), checks the root name, then replaces the parts in order, recreating items
 * through TItemFactory. It ends by completing names, order, texts and pictures, and by restarting
 * the undo history. Two other roots carry a pasted set of selected items and a per-item snapshot
 * read back through RestorePositions.
 */
#include "model/LabelFile.h"

#include "content/LabelCheck.h"
#include "content/LabelExp.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "model/ItemFactory.h"
#include "model/LabelBatchGenNoRepeat.h"
#include "model/LabelPrint.h"
#include "model/LabelSaveItem.h"
#include "model/LabelScanSet.h"
#include "model/LabelScanStrategy.h"
#include "model/LabelSearchSet.h"
#include "model/LabelSql.h"
#include "model/LabelTxtData.h"
#include "platform/FileLimits.h"
#include "platform/KelvoraError.h"
#include "platform/LoadNotes.h"
#include "platform/TextFile.h"
#include "platform/XmlDocument.h"

#include <QFileInfo>

// These names are written into files and compared exactly on load. LoadFromStream and
// LoadItemsFromStream reject a root with any other name, so a changed constant would make files
// written with the old one unreadable.
const QString TLabelFile::RootName = QStringLiteral("LablePrint");
const QString TLabelFile::ItemsRootName = QStringLiteral("LablePrintItems");
const QString TLabelFile::PosRootName = QStringLiteral("LablePrint_POS");

namespace {

// One list element, with one child per member named memberName; each member writes its own
// content.
template <class T>
void SaveList(TXmlNode* root, const QString& listName, const QString& memberName,
              const std::vector<std::unique_ptr<T>>& list) {
    TXmlNode* node = root->NodeNew(listName);
    for (const auto& member : list)
        member->Save2Node(node->NodeNew(memberName));
}

// Clears the list first, so a file without the list element loads it empty. Child element names
// are not checked: every child becomes a T.
template <class T>
void LoadList(const TXmlNode* root, const QString& listName, std::vector<std::unique_ptr<T>>& list) {
    list.clear();
    const TXmlNode* node = root->FindNode(listName);
    if (!node)
        return;
    for (const auto& child : node->Children()) {
        auto member = std::make_unique<T>();
        member->Load4Node(child.get());
        list.push_back(std::move(member));
    }
}

// The only step here that throws: a parse error becomes an EKelvoraError of kind File carrying the
// parser's message.
TXmlDocument Parse(QByteArray bytes) {
    TXmlDocument xml;
    QString error;
    if (!xml.LoadFromBytes(std::move(bytes), &error))
        throw EKelvoraError(error, TErrorKind::File, QStringLiteral("EXmlParseError"));
    return xml;
}

} // namespace

// The element names are the file format and must match the names LoadGlobal reads.
void TLabelFile::SaveGlobal(const TLabelPrint& doc, TXmlNode* g) {
    g->WriteInteger(u"PaperIndex", doc.FPaperIndex);
    g->WriteFixed4(u"PaperWidth", doc.FPaperWidth);
    g->WriteFixed4(u"PaperHeight", doc.FPaperHeight);
    g->WriteInteger(u"DPI", doc.FDPI);
    g->WriteFixed4(u"Width", doc.FWidth);
    g->WriteFixed4(u"Height", doc.FHeight);
    g->WriteBool(u"AutoWidth", doc.FAutoWidth);
    g->WriteBool(u"AutoHeight", doc.FAutoHeight);
    g->WriteInteger(u"RowCount", doc.FRowCount);
    g->WriteInteger(u"ColumnCount", doc.FColumnCount);
    g->WriteFixed4(u"Left", doc.FLeft);
    g->WriteFixed4(u"Top", doc.FTop);
    g->WriteFixed4(u"ColumnMargin", doc.FColumnMargin);
    g->WriteFixed4(u"RowMargin", doc.FRowMargin);
    g->WriteInteger(u"RotateAngle", doc.FRotateAngle);
    g->WriteBool(u"IsDefPrinter", doc.FIsDefPrinter);
    g->WriteString(u"PrinterName", doc.FPrinterName);
    g->WriteString(u"SaveTableName", doc.FSaveTableName);
    g->WriteBool(u"IsLock", doc.FIsLock);
    g->WriteBool(u"IsLockRepeatCnt", doc.FIsLockRepeatCnt);
    g->WriteBool(u"IsPrintRect", doc.FIsPrintRect);
    g->WriteInteger(u"dataPrintPos1", doc.dataPrintPos1);
    g->WriteInteger(u"dataMoveStep1", doc.dataMoveStep1);
    g->WriteInteger(u"dataPrintOnce1", doc.dataPrintOnce1);
    g->WriteBool(u"dataAutoImport1", doc.dataAutoImport1);
    g->WriteString(u"dataImportFile1", doc.dataImportFile1);
    g->WriteBool(u"dataIgnoreFirsLine1", doc.dataIgnoreFirsLine1);
    g->WriteRealFixed16(u"dataLastModiDate1", doc.dataLastModiDate1);
    g->WriteString(u"dataFilterText", doc.dataFilterText);
    g->WriteBool(u"AllowResetSN", doc.FAllowResetSN);
    g->WriteInteger(u"zoomRate", doc.FzoomRate);
}

// Each field has a default that is used when its element is missing, for example a 60 x 40 mm page
// and 200 DPI. DPI is capped at TFileLimits::Dpi, and the row and column counts are bounded by
// TFileLimits::LabelsAcross.
void TLabelFile::LoadGlobal(TLabelPrint& doc, const TXmlNode* g) {
    doc.FPaperIndex = g->ReadInteger(u"PaperIndex", 0);
    doc.FPaperWidth = g->ReadFixed4(u"PaperWidth", 60_mm);
    doc.FPaperHeight = g->ReadFixed4(u"PaperHeight", 40_mm);
    doc.FDPI = g->ReadBounded(u"DPI", 200, std::numeric_limits<int32_t>::min(), TFileLimits::Dpi);
    doc.FWidth = g->ReadFixed4(u"Width", 60_mm);
    doc.FHeight = g->ReadFixed4(u"Height", 40_mm);
    doc.FAutoWidth = g->ReadBool(u"AutoWidth", false);
    doc.FAutoHeight = g->ReadBool(u"AutoHeight", false);
    doc.FRowCount = g->ReadBounded(u"RowCount", 1, 0, 0, TFileLimits::LabelsAcross);
    doc.FColumnCount = g->ReadBounded(u"ColumnCount", 1, 0, 0, TFileLimits::LabelsAcross);
    doc.FLeft = g->ReadFixed4(u"Left", 4_mm);
    doc.FTop = g->ReadFixed4(u"Top", 2_mm);
    doc.FColumnMargin = g->ReadFixed4(u"ColumnMargin", 2_mm);
    doc.FRowMargin = g->ReadFixed4(u"RowMargin", 2_mm);
    const int32_t angle = g->ReadInteger(u"RotateAngle", 0);
    // Only the rotation codes 0 to 3 are kept; any other stored value, such as 4 or -1, loads as
    // 0.
    doc.FRotateAngle = angle >= 0 && angle <= 3 ? angle : 0;
    doc.FIsDefPrinter = g->ReadBool(u"IsDefPrinter", true);
    doc.FPrinterName = g->ReadString(u"PrinterName");
    doc.FSaveTableName = g->ReadString(u"SaveTableName");
    doc.FIsLock = g->ReadBool(u"IsLock", false);
    doc.FIsLockRepeatCnt = g->ReadBool(u"IsLockRepeatCnt", false);
    doc.FIsPrintRect = g->ReadBool(u"IsPrintRect", false);
    doc.dataPrintPos1 = g->ReadInteger(u"dataPrintPos1", 0);
    doc.dataMoveStep1 = g->ReadInteger(u"dataMoveStep1", 1);
    doc.dataPrintOnce1 = g->ReadInteger(u"dataPrintOnce1", 0);
    doc.dataAutoImport1 = g->ReadBool(u"dataAutoImport1", false);
    doc.dataImportFile1 = g->ReadString(u"dataImportFile1");
    doc.dataIgnoreFirsLine1 = g->ReadBool(u"dataIgnoreFirsLine1", false);
    doc.dataLastModiDate1 = g->ReadReal(u"dataLastModiDate1", 0, 0);
    doc.dataFilterText = g->ReadString(u"dataFilterText");
    doc.FAllowResetSN = g->ReadBool(u"AllowResetSN", true);
    doc.FzoomRate = g->ReadInteger(u"zoomRate", 0);
}

// When tableData is given, the Data element is left empty and handed back, so the caller writes
// the table text into it itself. Otherwise the table is serialised inline.
void TLabelFile::SaveToXml(const TLabelPrint& doc, TXmlNode* root, TXmlNode** tableData) {
    SaveGlobal(doc, root->NodeNew(QStringLiteral("Global")));
    doc.LabelScanSet->Save2Node(root->NodeNew(QStringLiteral("LabelScanSet")));
    doc.LabelScanStrategy->Save2Node(root->NodeNew(QStringLiteral("LabelScanStrategy")));
    doc.LabelSearchSet->Save2Node(root->NodeNew(QStringLiteral("LabelSearchSet")));
    doc.LabelSql->Save2Node(root->NodeNew(QStringLiteral("LabelSql")));
    doc.LabelTxtData->Save2Node(root->NodeNew(QStringLiteral("LabelTxtData")));
    doc.LabelBatchGenNoRepeat->Save2Node(root->NodeNew(QStringLiteral("LabelBatchGenNoRepeat")));
    SaveList(root, QStringLiteral("Paras"), QStringLiteral("TLabelPara"), doc.FParas);
    SaveList(root, QStringLiteral("SaveItems"), QStringLiteral("TLabelSaveItem"), doc.FSaveItems);
    SaveList(root, QStringLiteral("ExpItems"), QStringLiteral("TLabelExp"), doc.FExpItems);
    SaveList(root, QStringLiteral("CheckItems"), QStringLiteral("TLabelCheck"), doc.FCheckItems);
    SaveList(root, QStringLiteral("SNs"), QStringLiteral("TLabelSN"), doc.FSNs);
    TXmlNode* items = root->NodeNew(QStringLiteral("Items"));
    for (const auto& item : doc.Items())
        item->Save2Node(items->NodeNew(item->KindName()));
    TXmlNode* table = root->NodeNew(QStringLiteral("Table1"));
    table->WriteInteger(u"RecNo", doc.DataTable.RecNo());
    TXmlNode* data = table->NodeNew(QStringLiteral("Data"));
    if (tableData)
        *tableData = data;
    else
        doc.DataTable.SaveToNode(*data);
}

// A different root returns false before anything is touched. When Global or a settings element is
// missing, those fields keep their values from before the load, while the lists and items are
// cleared.
bool TLabelFile::LoadFromStream(TLabelPrint& doc, QByteArray bytes) {
    TXmlDocument xml = Parse(std::move(bytes));
    TXmlNode* root = xml.Root();
    if (root->Name() != RootName)
        return false;
    // Nothing below throws: what cannot be read as it stands (a count out of
    // range, a damaged table, a text that does not evaluate) becomes a load
    // note, so a load either fails above, leaving the document as it was, or
    // replaces all of it.
    TLoadNotes notes;
    if (const TXmlNode* g = root->FindNode(u"Global"))
        LoadGlobal(doc, g);
    if (const TXmlNode* n = root->FindNode(u"LabelScanSet"))
        doc.LabelScanSet->Load4Node(n);
    if (const TXmlNode* n = root->FindNode(u"LabelScanStrategy"))
        doc.LabelScanStrategy->Load4Node(n);
    if (const TXmlNode* n = root->FindNode(u"LabelSearchSet"))
        doc.LabelSearchSet->Load4Node(n);
    if (const TXmlNode* n = root->FindNode(u"LabelSql"))
        doc.LabelSql->Load4Node(n);
    if (const TXmlNode* n = root->FindNode(u"LabelTxtData"))
        doc.LabelTxtData->Load4Node(n);
    if (const TXmlNode* n = root->FindNode(u"LabelBatchGenNoRepeat"))
        doc.LabelBatchGenNoRepeat->Load4Node(n);
    LoadList(root, QStringLiteral("Paras"), doc.FParas);
    LoadList(root, QStringLiteral("SaveItems"), doc.FSaveItems);
    LoadList(root, QStringLiteral("ExpItems"), doc.FExpItems);
    LoadList(root, QStringLiteral("CheckItems"), doc.FCheckItems);
    LoadList(root, QStringLiteral("SNs"), doc.FSNs);

    // Items are rebuilt from scratch. A kind name the factory does not know yields no item and is
    // skipped without a note.
    doc.ClearItems();
    if (const TXmlNode* items = root->FindNode(u"Items")) {
        for (const auto& child : items->Children()) {
            std::unique_ptr<TLabelItem> item = TItemFactory::Create(child->Name(), &doc);
            if (!item)
                continue;
            item->Load4Node(child.get());
            doc.AppendItem(std::move(item));
        }
        // After sorting, the first item that was saved as selected becomes the current item.
        doc.Sort();
        for (const auto& item : doc.Items())
            if (item->Selected()) {
                doc.CurPrintItem = item.get();
                break;
            }
    }

    if (const TXmlNode* table = root->FindNode(u"Table1")) {
        TXmlNode* data = table->FindNode(u"Data");
        // A Table1 without a Data element loads the empty text, which empties the table. A failed
        // load keeps the damaged text, so the next save writes it back unchanged.
        if (!(data ? doc.DataTable.LoadFromNode(*data) : doc.DataTable.LoadFromText(QString())))
            TLoadNotes::Add(
                QStringLiteral("The label's data table is damaged or has more than %1 rows and "
                               "cannot be read; the label opens without it, and the file keeps the "
                               "stored table unchanged until it is replaced")
                    .arg(TFileLimits::Records));
        doc.DataTable.SetRecNo(table->ReadInteger(u"RecNo", 0));
    } else {
        doc.DataTable.Clear();
        doc.DataTable.SetRecNo(0);
    }

    // The text data file is read only when a name is set and the file exists; a missing file is
    // skipped silently.
    const QString txtFile = doc.LabelTxtData->FileName;
    if (!txtFile.isEmpty() && QFileInfo::exists(txtFile))
        TTextFile::ReadLines(txtFile, doc.listTxtData);

    // Items stored without a name get a generated one before ReOrder and the text updates run.
    for (const auto& item : doc.Items())
        if (item->Name().isEmpty())
            doc.GenItemName(item.get());
    doc.ReOrder();
    doc.UpdateTextValueShowingErrors();
    doc.UpdatePicBits();
    // The undo history restarts with the loaded state as its first snapshot, and the document
    // counts as unmodified.
    doc.ClearUnDoList();
    doc.SaveCurState();
    doc.IsModified = false;
    doc.LoadWarnings = notes.Notes();
    return true;
}

void TLabelFile::SaveSelectedItemsToXml(const TLabelPrint& doc, TXmlNode* root) {
    TXmlNode* items = root->NodeNew(QStringLiteral("Items"));
    for (const auto& item : doc.Items())
        if (item->Selected())
            item->Save2Node(items->NodeNew(item->KindName()));
}

// Paste: a wrong root or a missing Items element adds nothing. Each pasted item gets a fresh name
// and an order equal to its position at the end of the list, and is shifted 10 mm right and down
// from its stored place. No undo snapshot is taken here.
void TLabelFile::LoadItemsFromStream(TLabelPrint& doc, const QByteArray& bytes) {
    const TXmlDocument xml = Parse(bytes);
    if (xml.Root()->Name() != ItemsRootName)
        return;
    const TXmlNode* items = xml.Root()->FindNode(u"Items");
    if (!items)
        return;
    for (const auto& child : items->Children()) {
        std::unique_ptr<TLabelItem> item = TItemFactory::Create(child->Name(), &doc);
        if (!item)
            continue;
        item->Load4Node(child.get());
        // The pasted item takes a fresh name; its clipboard name must not
        // count as taken by itself.
        item->SetName(QString());
        doc.GenItemName(item.get());
        TLabelItem* added = doc.AppendItem(std::move(item));
        added->SetOrder(int32_t(doc.Items().size()));
        added->Offset(10_mm, 10_mm);
    }
}

// Every item is written with Save2NodeRoot, one child per item named by its kind.
void TLabelFile::SavePosToXml(const TLabelPrint& doc, TXmlNode* root) {
    TXmlNode* items = root->NodeNew(QStringLiteral("Items"));
    for (const auto& item : doc.Items())
        item->Save2NodeRoot(items->NodeNew(item->KindName()));
}

// Unlike the other loaders, the root name is not checked; only the presence of an Items element
// matters.
void TLabelFile::LoadPosFromStream(TLabelPrint& doc, const QByteArray& bytes) {
    const TXmlDocument xml = Parse(bytes);
    const TXmlNode* items = xml.Root()->FindNode(u"Items");
    if (!items)
        return;
    doc.RestorePositions(*items);
}
