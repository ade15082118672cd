#include "items/LabelPic.h"
#include "items/LabelPdf.h"
#include "platform/BinaryText.h"
#include "platform/XmlNode.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Sample() {
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 2, qRgb(0, 0, 0));
    return image;
}

TEST(LabelPic, PicturesTravelAsCompressedBase64AndDecodeBack) {
    const struct {
        const char* Format;
        const char* FileType;
    } cases[] = {{"PNG", "png"}, {"BMP", "bmp"}, {"JPEG", "jpg"}, {"PNG", "jpg"}};
    for (const auto& c : cases) {
        const QByteArray file = Encoded(Sample(), c.Format);
        ASSERT_FALSE(file.isEmpty()) << c.Format;
        TLabelPic pic(nullptr);
        pic.SetImageData(file, QString::fromUtf8(c.FileType));
        TXmlNode node(pic.KindName());
        pic.Save2Node(&node);
        const QString image = node.ReadString(u"Image");
        EXPECT_EQ(TBinaryText::Inflate(TBinaryText::DecodeBase64(image)), file) << c.FileType;

        TLabelPic back(nullptr);
        back.Load4Node(&node);
        EXPECT_EQ(back.FFileType, QString::fromUtf8(c.FileType));
        EXPECT_EQ(back.FImageData, file);
        // Decoding follows the content when the extension names another format.
        ASSERT_FALSE(back.img.isNull()) << c.Format << " as " << c.FileType;
        EXPECT_EQ(back.img.size(), QSize(6, 3));
    }
}

TEST(LabelPic, UndecodableDataLeavesAnEmptyPictureAndSvgStaysText) {
    TXmlNode broken(QStringLiteral("TLabelPic"));
    broken.WriteString(u"FileType", QStringLiteral("png"));
    broken.WriteString(u"Image", QStringLiteral("not a zlib stream"));
    TLabelPic pic(nullptr);
    pic.Load4Node(&broken);
    EXPECT_TRUE(pic.img.isNull());
    EXPECT_TRUE(pic.FImageData.isEmpty());

    TXmlNode garbage(QStringLiteral("TLabelPic"));
    garbage.WriteString(u"FileType", QStringLiteral("gif"));
    garbage.WriteString(u"Image",
                        TBinaryText::EncodeBase64Lines(TBinaryText::Deflate("GIF89a then nonsense")));
    pic.Load4Node(&garbage);
    EXPECT_TRUE(pic.img.isNull());
    EXPECT_EQ(pic.FImageData, QByteArray("GIF89a then nonsense"));

    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>Ä&amp;</text></svg>");
    pic.SetImageData(svg.toUtf8(), QStringLiteral("svg"));
    TXmlNode node(pic.KindName());
    pic.Save2Node(&node);
    EXPECT_EQ(node.ReadString(u"Image"), svg);
    EXPECT_TRUE(pic.img.isNull());
}

TEST(LabelPdf, TheFileTravelsAsPlainBase64InLinesOf76) {
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 200; ++i)
        pdf.append(char(i));
    TLabelPdf item(nullptr);
    item.bts = pdf;
    TXmlNode node(item.KindName());
    item.Save2Node(&node);
    const QString data = node.ReadString(u"Data");
    EXPECT_EQ(data.split(QStringLiteral("\r\n")).first().size(), 76);
    EXPECT_EQ(TBinaryText::DecodeBase64(data), pdf);
    TLabelPdf back(nullptr);
    back.Load4Node(&node);
    EXPECT_EQ(back.bts, pdf);
}

} // namespace
