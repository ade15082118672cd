// Labels through the built-in PNG printer, which records each sheet and plays
// it onto a raster of black and white dots on worker threads: what it writes
// is what a raster page shows, text in whole dots, one bit a pixel.
#include "PrintTestSupport.h"
#include "items/ItemKinds.h"
#include "items/LabelBar1D.h"
#include "items/LabelConvert.h"
#include "items/LabelPic.h"
#include "items/LabelRender.h"
#include "items/LabelText.h"
#include "print/PrintJob.h"
#include "print/PrinterPort.h"
#include "symbols/BarcodeType.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TPrintTest;

namespace {
constexpr double Dpi = 300;

class PngSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterItemKinds(); }

    template <class T> T* Add(Fixed4 l, Fixed4 t, Fixed4 w, Fixed4 h) {
        auto item = std::make_unique<T>(Label.get());
        PlaceItem(*item, l, t, w, h);
        return static_cast<T*>(Label->AppendItem(std::move(item)));
    }

    // The one sheet of a one-label job, and the first bytes of its file.
    QImage Print(QByteArray* header = nullptr) {
        TPrintJob job(*Label);
        job.UsePrinter(TPrinters::OpenPng(Dir.path(), Dpi));
        job.Print(1, 1, true, 0, QDateTime::currentDateTime());
        const QStringList files = QDir(Dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
        if (files.size() != 1)
            return {};
        QFile file(QDir(Dir.path()).filePath(files.first()));
        if (header && file.open(QIODevice::ReadOnly))
            *header = file.read(26);
        return QImage(file.fileName()).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir Dir;
    std::unique_ptr<TLabelPrint> Label = MakeSheet(60, 40, 1, 1);
};

TEST_F(PngSheet, AReverseBlockBarcodeAndTurnedPicturePrintAsARasterPageShowsThem) {
    auto* bar = Add<TLabelBar1D>(4_mm, 4_mm, 36_mm, 14_mm);
    bar->SetBarcodeType(bcCode128);
    bar->FShowText = false;
    bar->SetText(QStringLiteral("KELVORA-42"));
    Add<TLabelConvert>(2_mm, 2_mm, 20_mm, 18_mm);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(5, 5, 20, 10, Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QTemporaryDir pictures;
    QFile file(pictures.filePath(QStringLiteral("pic.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    auto* pic = Add<TLabelPic>(44_mm, 4_mm, 12_mm, 16_mm);
    ASSERT_TRUE(pic->LoadImageFromFile(file.fileName()));
    pic->FAngle = 1;
    pic->FIsBlack = true;

    QByteArray header;
    const QImage sheet = Print(&header);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(header[24], char(1)); // one bit a pixel
    EXPECT_EQ(sheet, TLabelRender::SheetImage(*Label, Dpi));
}

TEST_F(PngSheet, TextIsPrintedInBlackAndWhiteDots) {
    for (const char* text : {"Lot L2026-07 No. 00000001", "批号 L2026-07 编号 00000001"}) {
        SCOPED_TRACE(text);
        Label = MakeSheet(60, 40, 1, 1);
        auto* item = Add<TLabelText>(3_mm, 3_mm, 54_mm, 10_mm);
        item->FFontHeight = Fixed4::FromMM(4.2);
        item->SetText(QString::fromUtf8(text));
        QByteArray header;
        const QImage sheet = Print(&header);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(header[24], char(1));
        // As many dots as the smoothed text has ink, give or take its edges.
        const QRect band = OnSheet(*Label, Dpi, {}, {}, 3_mm, 3_mm, 57_mm, 13_mm);
        const int dots = DarkPixels(sheet, band);
        const int smoothed = DarkPixels(TLabelRender::SheetImage(*Label, Dpi), band);
        EXPECT_GT(dots, 0);
        EXPECT_NEAR(dots, smoothed, smoothed / 5);
        for (const QString& name : QDir(Dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::remove(Dir.filePath(name));
    }
}

} // namespace
