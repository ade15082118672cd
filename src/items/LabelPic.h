#pragma once

#include "items/LabelPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// A raster picture or an SVG drawing stretched into the box, with the
// turning, black-and-white, screen-only and per-record options all pictures
// share. The label file carries the picture itself.
class TLabelPic : public TLabelPicture {
public:
    explicit TLabelPic(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelPic"); }
    QString NamePrefix() const override { return QStringLiteral("Picture"); }
    std::unique_ptr<TLabelItem> Copy() const override;

    // Takes the bytes of a picture file and its lower-case extension ("svg"
    // for an SVG document) and decodes raster pictures into img; img stays
    // empty when they do not decode.
    void SetImageData(const QByteArray& bytes, const QString& fileType);
    bool IsSvg() const { return FFileType == u"svg"; }
    // Whether there is a picture to draw.
    bool HasPicture() const;

    // Loads a picture file; the lower-case extension becomes the file type.
    // A file that cannot be read or decoded leaves the previous picture.
    // False in that case.
    bool LoadImageFromFile(const QString& sFileName);

    // The picture's own size: pixels for raster pictures, the declared size
    // for drawings; empty when there is no picture.
    QSizeF PictureSize() const;

    QString FFileType;
    // The picture file as its own format stores it (the SVG text for "svg").
    QByteArray FImageData;
    // The decoded raster picture; null for drawings and for data that did not decode.
    QImage img;
    // The drawing as SVG text: the SVG document itself, or a metafile converted.
    QByteArray fsvg;

protected:
    TLabelPic(const TLabelPic&) = default;

    void LoadPathFile(const QString& path) override;
    // The picture unturned; a picture turned a quarter lies across the box.
    TProportions Proportions() const override;
    void PaintUnturned(QPainter& painter, const QSize& size) const override;
    // Only a turned picture lets the surface show through its white.
    bool WhiteTransparent(int angle) const override { return angle != 0; }
    // FileType, then the picture as Image: SVG as text, anything else
    // compressed and in base64 lines.
    void SaveContent(TXmlNode* node) const override;
    void LoadContent(const TXmlNode* node) override;
};
