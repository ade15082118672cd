#pragma once

#include "model/ItemProperty.h"
#include "platform/Fixed4.h"

#include <QString>
#include <memory>

class TCanvas;
class TLabelPrint;
class TXmlNode;

// The item rectangle in millimetres, not normalised.
struct TItemRectF {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The base of every item placed on a label: its box in label millimetres
// (x to the right, y downwards, from the label's top-left corner), its name
// and stacking order, selection and lock, its text with the evaluated value,
// and the mouse and keyboard geometry that all kinds share. The document
// that owns the item is reached through Owner().
class TLabelItem {
public:
    explicit TLabelItem(TLabelPrint* owner);
    virtual ~TLabelItem();
    TLabelItem& operator=(const TLabelItem&) = delete;

    // The element name of the kind in label files ("TLabelText").
    virtual QString KindName() const = 0;
    // The prefix of generated names ("Text"); empty for kinds named by number.
    virtual QString NamePrefix() const = 0;

    // The operations each kind may override, in their fixed order.
    virtual void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected);
    virtual void PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy);
    virtual void PrintSelf90(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy);
    virtual void PrintSelf180(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy);
    virtual void PrintSelf270(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy);
    // The one print routine behind the four: the four PrintSelf variants call
    // it with the sheet rotation Angle 0, 1, 2, 3. Prints nothing here.
    virtual void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int Angle);
    // A new item of the same kind, owner, order and name, 5 mm right and down.
    virtual std::unique_ptr<TLabelItem> Copy() const = 0;
    virtual void StartMoving(Fixed4 X, Fixed4 Y);
    virtual bool IsMatch(Fixed4 X, Fixed4 Y) const;
    virtual void WidthChange();
    virtual void HeightChange();
    virtual void StartSizing(Fixed4 X, Fixed4 Y);
    virtual void StopSizing();
    virtual void SizingRight_d(Fixed4 X, Fixed4 Y);
    virtual void SizingBottom_d(Fixed4 X, Fixed4 Y);
    virtual void SizingRightFont_d(Fixed4 X, Fixed4 Y);
    virtual void SizingBottomFont_d(Fixed4 X, Fixed4 Y);
    virtual void Save2Node(TXmlNode* node) const;
    virtual void Load4Node(const TXmlNode* node);
    // Document-wide refreshes that some kinds answer: a text item refits its
    // box to its text; pictures and PDF pages rebuild their cached bitmaps,
    // for the screen at the label's density or for a print at the printer's
    // density (pixels per millimetre) turned by the sheet rotation.
    virtual void ChangeSizeByFontSize() {}
    // One property set from the property panels on every selected item (the
    // document's SetSelectedItem family): the base takes the box and the
    // lock, each kind its own properties with their follow-ups, and a
    // property the kind does not have changes nothing.
    virtual void SetProperty(TItemProperty property, const TPropertyValue& value);
    // Takes the font of the current item of the same kind (same font for the
    // selection); kinds without a font ignore it.
    virtual void CopyFontFrom(const TLabelItem& source) { (void)source; }
    virtual void UpdatePicBits() {}
    virtual void UpdatePicBitsP(double density, int sheetAngle) {
        (void)density;
        (void)sheetAngle;
    }

    void DoingMoving(Fixed4 X, Fixed4 Y);
    void Offset(Fixed4 offsetX, Fixed4 offsetY);
    void OffsetTo(Fixed4 X, Fixed4 Y);
    void SizingLeftTop(Fixed4 X, Fixed4 Y);
    void SizingLeftBottom(Fixed4 X, Fixed4 Y);
    void SizingRightTop(Fixed4 X, Fixed4 Y);
    void SizingRightBottom(Fixed4 X, Fixed4 Y);
    void SizingLeft(Fixed4 X, Fixed4 Y);
    void SizingTop(Fixed4 X, Fixed4 Y);
    void SizingRight(Fixed4 X, Fixed4 Y);
    void SizingBottom(Fixed4 X, Fixed4 Y);
    // The short form of the undo snapshots: the shared fields without Selected.
    void Save2NodeRoot(TXmlNode* node) const;
    void Load4NodeRoot(const TXmlNode* node);
    // Re-evaluates TextValue from Text through the owning document.
    void UpdateTextValue();
    // Shows why the text does not evaluate in place of its value.
    void ShowValueError(const QString& message) { FTextValue = message; }

    TLabelPrint* Owner() const { return FOwner; }
    int32_t Order() const { return FOrder; }
    void SetOrder(int32_t order) { FOrder = order; }
    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    Fixed4 Left() const { return FLeft; }
    Fixed4 Top() const { return FTop; }
    Fixed4 Right() const { return FRight; }
    Fixed4 Bottom() const { return FBottom; }
    void SetLeft(Fixed4 v) { FLeft = v; }
    void SetTop(Fixed4 v) { FTop = v; }
    void SetRight(Fixed4 v) { FRight = v; }
    void SetBottom(Fixed4 v) { FBottom = v; }
    Fixed4 Width() const { return FRight - FLeft; }
    Fixed4 Height() const { return FBottom - FTop; }
    void SetWidth(Fixed4 v) { FRight = FLeft + v; }
    void SetHeight(Fixed4 v) { FBottom = FTop + v; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool v) { FSelected = v; }
    bool IsLock() const { return FIsLock; }
    void SetIsLock(bool v) { FIsLock = v; }
    const QString& Text() const { return FText; }
    // Stores the text and evaluates it at once.
    void SetText(const QString& text);
    const QString& TextValue() const { return FTextValue; }
    bool IsGS1() const { return FIsGS1; }
    void SetIsGS1(bool v) { FIsGS1 = v; }
    TItemRectF ItemRect() const;
    bool GetIsSizing() const { return IsSizing; }

    bool CanSizingLeftTop = true;
    bool CanSizingLeftBottom = true;
    bool CanSizingRightTop = true;
    bool CanSizingRightBottom = true;
    // An ordinary rectangle whose edges stay at least 1 mm apart while resizing.
    bool IsRegularRect = true;

protected:
    // Kinds copy themselves with their copy constructor and then call AfterCopy.
    TLabelItem(const TLabelItem&) = default;
    void AfterCopy();
    // A quarter turn of the box about its top-left corner.
    void SwapWidthAndHeight();
    // Sets the box from left, top, width and height (the reading order of files).
    void SetBox(Fixed4 left, Fixed4 top, Fixed4 width, Fixed4 height);
    void WriteGeometry(TXmlNode* node) const;
    // The shared fields; undo snapshots leave out the selection.
    void WriteShared(TXmlNode* node, bool withSelected) const;
    void ReadShared(const TXmlNode* node, bool withSelected);
    void ReadGeometry(const TXmlNode* node);

    TLabelPrint* FOwner;
    int32_t FOrder = 0;
    QString FName;
    Fixed4 FLeft, FTop, FRight, FBottom;
    bool FSelected = false;
    QString FTextValue;
    QString FText;
    bool FIsGS1 = false;
    bool FIsLock = false;
    bool IsSizing = false;
    Fixed4 startX, startY;
    Fixed4 startLeft, startTop, startRight, startBottom;
};
