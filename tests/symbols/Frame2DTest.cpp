// The 2D frame on hand-made matrices: module geometry at every quarter turn
// and scale, bounds and quiet zone, the view's type switch and error text.
#include "symbols/Barcode2DBase.h"
#include "symbols/Barcode2DView.h"

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// A symbol whose matrix comes from the test instead of an encoder.
class TFixedSymbol : public TBarcode2DBase {
public:
    // Text is turned off so the drawing holds only modules, each pixelWidth by pixelHeight at
    // scale 1.
    TFixedSymbol(const TModuleMatrix& matrix, int pixelWidth, int pixelHeight) {
        SetMatrix(matrix);
        FPixelWidth = pixelWidth;
        FPixelHeight = pixelHeight;
        FShowText = false;
    }
};

// Non-square and irregular, so a swapped axis or a mirrored turn shows.
TModuleMatrix Pattern(int width, int height) {
    // The fixed seed gives the same pattern on every call, so tests that build Pattern(7, 5) twice
    // get equal matrices.
    std::mt19937 random(17);
    TModuleMatrix matrix(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            matrix.Set(x, y, random() % 2 == 0);
    return matrix;
}

TModuleMatrix OnlyFirstModule(int side) {
    TModuleMatrix matrix(side, side);
    matrix.Set(0, 0, true);
    return matrix;
}

// Loose thresholds accept pixels that antialiasing or scaling has softened.
bool IsBlack(QRgb pixel) {
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}
bool IsRed(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Counts what reaches the device: module rectangles or one stretched bitmap.
class TCountingEngine : public QPaintEngine {
public:
    // Declaring every feature lets QPainter hand its calls straight to this engine instead of
    // emulating them through other calls.
    TCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++Images; }
    // Only the last image's target rectangle is kept, which is enough when a single bitmap is
    // drawn.
    void drawImage(const QRectF& target, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        ++Images;
        ImageTarget = target;
    }
    // Both overloads add their count, so integer and floating rectangles are counted alike.
    void drawRects(const QRect*, int count) override { Rects += count; }
    void drawRects(const QRectF*, int count) override { Rects += count; }
    Type type() const override { return QPaintEngine::User; }
    int Images = 0;
    int Rects = 0;
    QRectF ImageTarget;
};

// A 1000-pixel square at 96 dpi that draws nothing, so a painter can run on it and the engine's
// counts can be checked.
class TCountingDevice : public QPaintDevice {
public:
    // The engine is a mutable member because paintEngine is const.
    QPaintEngine* paintEngine() const override { return &Engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    mutable TCountingEngine Engine;
};

struct TTurnCase {
    int Rotation;
    double Scale;
};

class Frame2DTurns : public ::testing::TestWithParam<TTurnCase> {};

// Every pixel of the drawing, against where the module of each turn belongs:
// at 90 degrees the first column lies along the bottom, at 270 along the top.
TEST_P(Frame2DTurns, EveryModuleLandsInItsCell) {
    const auto [rotation, scale] = GetParam();
    // Cells are 4 × 8 pixels, so a transposed or mirrored drawing cannot match by accident.
    const int columns = 7, rows = 5, pw = 4, ph = 8;
    TFixedSymbol symbol(Pattern(columns, rows), pw, ph);
    symbol.SetRotation(rotation);
    const int X = 10, Y = 6;
    // At scale 0.5 the symbol measures 14 × 20 pixels, and at scale 2 it measures 56 × 80.
    const int W = int(columns * pw * scale), H = int(rows * ph * scale);
    const bool turned = rotation == 90 || rotation == 270;
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    {
        QPainter painter(&image);
        symbol.Draw2DBarcode(painter, X, Y, scale, scale);
    }
    // A quarter turn swaps the spans; W and H stay the unturned sizes used below.
    const int spanX = turned ? H : W, spanY = turned ? W : H;
    const double cw = pw * scale, ch = ph * scale;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int u = x - X, v = y - Y;
            // Nothing may be drawn outside the symbol's span, not even background.
            if (u < 0 || v < 0 || u >= spanX || v >= spanY) {
                ASSERT_EQ(pixel, qRgb(128, 128, 128)) << "outside at " << x << "," << y;
                continue;
            }
            int r = 0, c = 0;
            switch (rotation) {
            case 90:
                // At 90 degrees the bottom row of pixels holds column 0. At scale 1, v = 27 gives
                // c = (28 - 1 - 27) / 4 = 0.
                r = int(u / ch), c = int((W - 1 - v) / cw);
                break;
            case 180:
                r = int((H - 1 - v) / ch), c = int((W - 1 - u) / cw);
                break;
            case 270:
                // At 270 degrees the left edge holds the last row, and column 0 runs along the
                // top.
                r = int((H - 1 - u) / ch), c = int(v / cw);
                break;
            default:
                r = int(v / ch), c = int(u / cw);
                break;
            }
            ASSERT_EQ(IsBlack(pixel), symbol.IsDark(r, c))
                << "pixel " << x << "," << y << " module " << r << "," << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frame2D, Frame2DTurns,
                         ::testing::Values(TTurnCase{0, 1}, TTurnCase{90, 1}, TTurnCase{180, 1},
                                           TTurnCase{270, 1}, TTurnCase{0, 2}, TTurnCase{90, 2},
                                           TTurnCase{0, 0.5}, TTurnCase{90, 0.5}, TTurnCase{180, 0.5},
                                           TTurnCase{270, 0.5}));

TEST(Frame2DDraw, SmallScalesStretchOneBitmapLargeOnesDrawModules) {
    TFixedSymbol symbol(Pattern(7, 5), 4, 4);
    // The quiet zone is scaled too, so at 0.5 its 8 units shift the bitmap by 4 pixels.
    symbol.FQuietZone = 8;
    struct {
        double Scale;
        int Rotation;
        int Images, Rects;
        QRectF Target;
    } const cases[] = {
        {0.5, 0, 1, 0, QRectF(3 + 4, 2 + 4, 14, 10)},
        {0.5, 90, 1, 0, QRectF(3 + 4, 2 + 4, 10, 14)},
        {1, 0, 0, 35, {}},
        {2, 270, 0, 35, {}},
    };
    for (const auto& c : cases) {
        symbol.SetRotation(c.Rotation);
        TCountingDevice device;
        {
            QPainter painter(&device);
            symbol.Draw2DBarcode(painter, 3, 2, c.Scale, c.Scale);
        }
        EXPECT_EQ(device.Engine.Images, c.Images) << c.Scale;
        EXPECT_EQ(device.Engine.Rects, c.Rects) << c.Scale;
        if (c.Images > 0) {
            EXPECT_EQ(device.Engine.ImageTarget, c.Target) << c.Scale << " at " << c.Rotation;
        }
    }
}

TEST(Frame2DView, BoundsAndQuietZone) {
    TBarcode2DView view;
    view.SetBarType(bcCodeQR);
    view.SetShowText(false);
    view.GetBarCode()->SetMatrix(OnlyFirstModule(21));
    // 84 is 21 modules of 4 pixels.
    EXPECT_EQ(view.GetRealBounds(), QRectF(0, 0, 84, 84));

    view.SetQuietZone(8);
    // An 8-pixel quiet zone on each side adds 16, giving 100.
    EXPECT_EQ(view.GetRealBounds(), QRectF(0, 0, 100, 100));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        view.Draw(painter, 1, 1, 0, 0);
    }
    // The single dark module covers pixels 8 to 11 after the quiet zone. Pixel 7 lies in the zone
    // and pixel 12 in the next module, which is light.
    EXPECT_TRUE(IsBlack(image.pixel(8, 8)));
    EXPECT_TRUE(IsBlack(image.pixel(11, 11)));
    EXPECT_FALSE(IsBlack(image.pixel(7, 7)));
    EXPECT_FALSE(IsBlack(image.pixel(12, 12)));

    // A non-square symbol swaps its bounds when turned a quarter.
    view.SetQuietZone(0);
    view.GetBarCode()->SetMatrix(Pattern(30, 10));
    // 100 snaps to 90, and the 120 × 40 symbol of 30 × 10 modules becomes 40 × 120.
    view.SetRotation(100);
    EXPECT_EQ(view.GetRealBounds(), QRectF(0, 0, 40, 120));
    EXPECT_EQ(view.GetRotation(), 90);
}

TEST(Frame2DView, RotationSnapsToQuarterTurns) {
    // 45 rounds up and 135 stays down; angles outside the circle wrap, so 400 acts as 40 and -10
    // as 350.
    const std::pair<int, int> cases[] = {{-10, 0},   {44, 0},    {45, 90},   {135, 90}, {136, 180},
                                         {224, 180}, {225, 270}, {315, 270}, {316, 0},  {400, 0}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TBarcode2DView::NormalizeRotation(in), out) << in;
}

TEST(Frame2DView, FooterAndZoomSizeTheView) {
    TBarcode2DView view;
    view.SetBarType(bcCodeDataMatrix);
    TBarcode2DBase& symbol = *view.GetBarCode();
    symbol.SetMatrix(OnlyFirstModule(21));
    const int footer = symbol.GetFooterHeight();
    EXPECT_GT(footer, 0);
    // 84 is 21 modules of 4 pixels; the footer adds only to the height.
    EXPECT_EQ(symbol.GetWidth(), 84);
    EXPECT_EQ(symbol.GetHeight(), 84 + footer);

    // A text that does not follow the zoom keeps its footer unzoomed.
    view.SetZoom(2);
    view.SetFontScaled(false);
    view.GetRealBounds();
    EXPECT_EQ(view.FWidth, 168);
    // The width doubles, and only the symbol part of the height does.
    EXPECT_EQ(view.FHeight, footer + 2 * 84);
    view.SetRotation(270);
    view.GetRealBounds();
    // A 270 turn swaps the two sizes, footer and all.
    EXPECT_EQ(view.FWidth, footer + 2 * 84);
    EXPECT_EQ(view.FHeight, 168);
    view.SetFontScaled(true);
    view.GetRealBounds();
    // With the font scaled, the footer is zoomed along with the symbol.
    EXPECT_EQ(view.FWidth, 2 * (84 + footer));
}

TEST(Frame2DView, SameTypeKeepsTheSymbolAnotherStartsAfresh) {
    TBarcode2DView view;
    // A fresh view starts as PDF417 with modules 2 × 8 pixels.
    EXPECT_EQ(view.GetBarType(), bcCodePDF417);
    EXPECT_EQ(view.GetBarCode()->FPixelWidth, 2);
    EXPECT_EQ(view.GetBarCode()->FPixelHeight, 8);

    view.SetBarType(bcCodeQR);
    view.SetText(QStringLiteral("HELLO"));
    TBarcode2DBase* const qr = view.GetBarCode();
    // Setting the same type again keeps the symbol object and its text.
    view.SetBarType(bcCodeQR);
    EXPECT_EQ(view.GetBarCode(), qr);
    EXPECT_EQ(view.GetText(), QStringLiteral("HELLO"));

    // A different type builds a new symbol with that type's default text and module size.
    view.SetBarType(bcCodeDataMatrix);
    EXPECT_EQ(view.GetBarType(), bcCodeDataMatrix);
    EXPECT_EQ(view.GetText(), QStringLiteral("12345678"));
    EXPECT_EQ(view.GetBarCode()->FPixelWidth, 4);
    EXPECT_EQ(view.GetBarCode()->FPixelHeight, 4);
    ASSERT_NE(view.GetProp(), nullptr);
    // The property object must belong to the symbol now in use, not the one it replaced.
    EXPECT_EQ(view.GetProp()->Whose(), view.GetBarCode());
}

TEST(Frame2DView, ErrorTextReplacesTheSymbolInRed) {
    TBarcode2DView view;
    view.SetBarType(bcCodeDataMatrix);
    view.SetShowText(false);
    view.GetBarCode()->SetMatrix(Pattern(40, 20));
    // Draws the view on white and counts near-black and near-red pixels.
    const auto draw = [&view] {
        QImage image(160, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.Draw(painter, 1, 1, 0, 0);
        painter.end();
        int black = 0, red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                black += IsBlack(image.pixel(x, y));
                red += IsRed(image.pixel(x, y));
            }
        return std::pair(black, red);
    };
    const auto [blackBefore, redBefore] = draw();
    EXPECT_GT(blackBefore, 0);
    EXPECT_EQ(redBefore, 0);
    view.SetErrorText(QStringLiteral("The text is too big."));
    const auto [blackAfter, redAfter] = draw();
    EXPECT_EQ(blackAfter, 0);
    // With an error text set, no module is drawn and the red text takes its place.
    EXPECT_GT(redAfter, 20);
}

TEST(Frame2DSymbol, AssignCopiesTheFrameSettings) {
    TFixedSymbol source(Pattern(7, 5), 3, 6);
    source.SetShowText(true);
    source.SetRotation(180);
    source.SetText(QStringLiteral("ABC"));
    source.SetZoom(1.5);
    source.SetFontScaled(false);
    source.SetFont(QFont(QStringLiteral("Courier"), 14));
    source.SetColor(Qt::yellow);
    source.SetColorBar(Qt::blue);
    source.SetErrorText(QStringLiteral("bad"));
    source.FQuietZone = 5;
    // The target starts with a different matrix and module size, so each equality below shows a
    // value that Assign copied.
    TFixedSymbol target(TModuleMatrix(1, 1), 1, 1);
    target.Assign(source);
    EXPECT_EQ(target.FShowText, true);
    EXPECT_EQ(target.FRotation, 180);
    EXPECT_EQ(target.FText, QStringLiteral("ABC"));
    EXPECT_EQ(target.FZoom, 1.5);
    EXPECT_EQ(target.FFontScaled, false);
    EXPECT_EQ(target.FFont, source.FFont);
    EXPECT_EQ(target.FColor, QColor(Qt::yellow));
    EXPECT_EQ(target.FColorBar, QColor(Qt::blue));
    EXPECT_EQ(target.FErrorText, QStringLiteral("bad"));
    EXPECT_EQ(target.FQuietZone, 5);
    EXPECT_EQ(target.FPixelWidth, 3);
    EXPECT_EQ(target.FPixelHeight, 6);
    EXPECT_EQ(target.FImage, source.FImage);
}

TEST(Frame2DSymbol, MetaFileHasACircleForEveryDarkModule) {
    TFixedSymbol symbol(Pattern(7, 5), 4, 4);
    int dark = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            dark += symbol.IsDark(r, c);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("symbol.svg"));
    ASSERT_TRUE(symbol.CreateMetaFile(name));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // 350 × 250 gives 50 units to each of the 7 columns and 5 rows.
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 350 250\"")) << svg.left(600).constData();
    EXPECT_EQ(svg.count("<circle"), dark);
    EXPECT_TRUE(svg.contains("#0000ff"));

    TFixedSymbol empty(TModuleMatrix(), 4, 4);
    // An empty matrix produces no file and a false result.
    EXPECT_FALSE(empty.CreateMetaFile(dir.filePath(QStringLiteral("empty.svg"))));
}

} // namespace
