#pragma once

#include "model/LabelItem.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <memory>

class TPdfPage;

// The first page of a PDF file rendered into the box, with the turning,
// black-and-white, screen-only and per-record options of pictures. The item
// keeps the whole PDF file, so a label does not depend on where it came from.
//
// As with pictures, painting only stretches a cached bitmap (bits for the
// design canvas, bitsP for the printer), rebuilt when something it shows changes.
class TLabelPdf : public TLabelItem {
public:
    explicit TLabelPdf(TLabelPrint* owner);
    ~TLabelPdf() override;

    QString KindName() const override { return QStringLiteral("TLabelPdf"); }
    // PDF items are named by number alone.
    QString NamePrefix() const override { return QString(); }
    std::unique_ptr<TLabelItem> Copy() const override;
    void Save2Node(TXmlNode* node) const override;
    void Load4Node(const TXmlNode* node) override;

    void DrawSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double zoom, bool isDrawSelected) override;
    void PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf90(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf180(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf270(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void StopSizing() override;

    // Takes a PDF file: its bytes become bts and the document is opened at
    // page 1. Throws EKelvoraError when the file cannot be read or is no
    // readable PDF; the item then keeps its previous document.
    void LoadImageFromFile(const QString& sFileName);
    void LoadFromBytes(const QByteArray& bytes);
    // Whether bts holds a document that is open.
    bool IsOpen() const;
    // The size of page 1 in points; empty without a document.
    QSizeF PageSize() const;

    // Builds a bitmap of page 1 for the box at density pixels per mm, turned
    // by theAngle, its size following the box as a sheet turned by sheetAngle
    // turns it.
    void GenBits(int theAngle, QImage& theBits, double density, int sheetAngle = 0) const;
    // Turn right and turn left: a quarter turn, the box swapped about its
    // top-left corner, the screen bitmap rebuilt.
    void Rotate();
    void Rotate2();
    // The width follows the height, or the height the width, by the page's proportions.
    void SyncWidth();
    void SyncHeight();
    void SetPathPara(const QString& Value);
    // The item takes the page's size and the top-left corner of the label,
    // and the sheet and the label take the item's size.
    void ButtonFull();
    // The item takes the page's size.
    void ButtonResetSize();

    // Rebuilds the screen bitmap at the label's density and the item's angle.
    void UpdatePicBits() override;
    // Rebuilds the print bitmap for a printer of density pixels per mm and a
    // sheet turned by sheetAngle: angle (FAngle + sheetAngle) mod 4.
    void UpdatePicBitsP(double density, int sheetAngle) override;

    // Shown on the design canvas only; never printed or previewed.
    bool FIsJustShow = false;
    // The parameter whose value is the path of the PDF file; empty for a fixed page.
    QString FPathPara;
    // The path last loaded through FPathPara.
    QString FPathParaValue;
    // Quarter turns counter-clockwise.
    int32_t FAngle = 0;
    bool FIsBlack = false;
    // The whole PDF file.
    QByteArray bts;
    // The screen and print bitmaps.
    QImage bits;
    QImage bitsP;

protected:
    TLabelPdf(const TLabelPdf&) = default;

private:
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
    // The page's size in millimetres as it lies in the box (turned with the item).
    QSizeF TurnedPageSizeMM() const;
    void Print_com(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy, int angle);

    // The open document; shared by copies until they reopen their own.
    std::shared_ptr<TPdfPage> Pdf;
    // Counts document changes so that cached bitmaps know when they are stale.
    int FVersion = 0;
    TBitsKey FBitsKey, FBitsPKey;
};
