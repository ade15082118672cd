#include "items/LabelBar1D.h"

#include "platform/CodePage.h"
#include "platform/XmlNode.h"

#include <algorithm>
#include <cstring>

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

QByteArray TLabelBar1D::Value() const {
    return TCodePage::FromUnicode(TextValue(), TCodePage::SystemCodePage());
}

bool TLabelBar1D::CheckContent() const {
    return CheckBarcodeStr(FBarcodeType, Value());
}

bool TLabelBar1D::CheckBarcodeStr(int type, const QByteArray& text) {
    if (text.isEmpty())
        return false;
    auto all = [&text](auto accepts) {
        return std::all_of(text.begin(), text.end(), [&](char c) { return accepts(uchar(c)); });
    };
    auto digit = [](uchar c) { return c >= '0' && c <= '9'; };
    auto upper = [](uchar c) { return c >= 'A' && c <= 'Z'; };
    auto among = [](uchar c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; };
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 24:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        return all(digit);
    case 3:
        return all([&](uchar c) { return digit(c) || upper(c) || among(c, "-. *$/+%"); });
    case 4:
    case 5:
    case 21:
    case 10:
        return all([](uchar c) { return c <= 127; });
    case 6:
    case 22:
        return all([](uchar c) { return c <= 95; });
    case 7:
    case 23:
        return all([](uchar c) { return c >= 32 && c <= 127; });
    case 9:
        return all([&](uchar c) { return digit(c) || upper(c) || among(c, "-. $/+%"); });
    case 13:
        return all([&](uchar c) { return digit(c) || (c >= 'A' && c <= 'D') || among(c, "-$:/.+"); });
    default:
        return true;
    }
}
