#include "items/LabelPic.h"

#include "platform/BinaryText.h"
#include "platform/XmlNode.h"

namespace {
// The decoder the file type names; BMP for every type without its own.
const char* FormatOf(const QString& fileType) {
    if (fileType == u"jpg" || fileType == u"jpeg")
        return "JPEG";
    if (fileType == u"png")
        return "PNG";
    if (fileType == u"gif")
        return "GIF";
    return "BMP";
}
} // namespace

TLabelPic::TLabelPic(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
}

std::unique_ptr<TLabelItem> TLabelPic::Copy() const {
    std::unique_ptr<TLabelPic> copy(new TLabelPic(*this));
    copy->AfterCopy();
    return copy;
}

void TLabelPic::SetImageData(const QByteArray& bytes, const QString& fileType) {
    FImageData = bytes;
    FFileType = fileType;
    img = QImage();
    if (IsSvg() || bytes.isEmpty())
        return;
    // A picture whose extension lies about its format (a PNG named .jpg)
    // still decodes by its content.
    if (!img.loadFromData(bytes, FormatOf(fileType)))
        img.loadFromData(bytes);
}

void TLabelPic::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteBool(u"IsJustShow", FIsJustShow);
    node->WriteString(u"PathPara", FPathPara);
    node->WriteString(u"PathParaValue", FPathParaValue);
    node->WriteString(u"FileType", FFileType);
    TXmlNode* image = node->NodeFindOrCreate(u"Image");
    if (IsSvg())
        image->SetText(QString::fromUtf8(FImageData));
    else if (!FImageData.isEmpty())
        image->SetBinaryText(TBinaryText::EncodeBase64Lines(TBinaryText::Deflate(FImageData)));
    else
        image->SetText(QString());
    node->WriteInteger(u"Angle", FAngle);
    node->WriteBool(u"IsBlack", FIsBlack);
}

void TLabelPic::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    FIsJustShow = node->ReadBool(u"IsJustShow", false);
    FPathParaValue = node->ReadString(u"PathParaValue");
    FPathPara = node->ReadString(u"PathPara");
    const QString fileType = node->ReadString(u"FileType");
    const QString image = node->ReadString(u"Image");
    if (fileType == u"svg")
        SetImageData(image.toUtf8(), fileType);
    else
        SetImageData(TBinaryText::Inflate(TBinaryText::DecodeBase64(image)).value_or(QByteArray()), fileType);
    FAngle = node->ReadInteger(u"Angle", 0);
    FIsBlack = node->ReadBool(u"IsBlack", false);
}
