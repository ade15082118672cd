#include "items/LabelPdf.h"

#include "platform/BinaryText.h"
#include "platform/XmlNode.h"

TLabelPdf::TLabelPdf(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

std::unique_ptr<TLabelItem> TLabelPdf::Copy() const {
    std::unique_ptr<TLabelPdf> copy(new TLabelPdf(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelPdf::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteBool(u"IsJustShow", FIsJustShow);
    node->WriteString(u"PathPara", FPathPara);
    node->WriteString(u"PathParaValue", FPathParaValue);
    // PDF files are compressed already; the data goes in as it is.
    node->NodeFindOrCreate(u"Data")->SetBinaryText(TBinaryText::EncodeBase64Lines(bts));
    node->WriteInteger(u"Angle", FAngle);
    node->WriteBool(u"IsBlack", FIsBlack);
}

void TLabelPdf::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FIsJustShow = node->ReadBool(u"IsJustShow", false);
    FPathPara = node->ReadString(u"PathPara");
    FPathParaValue = node->ReadString(u"PathParaValue");
    bts = TBinaryText::DecodeBase64(node->ReadString(u"Data"));
    FAngle = node->ReadInteger(u"Angle", 0);
    FIsBlack = node->ReadBool(u"IsBlack", false);
}
