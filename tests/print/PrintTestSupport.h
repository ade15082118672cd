#pragma once

#include "model/LabelItem.h"
#include "model/LabelPrint.h"
#include "platform/Fixed4.h"
#include "print/PrinterPort.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

class QPainter;

// A printer in memory: every sheet of a document becomes an image at a chosen
// density, and the calls of the job are counted. Sheets of an aborted
// document are dropped, as a real spooler drops them.
class TFakePrinter : public TPrinterPort {
public:
    explicit TFakePrinter(double dpi = 100, QString name = QStringLiteral("Fake"));
    ~TFakePrinter() override;

    QString Name() const override { return FName; }
    void SetPaper(const TPaperSpec& paper) override { Paper = paper; }
    void SetTitle(const QString& title) override { Title = title; }
    void SetCopies(int copies) override { FCopies = copies; }
    int Copies() const override { return FCopies; }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Aborted() const override { return FAborted; }
    bool Printing() const override { return FPainter != nullptr; }

    TCanvas& Canvas() override;
    double DpiX() const override { return FDpi; }
    double DpiY() const override { return FDpi; }

    // The sheet being composed, from 0; -1 outside a document.
    int CurrentPage() const { return Printing() ? int(FComposed.size()) - 1 : -1; }

    TPaperSpec Paper;
    QString Title;
    int BeginDocs = 0, NewPages = 0, EndDocs = 0, Aborts = 0;
    // The sheets of the last document that was ended, not aborted.
    std::vector<QImage> Pages;

private:
    void StartPage();
    void FinishPage();

    QString FName;
    double FDpi;
    int FCopies = 1;
    bool FAborted = false;
    std::vector<std::unique_ptr<QImage>> FComposed;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TCanvas> FCanvas;
};

// An item that draws a small black square and notes, every time it is
// printed, what it printed and where: its evaluated text, the label's place
// on the sheet, the run counters and the printer's sheet.
class TProbeItem : public TLabelItem {
public:
    struct THit {
        QString Text;
        Fixed4 xOff, yOff;
        int DataIdx, RepeatIdx, PageIdx, DataCnt, PageCnt;
        int Angle;
        int Sheet;
    };

    TProbeItem(TLabelPrint* owner, const QString& text, TFakePrinter* printer = nullptr);

    QString KindName() const override { return QStringLiteral("TProbeItem"); }
    QString NamePrefix() const override { return QStringLiteral("Probe"); }
    void PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf90(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf180(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    void PrintSelf270(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;

    std::vector<THit> Hits;

protected:
    TProbeItem(const TProbeItem&) = default;

private:
    void Note(Fixed4 xOff, Fixed4 yOff, int angle);
    TFakePrinter* FPrinter;
};

namespace TPrintTest {
// A label of width x height millimetres on a sheet of rows x columns labels
// with gaps of gap millimetres and no margins.
std::unique_ptr<TLabelPrint> MakeSheet(int width, int height, int rows, int columns, int gap = 0);
// Gives the item the box at (left, top) of width x height.
void PlaceItem(TLabelItem& item, Fixed4 left, Fixed4 top, Fixed4 width, Fixed4 height);
// Fills the data table with one record per value, the value in field1.
void FillTable(TLabelPrint& label, const QStringList& field1);
// Adds a decimal serial number "SN" with the current value cur and SNLen len.
void AddSerial(TLabelPrint& label, const QString& cur, int len = 5,
               const QString& last = QStringLiteral("99999"));
// Where a label-millimetre rectangle of the label at (xOff, yOff) lands on a
// sheet printed at dpi with the label's rotation.
QRect OnSheet(const TLabelPrint& label, double dpi, Fixed4 xOff, Fixed4 yOff, Fixed4 l, Fixed4 t, Fixed4 r,
              Fixed4 b);

struct TSymbol {
    QString Format; // zxing-cpp's name: "QRCode", "Code128", "EAN-13", ...
    QString Text;
    QString SymbologyId; // "]C1" for GS1-128, ...
    // Where the decoder found it, in the image's pixels.
    QRect Place;
};
// Every symbol zxing-cpp finds in the image (a quiet zone is added around it).
std::vector<TSymbol> DecodeAll(const QImage& image);
// The first symbol found; nothing when there is none.
std::optional<TSymbol> Decode(const QImage& image);
// Dark pixels (grey level below 128) inside rect.
int DarkPixels(const QImage& image, const QRect& rect);
} // namespace TPrintTest

// Readable texts in test failures.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& texts, std::ostream* os);
