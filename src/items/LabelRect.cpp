#include "items/LabelRect.h"

#include "platform/XmlNode.h"

TLabelRect::TLabelRect(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

std::unique_ptr<TLabelItem> TLabelRect::Copy() const {
    std::unique_ptr<TLabelRect> copy(new TLabelRect(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelRect::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteFixed4(u"LineWidth", FLineWidth);
    node->WriteInteger(u"PenStyle", FPenStyle);
    node->WriteInteger(u"RectShape", FRectShape);
    node->WriteFixed4(u"Radius", FRadius);
    node->WriteBool(u"IsFill", FIsFill);
}

void TLabelRect::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FLineWidth = node->ReadFixed4(u"LineWidth", DefaultLineWidth);
    FPenStyle = node->ReadInteger(u"PenStyle", 0);
    FRectShape = node->ReadInteger(u"RectShape", 0);
    // A file without the value means square corners, unlike a new shape.
    FRadius = node->ReadFixed4(u"Radius", Fixed4());
    FIsFill = node->ReadBool(u"IsFill", false);
}
