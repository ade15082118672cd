#include "items/LabelText.h"

#include "platform/XmlNode.h"

namespace {
const QString LineBreak = QStringLiteral("\r\n");
}

TLabelText::TLabelText(TLabelPrint* owner) : TLabelItem(owner) {
    FFontName = QStringLiteral("微软雅黑");
    FFontHeight = DefaultFontHeight;
    FAutoWidth = true;
    FAutoHeight = true;
    SetText(QStringLiteral("1234567890"));
    // A first guess of the box before any measuring: half the font height per
    // character, with room for three more.
    SetBox(10_mm, 10_mm, Fixed4::FromCount(FFontHeight.Count() / 2 * (FText.size() + 3)), FFontHeight);
}

std::unique_ptr<TLabelItem> TLabelText::Copy() const {
    std::unique_ptr<TLabelText> copy(new TLabelText(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelText::StartMoving(Fixed4 X, Fixed4 Y) {
    TLabelItem::StartMoving(X, Y);
    startFontHeight = FFontHeight;
    startFontWidth = FFontWidth;
    startCharSpace = FCharSpace;
    startLineSpace = FLineSpace;
}

void TLabelText::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteString(u"FontName", FFontName);
    node->WriteFixed4(u"FontHeight", FFontHeight);
    node->WriteFixed4(u"FontWidth", FFontWidth);
    node->WriteInteger(u"FontSizeIndex", FFontSizeIndex);
    node->WriteInteger(u"FontWeight", FFontWeight);
    node->WriteInteger(u"Escapement", FEscapement);
    node->WriteBool(u"Italic", FItalic);
    node->WriteBool(u"UnderLine", FUnderLine);
    node->WriteBool(u"RightAlign", FRightAlign);
    node->WriteInteger(u"HAlign", FHAlign);
    node->WriteInteger(u"VAlign", FVAlign);
    node->WriteFixed4(u"CharSpace", FCharSpace);
    node->WriteFixed4(u"LineSpace", FLineSpace);
    node->WriteBool(u"WordWrap", FWordWrap);
    node->WriteBool(u"AutoWidth", FAutoWidth);
    node->WriteBool(u"AutoHeight", FAutoHeight);
    node->WriteBool(u"AutoSmall", FAutoSmall);
    node->WriteInteger(u"CharFace", FCharFace);
    // One element per line keeps the file readable and line ends unambiguous.
    for (const QString& line : FText.split(LineBreak))
        node->NodeNew(QStringLiteral("Text"))->SetText(line);
}

void TLabelText::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FFontName = node->ReadString(u"FontName");
    FFontHeight = node->ReadFixed4(u"FontHeight", DefaultFontHeight);
    if (FFontHeight == Fixed4())
        FFontHeight = DefaultFontHeight;
    FFontWidth = node->ReadFixed4(u"FontWidth", Fixed4());
    FFontSizeIndex = node->ReadInteger(u"FontSizeIndex", 10);
    FFontWeight = node->ReadInteger(u"FontWeight", 400) == 800 ? 800 : 400;
    FEscapement = node->ReadInteger(u"Escapement", 0);
    FItalic = node->ReadBool(u"Italic", false);
    FUnderLine = node->ReadBool(u"UnderLine", false);
    FRightAlign = node->ReadBool(u"RightAlign", false);
    FHAlign = node->ReadInteger(u"HAlign", 0);
    FVAlign = node->ReadInteger(u"VAlign", 0);
    FCharSpace = node->ReadFixed4(u"CharSpace", Fixed4());
    FLineSpace = node->ReadFixed4(u"LineSpace", Fixed4());
    FWordWrap = node->ReadBool(u"WordWrap", false);
    FAutoWidth = node->ReadBool(u"AutoWidth", false);
    FAutoHeight = node->ReadBool(u"AutoHeight", false);
    FAutoSmall = node->ReadBool(u"AutoSmall", false);
    FCharFace = node->ReadInteger(u"CharFace", 0);
    QStringList lines;
    for (const TXmlNode* line : node->FindNodes(u"Text"))
        lines << line->Text();
    // Last, so that the value is evaluated with everything else in place.
    SetText(lines.join(LineBreak));
}
