#include "items/LabelLine.h"

#include "platform/XmlNode.h"

TLabelLine::TLabelLine(TLabelPrint* owner) : TLabelItem(owner) {
    CanSizingLeftBottom = false;
    CanSizingRightTop = false;
    IsRegularRect = false;
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

std::unique_ptr<TLabelItem> TLabelLine::Copy() const {
    std::unique_ptr<TLabelLine> copy(new TLabelLine(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelLine::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteFixed4(u"LineWidth", FLineWidth);
    node->WriteInteger(u"PenStyle", FPenStyle);
    node->WriteInteger(u"CapStart", FCapStart);
    node->WriteInteger(u"CapEnd", FCapEnd);
    node->WriteInteger(u"CapDash", fCapDash);
}

void TLabelLine::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FLineWidth = node->ReadFixed4(u"LineWidth", DefaultLineWidth);
    FPenStyle = node->ReadInteger(u"PenStyle", 0);
    FCapStart = node->ReadInteger(u"CapStart", 0);
    FCapEnd = node->ReadInteger(u"CapEnd", 0);
    fCapDash = node->ReadInteger(u"CapDash", 0);
}
