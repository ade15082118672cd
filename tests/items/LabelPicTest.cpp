/*
 * Checks how TLabelPic stores a picture's bytes, decodes them and sizes its box, and how TLabelPdf
 * stores a file. Save2Node writes raster data deflated and base64-encoded under Image, and SVG as
 * its own text. Load4Node and LoadImageFromFile decode into img by content, not by extension.
 * Rotate and Rotate2 step FAngle in opposite directions and turn the box about its top-left
 * corner, and Copy rebuilds the screen bitmap.
 */
#include "items/LabelPic.h"
#include "items/LabelPdf.h"
#include "platform/BinaryText.h"
#include "platform/XmlNode.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Encodes an image in memory in the given Qt format, giving the bytes a file of that format would
// hold.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 6 by 3 picture, so its proportions are 2 : 1, with one dark pixel.
QImage Sample() {
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 2, qRgb(0, 0, 0));
    return image;
}

// The last case stores PNG bytes under a jpg file type, so decoding has to go by content.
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
        // Inflate is given the original length, file.size(), to rebuild the stored bytes.
        EXPECT_EQ(TBinaryText::Inflate(TBinaryText::DecodeBase64(image), file.size()), file) << c.FileType;

        TLabelPic back(nullptr);
        back.Load4Node(&node);
        EXPECT_EQ(back.FFileType, QString::fromUtf8(c.FileType));
        EXPECT_EQ(back.FImageData, file);
        // Decoding follows the content when the extension names another format.
        ASSERT_FALSE(back.img.isNull()) << c.Format << " as " << c.FileType;
        EXPECT_EQ(back.img.size(), QSize(6, 3));
    }
}

// Text that is not a zlib stream leaves both the bytes and img empty. A valid stream of non-image
// bytes keeps the bytes but gives no image. SVG is written back as its own text, escapes included,
// and is not decoded into img.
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

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(LabelPic, FilesDecodeByTheirFirstBytesAndFailuresKeepThePreviousPicture) {
    QTemporaryDir dir;
    QImage wide(8, 4, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const QString pngAsJpg = WriteFile(dir, QStringLiteral("Wide.JPG"), Encoded(wide, "PNG"));
    TLabelPic pic(nullptr);
    ASSERT_TRUE(pic.LoadImageFromFile(pngAsJpg));
    // The type comes from the extension, lower-cased, while the 8 by 4 picture is decoded from its
    // PNG bytes.
    EXPECT_EQ(pic.FFileType, u"jpg");
    EXPECT_EQ(pic.img.size(), QSize(8, 4));
    EXPECT_EQ(pic.FImageData, Encoded(wide, "PNG"));

    const QString bad[] = {
        WriteFile(dir, QStringLiteral("broken.png"), "\x89PNG but cut short"),
        WriteFile(dir, QStringLiteral("broken.svg"), "<svg unclosed"),
        WriteFile(dir, QStringLiteral("broken.emf"), QByteArray(120, '\x01')),
        dir.filePath(QStringLiteral("missing.bmp")),
    };
    // A truncated PNG, an unclosed SVG, a meaningless EMF and a missing file each fail and keep
    // the jpg picture loaded above.
    for (const QString& path : bad) {
        EXPECT_FALSE(pic.LoadImageFromFile(path)) << path.toStdString();
        EXPECT_EQ(pic.FFileType, u"jpg");
        EXPECT_EQ(pic.img.size(), QSize(8, 4));
    }

    // Keeping proportions: 2 : 1, lying on its side when turned a quarter.
    const struct {
        int Angle;
        Fixed4 Width, Height;
    } cases[] = {{0, 20_mm, 5_mm}, {1, 5_mm, 20_mm}};
    // At angle 0, a 10 mm height gives a 20 mm width, and a 10 mm width gives a 5 mm height. At
    // angle 1 the picture lies sideways, so the same steps give 5 mm and 20 mm.
    for (const auto& c : cases) {
        pic.FAngle = c.Angle;
        pic.SetWidth(7_mm);
        pic.SetHeight(10_mm);
        pic.SyncWidth();
        EXPECT_EQ(pic.Width(), c.Angle == 0 ? 20_mm : 5_mm) << c.Angle;
        pic.SetWidth(10_mm);
        pic.SyncHeight();
        EXPECT_EQ(pic.Height(), c.Angle == 0 ? 5_mm : 20_mm) << c.Angle;
    }
}

// The 20 by 6 mm box from (10, 8) becomes 6 by 20 mm with the same top-left corner as FAngle steps
// from 0 to 3. A second Rotate reaches 2 and restores the right and bottom edges, and three
// Rotate2 steps go 3, 0, 1.
TEST(LabelPic, TurningSwapsTheBoxAboutItsCornerAndTwoTurnsRestoreIt) {
    auto check = [](auto& item, const char* kind) {
        item.SetLeft(10_mm), item.SetTop(8_mm), item.SetRight(30_mm), item.SetBottom(14_mm);
        item.Rotate();
        EXPECT_EQ(item.FAngle, 3) << kind;
        EXPECT_EQ(item.Width(), 6_mm) << kind;
        EXPECT_EQ(item.Height(), 20_mm) << kind;
        EXPECT_EQ(item.Left(), 10_mm) << kind;
        EXPECT_EQ(item.Top(), 8_mm) << kind;
        EXPECT_EQ(item.bits.size(), QSize(71, 236)) << kind;
        item.Rotate();
        EXPECT_EQ(item.FAngle, 2) << kind;
        EXPECT_EQ(item.Right(), 30_mm) << kind;
        EXPECT_EQ(item.Bottom(), 14_mm) << kind;
        item.Rotate2();
        item.Rotate2();
        item.Rotate2();
        EXPECT_EQ(item.FAngle, 1) << kind;
    };
    TLabelPic pic(nullptr);
    check(pic, "picture");
    TLabelPdf pdf(nullptr);
    check(pdf, "pdf");
}

// The copy lands at a left edge of 15 mm, keeps every field set here, and holds monochrome bits.
TEST(LabelPic, ACopyCarriesEveryPropertyAndRebuildsItsScreenBitmap) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    TLabelPic pic(nullptr);
    pic.SetImageData(Encoded(image, "PNG"), QStringLiteral("png"));
    pic.FIsJustShow = true;
    pic.FPathPara = QStringLiteral("Path");
    pic.FPathParaValue = QStringLiteral("/a.png");
    pic.FAngle = 3;
    pic.FIsBlack = true;
    const std::unique_ptr<TLabelItem> item = pic.Copy();
    const auto* copy = dynamic_cast<const TLabelPic*>(item.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Left(), 15_mm);
    EXPECT_TRUE(copy->FIsJustShow);
    EXPECT_EQ(copy->FPathPara, u"Path");
    EXPECT_EQ(copy->FPathParaValue, u"/a.png");
    EXPECT_EQ(copy->FFileType, u"png");
    EXPECT_EQ(copy->FAngle, 3);
    EXPECT_TRUE(copy->FIsBlack);
    EXPECT_EQ(copy->FImageData, pic.FImageData);
    EXPECT_EQ(copy->bits.format(), QImage::Format_Mono);
    EXPECT_EQ(copy->bits.size(), QSize(118, 118));

    // Naming the same parameter again keeps the last path; another forgets it
    // so that the next drawing loads what the new one names.
    pic.SetPathPara(QStringLiteral("Path"));
    EXPECT_EQ(pic.FPathParaValue, u"/a.png");
    pic.SetPathPara(QStringLiteral("Other"));
    EXPECT_TRUE(pic.FPathParaValue.isEmpty());
}

// Nine header bytes plus one byte of each value from 0 to 199 are stored as plain base64 without
// deflating, in CRLF-separated lines whose first is 76 characters.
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
