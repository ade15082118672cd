#pragma once

#include "content/LabelContent.h"
#include "model/LabelDataTable.h"
#include "model/LabelItem.h"
#include "platform/Fixed4.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <vector>

class TDataSourceState;
class TLabelBatchGenNoRepeat;
class TLabelSaveItem;
class TLabelScanSet;
class TLabelScanStrategy;
class TLabelSearchSet;
class TLabelSql;
class TLabelTxtData;
class TXmlNode;

using TItemList = std::vector<std::unique_ptr<TLabelItem>>;

// A rectangle in device pixels.
struct TDeviceRect {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TDeviceRect&, const TDeviceRect&) = default;
};

// The label document: the sheet, the items on the label, the named values
// behind the content tokens, the data-source and production settings, the
// undo history of the designer and the counters of a running print job.
// Operations that belong to a subsystem are thin members delegating to it.
class TLabelPrint : public TLabelContent {
public:
    TLabelPrint();
    ~TLabelPrint();
    TLabelPrint(const TLabelPrint&) = delete;
    TLabelPrint& operator=(const TLabelPrint&) = delete;

    // Sheet and label layout.
    int32_t FPaperIndex = 0;
    Fixed4 FPaperWidth = 50_mm, FPaperHeight = 24_mm;
    Fixed4 FWidth = 50_mm, FHeight = 24_mm;
    int32_t FRowCount = 1, FColumnCount = 1;
    Fixed4 FLeft, FTop;
    Fixed4 FColumnMargin, FRowMargin;
    int32_t FRotateAngle = 0;
    int32_t FDPI = 300;
    bool FAutoWidth = false, FAutoHeight = false;
    bool FIsDefPrinter = true;
    QString FPrinterName;
    bool FIsLock = false;
    bool FIsPrintRect = false;
    bool FIsLockRepeatCnt = false;
    int32_t FzoomRate = 100;
    // The value of the barcode marked as the label's check field, as last printed.
    QString CheckItemStr;

    // Data-source settings.
    int32_t dataPrintPos1 = 0;
    int32_t dataMoveStep1 = 1;
    int32_t dataPrintOnce1 = 0;
    bool dataAutoImport1 = false;
    QString dataImportFile1;
    bool dataIgnoreFirsLine1 = false;
    double dataLastModiDate1 = 0;
    QString dataFilterText;
    QString FSaveTableName;

    // Owned collections and sub-objects.
    const TItemList& Items() const { return FItems; }
    const TItemList& ItemsRemoved() const { return FItemsRemoved; }
    std::vector<std::unique_ptr<TLabelSaveItem>> FSaveItems;
    const std::unique_ptr<TLabelSql> LabelSql;
    const std::unique_ptr<TLabelTxtData> LabelTxtData;
    const std::unique_ptr<TLabelScanSet> LabelScanSet;
    const std::unique_ptr<TLabelScanStrategy> LabelScanStrategy;
    const std::unique_ptr<TLabelSearchSet> LabelSearchSet;
    const std::unique_ptr<TLabelBatchGenNoRepeat> LabelBatchGenNoRepeat;
    QStringList listTxtData;
    // The label's own data table with its current record.
    TLabelDataTable DataTable;
    // The data layer's state for this document (see TDataSources).
    std::unique_ptr<TDataSourceState> DataSourceState;

    // Working state, never saved.
    // What the last load could not take as it stood: a damaged table, a
    // count cut to what a label can use, a text that does not evaluate. The
    // label is usable; callers show these to the user.
    QStringList LoadWarnings;
    TLabelItem* CurPrintItem = nullptr;
    bool IsMoving = false;
    bool IsModified = false;
    bool SettingChanged = false;
    bool IsNeedRedraw = false;

    // Items.
    void AddItem(std::unique_ptr<TLabelItem> item);
    TLabelItem* CopyItem(const TLabelItem* item);
    void DelItem(TLabelItem* item);
    void DelItemCur();
    void DelSelectedItem();
    void Sort();
    void ReOrder();
    void LevelTop();
    void LevelBottom();
    void SelectNo();
    TLabelItem* GetFirstSlectedItem() const;

    // Editing the selection: what the design canvas and the main window do
    // to the layout. Coordinates are label coordinates; rectangles are in
    // millimetres. The pointer, keyboard and resize operations act on the
    // selected items that are not locked, and not at all while the document
    // is locked; aligning, spacing and equalising reach locked items too.
    int GetSelectCnt() const;
    // The smallest rectangle around the selected items; zeros for none.
    TItemRectF GetSelectedRect() const;
    void SelectAll();
    // The top-most item the point hits becomes the only selected one.
    void SelectObj(Fixed4 X, Fixed4 Y);
    // Rubber band: the items it touches join the selection, or, with Ctrl,
    // change their state.
    void SelectObj_2(const TItemRectF& rect);
    void SelectObj_ctrl(const TItemRectF& rect);
    // The current item moves on to the next or the previous item.
    void SelectNext();
    void SelectLast();
    // A press on the canvas, and the same with Ctrl or Shift.
    void DoSelectingObj(Fixed4 X, Fixed4 Y);
    void DoSelectingObj_append(Fixed4 X, Fixed4 Y);
    // The corner handle of the current item under the point: its direction
    // code and the cursor it shows.
    static constexpr int LeftTopSizing = 5, LeftBottomSizing = 6, RightTopSizing = 7, RightBottomSizing = 8;
    struct THandle {
        bool bInSmallRect = false;
        int nDirection = 0;
        Qt::CursorShape cursor = Qt::ArrowCursor;
    };
    THandle IsInSmallRect(Fixed4 X, Fixed4 Y) const;
    bool IsInSelectedItem(Fixed4 X, Fixed4 Y) const;
    bool IsInNotSelectedItem(Fixed4 X, Fixed4 Y) const;

    void StartMoving(Fixed4 X, Fixed4 Y);
    void DoingMoving(Fixed4 X, Fixed4 Y);
    // Ends a drag with an undo snapshot.
    void StopMoving();
    void SizingLeftTop(Fixed4 X, Fixed4 Y);
    void SizingLeftBottom(Fixed4 X, Fixed4 Y);
    void SizingRightTop(Fixed4 X, Fixed4 Y);
    void SizingRightBottom(Fixed4 X, Fixed4 Y);
    void SizingLeft(Fixed4 X, Fixed4 Y);
    void SizingRight(Fixed4 X, Fixed4 Y);
    void SizingTop(Fixed4 X, Fixed4 Y);
    void SizingBottom(Fixed4 X, Fixed4 Y);
    // The keyboard's steps: increments, not positions.
    void SizingRight_d(Fixed4 X, Fixed4 Y);
    void SizingBottom_d(Fixed4 X, Fixed4 Y);
    void SizingRightFont_d(Fixed4 X, Fixed4 Y);
    void SizingBottomFont_d(Fixed4 X, Fixed4 Y);
    // Ends a resize with an undo snapshot.
    void StopSizing();
    void Offset(Fixed4 offsetX, Fixed4 offsetY);

    // Arranging the selection against the current item, or the label.
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void AlignCenterH();
    void AlignCenterV();
    void AlignCenterH_Label();
    void AlignCenterV_Label();
    void SameWidth();
    void SameHeight();
    // Puts cSpace between neighbours, from the left-most or top-most item on.
    void SetSpaceH(Fixed4 cSpace);
    void SetSpaceV(Fixed4 cSpace);
    // The current text item's font on every selected text item.
    void SameFont();
    // The property panels' setters (SetSelectedItemLeft, ...FontName, ...):
    // one property on every selected item that is not locked, each kind
    // taking what it has. The lock itself reaches locked items too, so they
    // can be unlocked.
    void SetSelectedItem(TItemProperty property, const TPropertyValue& value = true);
    TItemRectF MaxItemRect() const;
    void GenItemName(TLabelItem* item) const;
    void GenItemPosition(TLabelItem* item) const;
    // Appends an item as it is (the loaders place and name items themselves).
    TLabelItem* AppendItem(std::unique_ptr<TLabelItem> item);
    void ClearItems();
    int IndexOf(const TLabelItem* item) const;
    // The place of the label in row iRow and column iColumn (from 0) on a
    // sheet, for a device with dx and dy pixels per millimetre.
    TDeviceRect GetLabelRect(int iRow, int iColumn, double dx, double dy) const;
    // Fits the label to its items when auto width or height is on.
    void AutoSize();

    // Content: the values from the label's data sources, the texts that may
    // hold tokens, and the re-evaluation of every stored value.
    QString GetFieldValue(const QString& FieldName) override;
    QString GetSqlFieldValue(const QString& FieldName) override;
    QString GetTxtDataFieldValue(int index) override;
    bool AnyContentText(const std::function<bool(const QString&)>& visit) const override;
    void RenameParaAll(const QString& sOldName, const QString& sNewName) override;
    void UpdateTextValue();
    // The same for showing the label: a text that does not evaluate (a
    // misspelt field, a broken expression) becomes its item's value as the
    // error message, and a load note, instead of stopping everything.
    // Printing still evaluates with UpdateTextValue and refuses it.
    void UpdateTextValueShowingErrors();
    void UpdateTextSize();
    // Rebuilds the screen bitmaps of pictures and PDF pages at FDPI.
    void UpdatePicBits();
    // Rebuilds their print bitmaps at density pixels per millimetre, turned
    // by the sheet rotation.
    void UpdatePicBitsP(double density);
    // False as soon as a linear barcode's content cannot be encoded.
    bool CheckBarcodeErr() const;
    // How CheckBarcodeErr tests one item; the item library installs it.
    static void SetBarcodeContentTest(std::function<bool(const TLabelItem&)> test);

    // Undo and redo of the placement and stacking of the items.
    void SaveCurState();
    void UnDo();
    void ReDo();
    bool CanUnDo() const { return listPos >= 0; }
    bool CanReDo() const { return listPos < int(listContent.size()) - 1; }
    void ClearUnDoList() { listContent.clear(); }
    QStringList listContent;
    int listPos = -1;
    static constexpr int MaxUndo = 50;

    // Label files, the item clipboard form and the position snapshots.
    // The loaders throw EKelvoraError when the file or text cannot be read
    // or parsed; the document is then unchanged. A well-formed text with a
    // foreign root changes nothing either, and the loaders return false.
    void SaveToXml(TXmlNode* root);
    void SaveToFile(const QString& sFileName);
    // As SaveToFile, but leaves the file alone when it would get the bytes
    // written holds: what an earlier call wrote while the file was held, so
    // nobody else can have changed it. written becomes what the file holds.
    void SaveToFile(const QString& sFileName, QByteArray& written);
    QString SaveToString();
    bool LoadFromStream(const QByteArray& bytes);
    bool LoadFromFile(const QString& sFileName);
    bool LoadFromString(const QString& sContent);
    void SaveSelectedItemsToXml(TXmlNode* root) const;
    QString SaveSelectedItemsToString() const;
    void LoadItemsFromStream(const QByteArray& bytes);
    void LoadItemsFromString(const QString& sItems);
    void SavePosToXml(TXmlNode* root) const;
    QString SavePosToString() const;
    void LoadPosFromStream(const QByteArray& bytes);
    void LoadPosFromString(const QString& sContent);
    // Gives the items the places and orders of a snapshot's "Items" element.
    void RestorePositions(const TXmlNode& items);

private:
    enum class TSizing {
        LeftTop,
        LeftBottom,
        RightTop,
        RightBottom,
        Left,
        Right,
        Top,
        Bottom,
        Right_d,
        Bottom_d,
        RightFont_d,
        BottomFont_d
    };
    enum class TAlign { Left, Right, Top, Bottom, CenterH, CenterV };
    TLabelItem* TopMostHit(Fixed4 X, Fixed4 Y) const;
    void SelectStep(int step);
    void ForSelectedUnlocked(const std::function<void(TLabelItem&)>& change);
    void Sizing(TSizing how, Fixed4 X, Fixed4 Y);
    void Align(TAlign how);
    void CenterOnLabel(bool horizontal);
    void SameSize(bool width);
    void SetSpace(bool horizontal, Fixed4 cSpace);

    friend class TLabelFile;
    TItemList FItems;
    TItemList FItemsRemoved;
};
