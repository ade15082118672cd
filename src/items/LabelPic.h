#pragma once

#include "model/LabelItem.h"

#include <QByteArray>
#include <QImage>

// A raster picture or an SVG drawing stretched into the box, turned in
// quarter turns, optionally black and white, optionally shown on the canvas
// only, and optionally swapped per record through a path parameter. The
// label file carries the picture itself.
class TLabelPic : public TLabelItem {
public:
    explicit TLabelPic(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelPic"); }
    QString NamePrefix() const override { return QStringLiteral("Picture"); }
    std::unique_ptr<TLabelItem> Copy() const override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Takes the bytes of a picture file and its lower-case extension ("svg"
    // for an SVG document) and decodes raster pictures into img; img stays
    // empty when they do not decode.
    void SetImageData(const QByteArray& bytes, const QString& fileType);
    bool IsSvg() const { return FFileType == u"svg"; }

    // Shown on the design canvas only; never printed or previewed.
    bool FIsJustShow = false;
    // The parameter whose value is the path of the picture file; empty for a fixed picture.
    QString FPathPara;
    // The path last loaded through FPathPara.
    QString FPathParaValue;
    QString FFileType;
    // Quarter turns counter-clockwise.
    int32_t FAngle = 0;
    bool FIsBlack = false;
    // The picture file as its own format stores it (the SVG text for "svg").
    QByteArray FImageData;
    // The decoded raster picture; null for SVG and for data that did not decode.
    QImage img;

protected:
    TLabelPic(const TLabelPic&) = default;
};
