// What the built-in PDF printer writes, read from the file itself and from
// poppler's rendering without smoothing: every picture kept losslessly,
// black and white at one bit a pixel, pages of exactly the declared size.
#include "PdfPages.h"
#include "PrintTestSupport.h"
#include "items/Canvas.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelConvert.h"
#include "items/LabelPdf.h"
#include "items/LabelPic.h"
#include "items/LabelRect.h"
#include "items/LabelRender.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"
#include "symbols/BarcodeType.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace TPrintTest;

namespace {
constexpr int Dpi = 300;

// The dictionary of every image in a PDF file, as written.
std::vector<QByteArray> ImageDictionaries(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    std::vector<QByteArray> images;
    for (qsizetype at = data.indexOf("/Subtype /Image"); at >= 0;
         at = data.indexOf("/Subtype /Image", at + 1)) {
        const qsizetype begin = data.lastIndexOf("<<", at);
        const qsizetype end = data.indexOf("stream", at);
        images.push_back(data.mid(begin, end - begin));
    }
    return images;
}

// A page rendered the way a one-bit printer would: no smoothing of shapes,
// text or pictures.
QImage RenderSharp(const QString& fileName) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-aa"),
                  QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                  QStringLiteral("-singlefile"), fileName, prefix});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// The smallest rectangle holding every pixel darker than mid-grey.
QRect InkBox(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::set<int> GreyLevels(const QImage& grey) {
    std::set<int> levels;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            levels.insert(grey.constScanLine(y)[x]);
    return levels;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A grey ramp with a dark disc: black and white only once reduced.
QByteArray RampPng() {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, qRgb(x * 4, 90 + y, 255 - x * 2));
    QPainter painter(&image);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(20, 10, 24, 24));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A page with a black bar across its top half and grey below.
QByteArray BarPdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(40, 40), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(300);
        QPainter painter(&writer);
        painter.fillRect(0, 0, writer.width(), writer.height() / 4, Qt::black);
        painter.fillRect(0, writer.height() / 2, writer.width(), writer.height() / 8, QColor(200, 200, 200));
    }
    return bytes;
}

class LosslessPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterItemKinds(); }

    template <class T> T* Add(Fixed4 l, Fixed4 t, Fixed4 w, Fixed4 h) {
        auto item = std::make_unique<T>(Label.get());
        PlaceItem(*item, l, t, w, h);
        return static_cast<T*>(Label->AppendItem(std::move(item)));
    }

    QString Print() {
        const QString pdf = Dir.filePath(QStringLiteral("job.pdf"));
        TPrintJob job(*Label);
        job.UsePrinter(TPrinters::OpenPdf(pdf));
        job.Print(1, 1, true, 0, QDateTime::currentDateTime());
        return pdf;
    }

    QTemporaryDir Dir;
    std::unique_ptr<TLabelPrint> Label = MakeSheet(60, 40, 1, 1);
};

TEST_F(LosslessPdf, BlackAndWhitePicturesAndReverseBlocksPrintInTwoColoursAtOneBit) {
    // With a reverse block the label is composed into one picture; without,
    // each picture is drawn on its own, the turned one with its white clear.
    for (const bool block : {true, false}) {
        SCOPED_TRACE(block ? "reverse block" : "pictures alone");
        Label = MakeSheet(60, 40, 1, 1);
        auto* bar = Add<TLabelBar1D>(4_mm, 4_mm, 36_mm, 14_mm);
        bar->SetBarcodeType(bcCode128);
        bar->FShowText = false;
        bar->SetText(QStringLiteral("KELVORA-42"));
        if (block)
            Add<TLabelConvert>(2_mm, 2_mm, 40_mm, 18_mm);
        auto* pic = Add<TLabelPic>(44_mm, 4_mm, 12_mm, 16_mm);
        ASSERT_TRUE(pic->LoadImageFromFile(WriteFile(Dir, QStringLiteral("ramp.png"), RampPng())));
        pic->FIsBlack = true;
        pic->FAngle = 1;
        auto* page = Add<TLabelPdf>(4_mm, 24_mm, 12_mm, 12_mm);
        page->LoadImageFromFile(WriteFile(Dir, QStringLiteral("bar.pdf"), BarPdf()));
        page->FIsBlack = true;

        const QString pdf = Print();
        const auto images = ImageDictionaries(pdf);
        EXPECT_EQ(images.size(), block ? 1u : 2u);
        for (const QByteArray& image : images) {
            EXPECT_FALSE(image.contains("DCTDecode")) << image.toStdString();
            EXPECT_TRUE(image.contains("/Filter /FlateDecode")) << image.toStdString();
            EXPECT_TRUE(image.contains("/BitsPerComponent 1")) << image.toStdString();
        }

        const QImage sheet = RenderSharp(pdf);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(GreyLevels(sheet), (std::set<int>{0, 255}));
        // The block turned the barcode white on black; read as a scanner that
        // reads inverted codes would.
        QImage symbol = sheet.copy(OnSheet(*Label, Dpi, {}, {}, 2_mm, 2_mm, 42_mm, 20_mm));
        if (block)
            symbol.invertPixels();
        const auto read = Decode(symbol);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Text, u"KELVORA-42");
        // The pictures kept their ink and their white.
        for (const QRect place : {OnSheet(*Label, Dpi, {}, {}, 44_mm, 4_mm, 56_mm, 20_mm),
                                  OnSheet(*Label, Dpi, {}, {}, 4_mm, 24_mm, 16_mm, 36_mm)}) {
            const int dark = DarkPixels(sheet, place);
            EXPECT_GT(dark, place.width() * place.height() / 10);
            EXPECT_LT(dark, place.width() * place.height() * 9 / 10);
        }
    }
}

TEST_F(LosslessPdf, WhiteThatLetsInkBelowShowThroughStaysLossless) {
    auto* under = Add<TLabelRect>(4_mm, 4_mm, 20_mm, 20_mm);
    under->FIsFill = true;
    auto* page = Add<TLabelPdf>(4_mm, 4_mm, 20_mm, 20_mm);
    page->LoadImageFromFile(WriteFile(Dir, QStringLiteral("bar.pdf"), BarPdf()));
    page->FIsBlack = true;

    const QString pdf = Print();
    for (const QByteArray& image : ImageDictionaries(pdf))
        EXPECT_FALSE(image.contains("DCTDecode")) << image.toStdString();
    const QImage sheet = RenderSharp(pdf);
    EXPECT_EQ(GreyLevels(sheet), (std::set<int>{0, 255}));
    // The page's white half shows the filled rectangle below it.
    const QRect lower = OnSheet(*Label, Dpi, {}, {}, 6_mm, 16_mm, 22_mm, 22_mm);
    EXPECT_EQ(DarkPixels(sheet, lower), lower.width() * lower.height());
}

TEST_F(LosslessPdf, PagesAreTheDeclaredSizeAndTheDrawingKeepsItsPlace) {
    for (const QSizeF mm : {QSizeF(60, 40), QSizeF(101.6, 152.4), QSizeF(62.5, 29.3)}) {
        SCOPED_TRACE(testing::Message() << mm.width() << " x " << mm.height());
        Label = MakeSheet(1, 1, 1, 1);
        Label->FPaperWidth = Label->FWidth = Fixed4::FromMM(mm.width());
        Label->FPaperHeight = Label->FHeight = Fixed4::FromMM(mm.height());
        auto* bar = Add<TLabelBar1D>(2_mm, 2_mm, 30_mm, 10_mm);
        bar->SetBarcodeType(bcCode128);
        bar->FShowText = false;
        bar->SetText(QStringLiteral("PLACE"));
        const QString pdf = Print();
        const auto sizes = TPdfPages::Sizes(pdf);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NEAR(sizes[0].width(), TPdfPages::MmToPoints(mm.width()), 0.001);
        EXPECT_NEAR(sizes[0].height(), TPdfPages::MmToPoints(mm.height()), 0.001);

        // The bars lie on the page exactly where a raster page has them, top
        // and left alike: the box keeps the top edge the drawing starts from.
        // (A reader fills the pixels a shape's far edges touch: a bar may
        // reach one pixel further right or down.)
        const QRect ink = InkBox(RenderSharp(pdf));
        const QRect expected = InkBox(TLabelRender::SheetImage(*Label, Dpi));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(ink.topLeft(), expected.topLeft());
        EXPECT_LE(std::abs(ink.width() - expected.width()), 1);
        EXPECT_LE(std::abs(ink.height() - expected.height()), 1);
    }
}

} // namespace
