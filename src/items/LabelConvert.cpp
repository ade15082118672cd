#include "items/LabelConvert.h"

TLabelConvert::TLabelConvert(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 30_mm, 20_mm);
}

std::unique_ptr<TLabelItem> TLabelConvert::Copy() const {
    std::unique_ptr<TLabelConvert> copy(new TLabelConvert(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelConvert::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    WriteGeometry(node);
}

void TLabelConvert::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    ReadGeometry(node);
}
