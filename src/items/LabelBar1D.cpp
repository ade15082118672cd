#include "items/LabelBar1D.h"

#include "platform/XmlNode.h"

namespace {
constexpr int32_t Code128 = 5;

const QString& DefaultFontName() {
    static const QString name = QStringLiteral("微软雅黑");
    return name;
}
} // namespace

TLabelBar1D::TLabelBar1D(TLabelPrint* owner) : TLabelItem(owner), FFontName(DefaultFontName()) {
    SetBarcodeType(Code128);
    SetBox(10_mm, 10_mm, 20_mm, 10_mm);
    SetText(QStringLiteral("1234567890"));
}

std::unique_ptr<TLabelItem> TLabelBar1D::Copy() const {
    std::unique_ptr<TLabelBar1D> copy(new TLabelBar1D(*this));
    copy->FIsCheckField = false;
    copy->AfterCopy();
    return copy;
}

void TLabelBar1D::SetBarcodeType(int32_t value) {
    FBarcodeType = uint8_t(value);
    FIsGS1 = (FBarcodeType >= 5 && FBarcodeType <= 8) || (FBarcodeType >= 21 && FBarcodeType <= 24);
}

void TLabelBar1D::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    WriteGeometry(node);
    node->WriteInteger(u"BarcodeType", FBarcodeType);
    node->WriteBool(u"ShowText", FShowText);
    node->WriteBool(u"PrintBetter", FPrintBetter);
    node->WriteInteger(u"Rotation", FRotation);
    node->WriteString(u"Text", FText);
    node->WriteBool(u"IsCheckField", FIsCheckField);
    node->WriteString(u"FontName", FFontName);
    node->WriteFixed4(u"FontHeight", FFontHeight);
    node->WriteFixed4(u"FontWidth", FFontWidth);
    node->WriteInteger(u"FontSizeIndex", FFontSizeIndex);
    node->WriteInteger(u"FontWeight", FFontWeight);
    node->WriteInteger(u"HAlign", FHAlign);
    node->WriteFixed4(u"CharSpace", FCharSpace);
}

void TLabelBar1D::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    ReadGeometry(node);
    SetBarcodeType(node->ReadInteger(u"BarcodeType", 0));
    FShowText = node->ReadBool(u"ShowText", false);
    FPrintBetter = node->ReadBool(u"PrintBetter", true);
    FRotation = node->ReadInteger(u"Rotation", 0);
    const QString text = node->ReadString(u"Text");
    FIsCheckField = node->ReadBool(u"IsCheckField", false);
    FFontName = node->ReadString(u"FontName", DefaultFontName());
    FFontHeight = node->ReadFixed4(u"FontHeight", DefaultFontHeight);
    if (FFontHeight == Fixed4())
        FFontHeight = DefaultFontHeight;
    FFontWidth = node->ReadFixed4(u"FontWidth", Fixed4());
    FFontSizeIndex = node->ReadInteger(u"FontSizeIndex", 13);
    FFontWeight = node->ReadInteger(u"FontWeight", 400) == 800 ? 800 : 400;
    FHAlign = node->ReadInteger(u"HAlign", 0);
    FCharSpace = node->ReadFixed4(u"CharSpace", Fixed4());
    // The type has set IsGS1 by now, which the evaluation depends on.
    SetText(text);
}

// Every content passes until the linear encoder is in place; it then answers
// with its own verdict on the evaluated text.
bool TLabelBar1D::CheckContent() const {
    return true;
}
