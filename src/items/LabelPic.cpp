/*
 * A picture item for raster images, SVG and EMF files. The original file bytes and their type are
 * kept, and each is decoded into either a QImage or SVG text. EMF is converted to SVG and checked.
 * Raster formats are picked from the leading bytes or the file type. File loading rejects what
 * does not decode. Setting data directly, which also serves label loading, keeps the bytes either
 * way. Painting and sizing use the SVG when there is one, otherwise the image. Saving writes SVG
 * as text and other data deflated in base64.
 */
#include "items/LabelPic.h"

#include "platform/BinaryText.h"
#include "platform/FileBytes.h"
#include "platform/FileLimits.h"
#include "platform/XmlNode.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <emf2svg.h>

namespace {
// The decoder for a picture file: the first bytes name JPEG and PNG, anything
// else goes by the file type.
QByteArray FormatOf(const QByteArray& bytes, const QString& fileType) {
    if (bytes.startsWith("\xFF\xD8"))
        return "jpeg";
    if (bytes.startsWith("\x89\x50"))
        return "png";
    // The file type is passed as the decoder's format name, which is why LoadImageFromFile
    // lowercases the suffix.
    return fileType.toLatin1();
}

QImage DecodeRaster(const QByteArray& bytes, const QString& fileType) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FormatOf(bytes, fileType));
    // A picture whose extension names another format still decodes by its content.
    reader.setAutoDetectImageFormat(true);
    return reader.read();
}

// An enhanced metafile as SVG text; empty when it does not convert.
QByteArray EmfToSvg(const QByteArray& bytes) {
    if (bytes.size() < 88)
        return QByteArray();
    // The library takes a mutable pointer, so it gets a copy rather than the caller's bytes.
    QByteArray contents = bytes;
    generatorOptions options{};
    // A writable array, because the options field takes a non-const char pointer.
    char nameSpace[] = "svg";
    options.nameSpace = nameSpace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(contents.data(), size_t(contents.size()), &out, &length, &options);
    QByteArray svg;
    if (ok && out)
        svg = QByteArray(out, qsizetype(length));
    // The buffer the converter allocated is released with free, after it has been copied into svg.
    free(out);
    // Output that QSvgRenderer rejects is dropped, so a non-empty result always renders.
    if (svg.isEmpty() || !QSvgRenderer(svg).isValid())
        return QByteArray();
    return svg;
}

// A picture as decoded from its file.
struct TDecoded {
    QImage Image;
    QByteArray Svg;
    bool IsValid() const { return !Image.isNull() || !Svg.isEmpty(); }
};

TDecoded Decode(const QByteArray& bytes, const QString& fileType) {
    TDecoded result;
    if (bytes.isEmpty())
        return result;
    // An SVG that does not validate yields no picture at all, since it is not decoded as raster
    // either.
    if (fileType == u"svg") {
        if (QSvgRenderer(bytes).isValid())
            result.Svg = bytes;
    } else if (fileType == u"emf") {
        result.Svg = EmfToSvg(bytes);
    } else {
        // Every type other than svg and emf goes to the raster decoder, with the leading bytes
        // able to override the type.
        result.Image = DecodeRaster(bytes, fileType);
    }
    return result;
}
} // namespace

TLabelPic::TLabelPic(TLabelPrint* owner) : TLabelPicture(owner) {}

std::unique_ptr<TLabelItem> TLabelPic::Copy() const {
    std::unique_ptr<TLabelPic> copy(new TLabelPic(*this));
    copy->AfterCopy();
    copy->UpdatePicBits();
    return copy;
}

void TLabelPic::SetImageData(const QByteArray& bytes, const QString& fileType) {
    // The bytes and type are stored even when they do not decode, so the data is kept and saved
    // again unchanged.
    FImageData = bytes;
    FFileType = fileType;
    const TDecoded decoded = Decode(bytes, fileType);
    img = decoded.Image;
    // An SVG document is kept as it is, even one the renderer rejects.
    fsvg = IsSvg() ? bytes : decoded.Svg;
    ContentChanged();
}

bool TLabelPic::HasPicture() const {
    return !img.isNull() || !fsvg.isEmpty();
}

bool TLabelPic::LoadImageFromFile(const QString& sFileName) {
    const std::optional<QByteArray> read = TFileBytes::Read(sFileName, TFileLimits::PictureFileBytes);
    // Both failures return false before any member is touched, so the previous picture stays.
    if (!read)
        return false;
    const QByteArray& bytes = *read;
    // The suffix is lowercased, so "Logo.PNG" gives "png".
    const QString fileType = QFileInfo(sFileName).suffix().toLower();
    const TDecoded decoded = Decode(bytes, fileType);
    if (!decoded.IsValid())
        return false;
    FImageData = bytes;
    FFileType = fileType;
    img = decoded.Image;
    fsvg = decoded.Svg;
    ContentChanged();
    return true;
}

void TLabelPic::LoadPathFile(const QString& path) {
    // The result is dropped; a file that does not load leaves the item unchanged.
    LoadImageFromFile(path);
}

QSizeF TLabelPic::PictureSize() const {
    // A raster image reports its size in pixels, an SVG its default size from the renderer.
    if (!img.isNull())
        return QSizeF(img.size());
    if (!fsvg.isEmpty()) {
        const QSvgRenderer renderer(fsvg);
        if (renderer.isValid())
            return QSizeF(renderer.defaultSize());
    }
    return QSizeF();
}

TLabelPicture::TProportions TLabelPic::Proportions() const {
    // This is the unturned size, and the flag tells whether the angle lies the picture on its
    // side.
    return TProportions{PictureSize(), FAngle % 2 != 0};
}

void TLabelPic::PaintUnturned(QPainter& painter, const QSize& size) const {
    const QRect whole(QPoint(0, 0), size);
    // SVG is checked first, so vector data wins if both happen to be set.
    if (!fsvg.isEmpty()) {
        QSvgRenderer renderer(fsvg);
        if (renderer.isValid())
            renderer.render(&painter, QRectF(whole));
    } else if (!img.isNull()) {
        painter.drawImage(whole, img);
    }
}

void TLabelPic::SaveContent(TXmlNode* node) const {
    node->WriteString(u"FileType", FFileType);
    TXmlNode* image = node->NodeFindOrCreate(u"Image");
    if (IsSvg())
        image->SetText(QString::fromUtf8(FImageData));
    else if (!FImageData.isEmpty())
        image->SetBinaryText(TBinaryText::EncodeBase64Lines(TBinaryText::Deflate(FImageData)));
    else
        image->SetText(QString());
}

void TLabelPic::LoadContent(const TXmlNode* node) {
    const QString fileType = node->ReadString(u"FileType");
    const QString image = node->ReadString(u"Image");
    if (fileType == u"svg")
        SetImageData(image.toUtf8(), fileType);
    else
        SetImageData(TBinaryText::Inflate(TBinaryText::DecodeBase64(image), TFileLimits::PictureFileBytes)
                         .value_or(QByteArray()),
                     fileType);
}
