/*
 * Test doubles and helpers for the print tests. TFakePrinter implements the printer port in
 * memory. BeginDoc opens the first sheet, each NewPage finishes the current sheet and opens a
 * blank one, EndDoc copies the finished images into Pages, and Abort drops them; a canvas exists
 * only between BeginDoc and EndDoc or Abort. TProbeItem is a label item that records a hit each
 * time one of its print methods runs, with the label's run counters and the fake printer's current
 * sheet. The TPrintTest functions build sheets, data tables and serial numbers, map label
 * millimetres to sheet pixels, and read symbols and dark pixels back from images.
 */
#include "PrintTestSupport.h"

#include "content/LabelSN.h"
#include "items/Canvas.h"
#include "items/ItemDrawing.h"

#include "symbols/SymbolTestSupport.h"

#include <QPainter>

// --- TFakePrinter ----------------------------------------------------------

TFakePrinter::TFakePrinter(double dpi, QString name) : FName(std::move(name)), FDpi(dpi) {}

// The canvas is built over the painter, so it is released first. The painter is then ended while
// its image in FComposed still exists.
TFakePrinter::~TFakePrinter() {
    FCanvas.reset();
    if (FPainter)
        FPainter->end();
}

void TFakePrinter::StartPage() {
    // The page is as the paper was declared: length wide when landscape.
    const bool landscape = Paper.orientation == 2;
    // Tenths of a millimetre become pixels through 254 tenths per inch: a 600-tenth side at 100
    // dpi is 236.2 and rounds to 236. A side never drops below 1 pixel.
    const double w = (landscape ? Paper.lengthTenthMm : Paper.widthTenthMm) / 254.0 * FDpi;
    const double h = (landscape ? Paper.widthTenthMm : Paper.lengthTenthMm) / 254.0 * FDpi;
    auto page = std::make_unique<QImage>(std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))),
                                         QImage::Format_RGB32);
    page->fill(Qt::white);
    // The image is held through unique_ptr, so the painter's target keeps its address when
    // FComposed grows on later sheets.
    FPainter = std::make_unique<QPainter>(page.get());
    FComposed.push_back(std::move(page));
    FCanvas = std::make_unique<TCanvas>(*FPainter, TCanvas::TSurface::PrinterPage, FDpi, FDpi);
}

// With no sheet open, both resets do nothing and end is skipped. So EndDoc after Abort only leaves
// Pages empty.
void TFakePrinter::FinishPage() {
    FCanvas.reset();
    if (FPainter)
        FPainter->end();
    FPainter.reset();
}

void TFakePrinter::BeginDoc() {
    ++BeginDocs;
    FAborted = false;
    FComposed.clear();
    StartPage();
}

void TFakePrinter::NewPage() {
    ++NewPages;
    FinishPage();
    StartPage();
}

void TFakePrinter::EndDoc() {
    ++EndDocs;
    FinishPage();
    // Pages holds only this document's sheets; a document that is aborted never reaches this
    // point, so the previous one stays.
    Pages.clear();
    for (const auto& page : FComposed)
        Pages.push_back(*page);
    FComposed.clear();
}

void TFakePrinter::Abort() {
    ++Aborts;
    FinishPage();
    FComposed.clear();
    FAborted = true;
}

// Precondition: a sheet is open, between BeginDoc and EndDoc or Abort; outside that FCanvas is
// empty.
TCanvas& TFakePrinter::Canvas() {
    return *FCanvas;
}

// --- TProbeItem ------------------------------------------------------------

TProbeItem::TProbeItem(TLabelPrint* owner, const QString& text, TFakePrinter* printer)
    : TLabelItem(owner), FPrinter(printer) {
    SetBox(1_mm, 1_mm, 2_mm, 2_mm);
    SetText(text);
}

void TProbeItem::Note(Fixed4 xOff, Fixed4 yOff, int angle) {
    const TLabelPrint& label = *Owner();
    // Sheet is -1 when the probe was given no printer or the printer is between documents.
    Hits.push_back({TextValue(), xOff, yOff, label.gDataIdx, label.gRepeatIdx, label.gPageIdx, label.gDataCnt,
                    label.gPageCnt, angle, FPrinter ? FPrinter->CurrentPage() : -1});
}

void TProbeItem::PrintSelf(TCanvas& canvas, Fixed4 xOff, Fixed4 yOff, double dx, double dy) {
    Note(xOff, yOff, 0);
    canvas.FillRect(TItemDrawing::Box(*this, xOff, yOff, dx, dy), Qt::black);
}
// The rotated variants draw nothing and only record, with angle codes 1, 2 and 3 for 90, 180 and
// 270.
void TProbeItem::PrintSelf90(TCanvas&, Fixed4 xOff, Fixed4 yOff, double, double) {
    Note(xOff, yOff, 1);
}
void TProbeItem::PrintSelf180(TCanvas&, Fixed4 xOff, Fixed4 yOff, double, double) {
    Note(xOff, yOff, 2);
}
void TProbeItem::PrintSelf270(TCanvas&, Fixed4 xOff, Fixed4 yOff, double, double) {
    Note(xOff, yOff, 3);
}

std::unique_ptr<TLabelItem> TProbeItem::Copy() const {
    // The defaulted copy constructor also copies the recorded Hits and the printer pointer.
    return std::unique_ptr<TLabelItem>(new TProbeItem(*this));
}

// --- Helpers -----------------------------------------------------------------

namespace TPrintTest {
std::unique_ptr<TLabelPrint> MakeSheet(int width, int height, int rows, int columns, int gap) {
    auto label = std::make_unique<TLabelPrint>();
    label->FWidth = Fixed4::FromWholeMM(width);
    label->FHeight = Fixed4::FromWholeMM(height);
    label->FRowCount = rows;
    label->FColumnCount = columns;
    label->FColumnMargin = label->FRowMargin = Fixed4::FromWholeMM(gap);
    label->FLeft = label->FTop = Fixed4();
    // Labels side by side plus the gaps between them: 50 mm labels in 3 columns with 2 mm gaps
    // give 154 mm. The int64_t widening comes before the multiplication, and max keeps zero
    // columns from taking off a gap.
    label->FPaperWidth =
        Fixed4::FromWholeMM(int64_t(width) * columns + int64_t(gap) * std::max(columns - 1, 0));
    label->FPaperHeight = Fixed4::FromWholeMM(int64_t(height) * rows + int64_t(gap) * std::max(rows - 1, 0));
    return label;
}

void PlaceItem(TLabelItem& item, Fixed4 left, Fixed4 top, Fixed4 width, Fixed4 height) {
    item.SetLeft(left);
    item.SetTop(top);
    item.SetRight(left + width);
    item.SetBottom(top + height);
}

void FillTable(TLabelPrint& label, const QStringList& field1) {
    label.DataTable.Clear();
    for (const QString& value : field1) {
        const int row = label.DataTable.AppendRecord();
        // Ids are the record index plus one. Below, record number 1 selects the first record, or 0
        // when the table is empty.
        label.DataTable.SetInt(row, TLabelDataTable::ColId, row + 1);
        label.DataTable.SetText(row, TLabelDataTable::ColField1, value);
    }
    label.DataTable.SetRecNo(label.DataTable.RecordCount() > 0 ? 1 : 0);
}

void AddSerial(TLabelPrint& label, const QString& cur, int len, const QString& last) {
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN"));
    sn->SNLen = len;
    sn->ValueFirst = QStringLiteral("1");
    sn->ValueLast = last;
    sn->ValueCur = cur;
    label.AddSN(std::move(sn));
}

QRect OnSheet(const TLabelPrint& label, double dpi, Fixed4 xOff, Fixed4 yOff, Fixed4 l, Fixed4 t, Fixed4 r,
              Fixed4 b) {
    // d is pixels per millimetre, about 11.81 at 300 dpi.
    const double d = dpi / 25.4;
    const TSheetRotation sheet = TItemDrawing::Sheet(&label, label.FRotateAngle, d, d);
    return sheet.MapRect(TDevice::Coord(xOff, l, d), TDevice::Coord(yOff, t, d), TDevice::Coord(xOff, r, d),
                         TDevice::Coord(yOff, b, d));
}

std::vector<TSymbol> DecodeAll(const QImage& source) {
    std::vector<TSymbol> found;
    for (const ZXing::Result& result : TSymbolTest::ReadFramed(source, true)) {
        const ZXing::ByteArray& bytes = result.bytes();
        const auto position = result.position();
        QRect place;
        for (int i = 0; i < 4; ++i)
            place |= QRect(position[i].x, position[i].y, 1, 1);
        found.push_back(
            {QString::fromStdString(ZXing::ToString(result.format())),
             QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
             QString::fromStdString(result.symbologyIdentifier()), place});
    }
    return found;
}

std::optional<TSymbol> Decode(const QImage& image) {
    std::vector<TSymbol> all = DecodeAll(image);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

int DarkPixels(const QImage& source, const QRect& rect) {
    const QImage image = source.convertToFormat(QImage::Format_Grayscale8);
    // The rectangle is clipped to the image; an empty intersection skips the loop and returns 0.
    const QRect area = rect & image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            count += line[x] < 128;
    }
    return count;
}
} // namespace TPrintTest

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}
