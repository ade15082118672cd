#include "items/LabelBar2D.h"

#include "platform/XmlNode.h"

TLabelBar2D::TLabelBar2D(TLabelPrint* owner) : TLabelItem(owner) {
    SetBox(10_mm, 10_mm, 10_mm, 10_mm);
    SetText(QStringLiteral("1234567890"));
}

std::unique_ptr<TLabelItem> TLabelBar2D::Copy() const {
    std::unique_ptr<TLabelBar2D> copy(new TLabelBar2D(*this));
    copy->FIsCheckField = false;
    copy->AfterCopy();
    return copy;
}

void TLabelBar2D::Save2Node(TXmlNode* node) const {
    TLabelItem::Save2Node(node);
    node->WriteString(u"Text", FText);
    node->WriteInteger(u"Rotation", FRotation);
    node->WriteInteger(u"BarcodeType", FBarcodeType);
    node->WriteBool(u"IsCheckField", FIsCheckField);
    node->WriteInteger(u"QREncoding", FQREncoding);
    node->WriteInteger(u"QRQuietZone", FQRQuietZone);
    node->WriteInteger(u"QRErrorLevels", FQRErrorLevels);
    node->WriteInteger(u"QRPixelSize", FQRPixelSize);
    node->WriteInteger(u"DMCodePage", FDMCodePage);
    node->WriteInteger(u"DMPixelSize", FDMPixelSize);
    node->WriteInteger(u"DMSymbolSize", FDMSymbolSize);
    node->WriteInteger(u"DMEncoding", FDMEncoding);
    node->WriteRealGeneral15(u"PDFAspectRatio", FPDFAspectRatio);
    node->WriteInteger(u"PDFColumns", FPDFColumns);
    node->WriteInteger(u"PDFRows", FPDFRows);
    node->WriteInteger(u"PDFErrorCorrection", FPDFErrorCorrection);
    node->WriteInteger(u"PDFCodePage", FPDFCodePage);
    node->WriteInteger(u"PDFCompactionMode", FPDFCompactionMode);
    node->WriteInteger(u"PDFPixelWidth", FPDFPixelWidth);
    node->WriteInteger(u"PDFPixelHeight", FPDFPixelHeight);
}

void TLabelBar2D::Load4Node(const TXmlNode* node) {
    TLabelItem::Load4Node(node);
    const QString text = node->ReadString(u"Text");
    FRotation = node->ReadInteger(u"Rotation", 0);
    FBarcodeType = uint8_t(node->ReadInteger(u"BarcodeType", 0));
    FIsCheckField = node->ReadBool(u"IsCheckField", false);
    FQREncoding = node->ReadInteger(u"QREncoding", 4);
    FQRQuietZone = node->ReadInteger(u"QRQuietZone", 0);
    FQRErrorLevels = node->ReadInteger(u"QRErrorLevels", 0);
    FQRPixelSize = node->ReadInteger(u"QRPixelSize", 4);
    FDMCodePage = node->ReadInteger(u"DMCodePage", 1251);
    FDMPixelSize = node->ReadInteger(u"DMPixelSize", 4);
    FDMSymbolSize = node->ReadInteger(u"DMSymbolSize", 0);
    FDMEncoding = node->ReadInteger(u"DMEncoding", 0);
    FPDFAspectRatio = node->ReadReal(u"PDFAspectRatio", 0.5, 0.5);
    FPDFColumns = node->ReadInteger(u"PDFColumns", 0);
    FPDFRows = node->ReadInteger(u"PDFRows", 0);
    FPDFErrorCorrection = node->ReadInteger(u"PDFErrorCorrection", 0);
    FPDFCodePage = node->ReadInteger(u"PDFCodePage", 437);
    FPDFCompactionMode = node->ReadInteger(u"PDFCompactionMode", 0);
    FPDFPixelWidth = node->ReadInteger(u"PDFPixelWidth", 2);
    FPDFPixelHeight = node->ReadInteger(u"PDFPixelHeight", 8);
    SetText(text);
}
