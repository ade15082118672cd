#pragma once

#include "model/LabelItem.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;

// What pictures and PDF pages have in common: content stretched into the box,
// turned in quarter turns, optionally black and white, optionally shown on
// the canvas only, and optionally swapped per record through a path
// parameter.
//
// Painting only stretches a cached bitmap: bits for the design canvas at the
// label's density, bitsP for the printer. Both are rebuilt when the content,
// the box, the angle, the black flag or the density changes.
//
// A kind supplies its content through the hooks below: how a file is loaded,
// how the content is painted unturned, its proportions, and how it is kept in
// the label file.
class TLabelPicture : public TLabelItem {
public:
    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    void StopSizing() override;
    void SetProperty(TItemProperty property, const TPropertyValue& value) override;
    // Writes IsJustShow, PathPara and PathParaValue, the kind's content, then
    // Angle and IsBlack.
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    // Builds a bitmap of the content for the box at density pixels per mm,
    // turned by theAngle. sheetAngle is the rotation of the sheet it prints on:
    // the bitmap's size then follows the box as the sheet turns it, so that
    // stretching it onto the page does not resample it.
    void GenBits(int theAngle, QImage& theBits, double density, int sheetAngle = 0) const;
    // Turn right (clockwise) and turn left (counter-clockwise): the angle
    // changes by a quarter, the box swaps its width and height about its
    // top-left corner and the screen bitmap is rebuilt.
    void Rotate();
    void Rotate2();
    // The width follows the height, or the height the width, by the content's
    // proportions as it lies in the box.
    void SyncWidth();
    void SyncHeight();
    void SetPathPara(const QString& Value);

    // Rebuilds the screen bitmap at the label's density and the item's angle.
    void UpdatePicBits() override;
    // Rebuilds the print bitmap for a printer of density pixels per mm and a
    // sheet turned by sheetAngle: angle (FAngle + sheetAngle) mod 4.
    void UpdatePicBitsP(double density, int sheetAngle) override;

    // Why the content cannot be shown (data that does not open); empty when
    // it can. A print refuses an item that would print blank for it.
    QString ContentError() const { return ShownError(); }

    // Shown on the design canvas only; never printed or previewed.
    bool FIsJustShow = false;
    // The parameter whose value is the path of the file; empty for fixed content.
    QString FPathPara;
    // The path last loaded through FPathPara.
    QString FPathParaValue;
    // Quarter turns counter-clockwise.
    int32_t FAngle = 0;
    bool FIsBlack = false;
    // The screen and print bitmaps.
    QImage bits;
    QImage bitsP;

protected:
    explicit TLabelPicture(TLabelPrint* owner);
    TLabelPicture(const TLabelPicture&) = default;

    // The size whose proportions SyncWidth and SyncHeight keep, in any unit;
    // empty when there is nothing to measure. Across: the size lies across
    // the box, its width along the box's height.
    struct TProportions {
        QSizeF Size;
        bool Across = false;
    };

    // Loads the file a path parameter names. May throw; the drawing then
    // shows the error in the box.
    virtual void LoadPathFile(const QString& path) = 0;
    virtual TProportions Proportions() const = 0;
    // Paints the content unturned over the whole of a white bitmap of size.
    virtual void PaintUnturned(QPainter& painter, const QSize& size) const = 0;
    // Whether white lets the surface show through in a bitmap turned by angle (0..3).
    virtual bool WhiteTransparent(int angle) const = 0;
    // An error to show over the content on the design canvas; empty for none.
    virtual QString ShownError() const { return QString(); }
    // The content's own part of the label file, between PathParaValue and Angle.
    virtual void SaveContent(TXmlNode* node) const = 0;
    virtual void LoadContent(const TXmlNode* node) = 0;

    // Marks the cached bitmaps stale after the content changed.
    void ContentChanged() { ++FVersion; }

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
    // Turns counter-clockwise by quarters and swaps the box about its top-left corner.
    void TurnBy(int quarters);
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int angle) override;

    // Counts content changes so that cached bitmaps know when they are stale.
    int FVersion = 0;
    TBitsKey FBitsKey, FBitsPKey;
};
