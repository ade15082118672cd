#pragma once

#include "model/LabelItem.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// A raster picture or an SVG drawing stretched into the box, turned in
// quarter turns, optionally black and white, optionally shown on the canvas
// only, and optionally swapped per record through a path parameter. The
// label file carries the picture itself.
//
// Painting only stretches a cached bitmap: bits for the design canvas at the
// label's density, bitsP for the printer. Both are rebuilt when the picture,
// the box, the angle, the black flag or the density changes.
class TLabelPic : public TLabelItem {
public:
    explicit TLabelPic(TLabelPrint* owner);

    QString KindName() const override { return QStringLiteral("TLabelPic"); }
    QString NamePrefix() const override { return QStringLiteral("Picture"); }
    std::unique_ptr<TLabelItem> Copy() const override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    void PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf90(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf180(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf270(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void StopSizing() override;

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
    // Builds a bitmap of the picture for the box at density pixels per mm,
    // turned by theAngle. sheetAngle is the rotation of the sheet it prints on:
    // the bitmap's size then follows the box as the sheet turns it, so that
    // stretching it onto the page does not resample it.
    void GenBits(int theAngle, QImage& theBits, double density, int sheetAngle = 0) const;
    // Turn right (clockwise) and turn left (counter-clockwise): the angle
    // changes by a quarter, the box swaps its width and height about its
    // top-left corner and the screen bitmap is rebuilt.
    void Rotate();
    void Rotate2();
    // The width follows the height, or the height the width, by the
    // picture's proportions (as turned by the angle).
    void SyncWidth();
    void SyncHeight();
    void SetPathPara(const QString& Value);

    // Rebuilds the screen bitmap at the label's density and the picture's angle.
    void UpdatePicBits() override;
    // Rebuilds the print bitmap for a printer of density pixels per mm and a
    // sheet turned by sheetAngle: angle (FAngle + sheetAngle) mod 4.
    void UpdatePicBitsP(double density, int sheetAngle) override;

    // The picture's own size: pixels for raster pictures, the declared size
    // for drawings; empty when there is no picture.
    QSizeF PictureSize() const;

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
    // The decoded raster picture; null for drawings and for data that did not decode.
    QImage img;
    // The drawing as SVG text: the SVG document itself, or a metafile converted.
    QByteArray fsvg;
    // The screen and print bitmaps.
    QImage bits;
    QImage bitsP;

protected:
    TLabelPic(const TLabelPic&) = default;

private:
    // What a bitmap was built from; a change of any part rebuilds it.
    struct TBitsKey {
        int Version = -1;
        Fixed4 Width, Height;
        int Angle = 0;
        int SheetAngle = 0;
        double Density = 0;
        bool Black = false;
        bool operator==(const TBitsKey&) const = default;
    };
    TBitsKey KeyFor(int theAngle, double density, int sheetAngle) const;
    double ScreenDensity() const;
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int angle);

    // Counts picture changes so that cached bitmaps know when they are stale.
    int FVersion = 0;
    TBitsKey FBitsKey, FBitsPKey;
};
