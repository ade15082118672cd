/*
 * Tests for the printer registry, the settings that rename the two virtual printers, and the PDF
 * and PNG printers themselves. Most tests drive a printer through PrintSheets, which sets paper,
 * title and copies, then calls BeginDoc, one NewPage between sheets, and EndDoc in that order. The
 * tests then check what was written: page sizes read back through TPdfPages, rendered pixels, PNG
 * headers and file names. Copies repeat each sheet in a row, an aborted job leaves no file of its
 * own, and failed writes surface as EKelvoraError. Several tests share the output folder and
 * settings file under THomeFolder.
 */
#include "PdfPages.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "items/Canvas.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"
#include "print/PdfPrinter.h"
#include "print/PngPrinter.h"
#include "print/PrinterPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

// The names the virtual printers carry when the settings give none or give an unusable one, as the
// settings test below shows.
const QString PdfName = QStringLiteral("Kelvora PDF");
const QString PngName = QStringLiteral("Kelvora PNG");

// The default output folder; TGSET::OutputFolderPath falls back to it when no folder is set.
QString OutputFolder() {
    return THomeFolder::FilePath(QStringLiteral("Output"));
}

// Prints sheets with a black square in the top-left corner of the sheet
// whose number (from 1) is marked; the others stay blank.
void PrintSheets(TPrinterPort& printer, const TPaperSpec& paper, int sheets, const QString& title,
                 int copies = 1, int marked = 1) {
    // Paper, title and copies are set before BeginDoc. NewPage runs only between sheets, so n
    // sheets take n - 1 calls.
    printer.SetPaper(paper);
    printer.SetTitle(title);
    printer.SetCopies(copies);
    printer.BeginDoc();
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        if (sheet > 1)
            printer.NewPage();
        if (sheet == marked) {
            // 10 mm in device pixels: at 300 dpi, 10 * 300 / 25.4 is 118.1, about 118 pixels.
            const int side = TDevice::Round(10 * printer.DpiX() / 25.4);
            printer.Canvas().FillRect(QRect(0, 0, side, side), Qt::black);
        }
    }
    printer.EndDoc();
}

bool IsDark(const QImage& image, int x, int y) {
    // The same threshold DarkPixels uses: grey below 128 counts as dark.
    return qGray(image.pixel(x, y)) < 128;
}

// A page is the millimetres declared, to a thousandth of a point.
void ExpectSize(const QSizeF& points, double widthMm, double heightMm) {
    // Compared in PDF points, 72 per inch: 60 mm is 60 / 25.4 * 72, about 170.08 points.
    EXPECT_NEAR(points.width(), TPdfPages::MmToPoints(widthMm), 0.001);
    EXPECT_NEAR(points.height(), TPdfPages::MmToPoints(heightMm), 0.001);
}

} // namespace

TEST(Printers, TheVirtualPrintersAlwaysExistAfterTheSystemOnes) {
    const QStringList names = TPrinters::Names();
    ASSERT_GE(names.size(), 2);
    // The last two names must be exactly the PDF and then the PNG printer, after any system
    // printers.
    EXPECT_EQ(names.mid(names.size() - 2), QStringList({PdfName, PngName}));
    EXPECT_EQ(names.count(PdfName), 1);
    // Whatever the default is, Open must be able to find it among the names.
    EXPECT_TRUE(names.contains(TPrinters::DefaultName()));
    // With a system default it comes first; without one the PDF printer is the default.
    const QString standard = QPrinterInfo::defaultPrinterName();
    if (standard.isEmpty())
        EXPECT_EQ(TPrinters::DefaultName(), PdfName);
    else
        EXPECT_EQ(names.first(), standard);
    // No system printer is hidden from the list.
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
}

TEST(Printers, OpenTakesExactNamesOnly) {
    // Only the exact name opens a printer: empty, unknown, differently cased and trailing-space
    // names all give nullptr.
    for (const QString& name : {QString(), QStringLiteral("No Such Printer"), QStringLiteral("kelvora pdf"),
                                QStringLiteral("Kelvora PDF ")})
        EXPECT_EQ(TPrinters::Open(name), nullptr) << name.toStdString();
    const auto pdf = TPrinters::Open(PdfName);
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->Name(), PdfName);
    // Opened by name, the PDF printer uses 300 dpi when the settings leave the resolution at its
    // default.
    EXPECT_EQ(pdf->DpiX(), 300);
    const auto png = TPrinters::Open(PngName);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Name(), PngName);
}

TEST(Printers, SettingsNameTheVirtualPrintersAndTheirOutput) {
    const QString folder = THomeFolder::FilePath(QStringLiteral("Labels Out"));
    {
        // The settings file is written inside its own scope, so it is complete before the app
        // below is built and the printers are looked up.
        TGSET set(THomeFolder::FilePath(QStringLiteral("Setting.ini")));
        set.PdfPrinterName = QStringLiteral("Office PDF");
        set.PngPrinterName = QStringLiteral("Office PNG");
        set.OutputFolder = folder;
        set.PdfResolution = 600;
        set.PngDpi = 203;
        set.WriteSetting();
    }
    const TKelvoraApp app{QLocale(QLocale::English)};
    EXPECT_TRUE(TPrinters::Names().contains(QStringLiteral("Office PNG")));
    // Once renamed, the old PDF name is neither listed nor openable.
    EXPECT_FALSE(TPrinters::Names().contains(PdfName));
    EXPECT_EQ(TPrinters::Open(PdfName), nullptr);

    const auto pdf = TPrinters::Open(QStringLiteral("Office PDF"));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->DpiX(), 600);
    // 600 x 400 tenths is a 60 x 40 mm portrait sheet; the title becomes the file name in the
    // configured folder.
    PrintSheets(*pdf, {600, 400, 1}, 1, QStringLiteral("Job"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Job.pdf")));

    const auto png = TPrinters::Open(QStringLiteral("Office PNG"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->DpiX(), 203);
    // An explicit folder and dpi win over the settings.
    EXPECT_EQ(TPrinters::OpenPng(folder, 150)->DpiX(), 150);
}

TEST(Printers, TheSettingsSectionIsReadWithDefaultsAndWrittenBack) {
    const QString file = THomeFolder::FilePath(QStringLiteral("Setting.ini"));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // The name is blank, the PNG dpi is not a number, and the PDF resolution is zero; each must
    // fall back to its default. SvrPort lies outside the printers section and must survive the
    // rewrite.
    raw.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelvora><SvrPort>9100</SvrPort><Printers>"
              "<PdfPrinterName>  </PdfPrinterName><PngDpi>abc</PngDpi><PdfResolution>0</PdfResolution>"
              "</Printers></Kelvora>");
    raw.close();

    TGSET set(file);
    EXPECT_EQ(set.SvrPort, 9100);
    EXPECT_EQ(set.PdfPrinterName, PdfName);
    EXPECT_EQ(set.PngPrinterName, PngName);
    EXPECT_EQ(set.PdfResolution, 300);
    EXPECT_EQ(set.PngDpi, 300);
    // Compared as QDir objects, not as text, so different spellings of one path still match.
    EXPECT_EQ(QDir(set.OutputFolderPath()), QDir(OutputFolder()));

    set.PngPrinterName = QStringLiteral("Pictures");
    set.OutputFolder = QStringLiteral("/srv/labels");
    set.PngDpi = 600;
    set.WriteSetting();
    TGSET again(file);
    EXPECT_EQ(again.SvrPort, 9100);
    EXPECT_EQ(again.PngPrinterName, u"Pictures");
    EXPECT_EQ(again.OutputFolderPath(), u"/srv/labels");
    EXPECT_EQ(again.PngDpi, 600);

    // Two virtual printers of one name cannot be told apart: both fall back.
    again.PdfPrinterName = QStringLiteral("Pictures");
    again.WriteSetting();
    const TGSET clash(file);
    EXPECT_EQ(clash.PdfPrinterName, PdfName);
    EXPECT_EQ(clash.PngPrinterName, PngName);
}

TEST(PdfPrinter, EveryPageHasTheDeclaredPaperSize) {
    struct TCase {
        TPaperSpec paper;
        double widthMm, heightMm;
    };
    // Each paper is {width, length, orientation} in tenths of a millimetre; orientation 2 swaps
    // the sides of the page.
    const TCase cases[] = {
        {{600, 400, 1}, 60, 40},         // wider than long, portrait
        {{600, 400, 2}, 40, 60},         // landscape: the canvas is length wide
        {{400, 600, 1}, 40, 60},         // a 60 x 40 sheet turned by 90 degrees is declared so
        {{1005, 1502, 1}, 100.5, 150.2}, // no stock size close to it takes its place
        {{2100, 2970, 1}, 210, 297},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        // One file name for every case; each job writes it again from the start, so Sizes reads
        // only the latest case.
        const QString file = dir.filePath(QStringLiteral("page.pdf"));
        const auto printer = TPrinters::OpenPdf(file);
        // Two sheets, so the size check covers a page opened by NewPage as well as the first.
        PrintSheets(*printer, c.paper, 2, QStringLiteral("Sizes"));
        const auto sizes = TPdfPages::Sizes(file);
        ASSERT_EQ(sizes.size(), 2u);
        for (const QSizeF& size : sizes)
            ExpectSize(size, c.widthMm, c.heightMm);
    }
}

// A job past the size a PDF is kept in memory for goes on in its file: a
// picture of noise, which does not compress, another on every page.
TEST(PdfPrinter, ALargeJobGetsTheDeclaredSizesToo) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.pdf"));
    // 500 x 500 pixels of RGB32 per page; at four pages the file must grow past the size checked
    // below.
    QImage noise(500, 500, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    const auto printer = TPrinters::OpenPdf(file);
    printer->SetPaper({1005, 1502, 1});
    printer->BeginDoc();
    for (int page = 0; page < 4; ++page) {
        if (page > 0)
            printer->NewPage();
        // The red channel of pixel (0, 0) holds the page index, so no two pages carry identical
        // pictures.
        noise.setPixel(0, 0, qRgb(page, 0, 0)); // a picture of its own
        printer->Canvas().StretchDraw(QRect(0, 0, 500, 500), noise);
    }
    printer->EndDoc();
    // 2 << 20 is 2,097,152 bytes, so at least that much of the job reached the file.
    ASSERT_GT(QFileInfo(file).size(), 2 << 20);
    const auto sizes = TPdfPages::Sizes(file);
    ASSERT_EQ(sizes.size(), 4u);
    for (const QSizeF& size : sizes)
        ExpectSize(size, 100.5, 150.2);
}

// Job titles carry the time to the millisecond; two jobs with one title
// (two stations, the print service) each keep their own file.
TEST(Printers, JobsWithTheSameTitleNeverWriteOverEachOther) {
    QTemporaryDir dir;
    const TPaperSpec paper{600, 400, 1};
    // With an empty file name, the printer names its file after the title inside the given folder.
    TPdfPrinter pdf(PdfName, QString(), dir.path(), 150);
    TPngPrinter png(PngName, dir.path(), 100);
    // Each printer runs two jobs titled Task_1: the first marks sheet 1, the second marks sheet 2.
    for (TPrinterPort* printer : {static_cast<TPrinterPort*>(&pdf), static_cast<TPrinterPort*>(&png)})
        for (int marked : {1, 2})
            PrintSheets(*printer, paper, 2, QStringLiteral("Task_1"), 1, marked);
    // The second job gets a "-2" suffix before the sheet number or extension. In name order
    // "Task_1-2.pdf" comes before "Task_1.pdf" because '-' sorts before '.'.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("Task_1-0001.png"), QStringLiteral("Task_1-0002.png"),
                           QStringLiteral("Task_1-2-0001.png"), QStringLiteral("Task_1-2-0002.png"),
                           QStringLiteral("Task_1-2.pdf"), QStringLiteral("Task_1.pdf")}));
    // The second job's mark is on its second sheet, so it is not the first job's file.
    EXPECT_FALSE(IsDark(TPdfPages::Render(dir.filePath(QStringLiteral("Task_1-2.pdf")), 1, 100), 5, 5));
    EXPECT_TRUE(IsDark(TPdfPages::Render(dir.filePath(QStringLiteral("Task_1.pdf")), 1, 100), 5, 5));
}

TEST(PdfPrinter, TheCanvasSpansThePageAtTheResolution) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("canvas.pdf"));
    TPdfPrinter printer(PdfName, file, QString(), 300);
    // Orientation 2 turns the 60 x 40 mm paper into a 40 mm wide, 60 mm long page.
    printer.SetPaper({600, 400, 2});
    printer.BeginDoc();
    const QPaintDevice* device = printer.Canvas().Painter().device();
    // 40 x 60 mm at 300 dpi is 472.4 x 708.7 pixels; the writer cuts them.
    EXPECT_NEAR(device->width(), 472, 1);
    EXPECT_NEAR(device->height(), 709, 1);
    // A square in the far corner lands there on the page.
    printer.Canvas().FillRect(QRect(472 - 59, 709 - 59, 59, 59), Qt::black);
    printer.EndDoc();

    // At 100 dpi the 5 mm corner square is about 20 pixels, so a point 5 pixels in from the corner
    // falls inside it.
    const QImage page = TPdfPages::Render(file, 1, 100);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(IsDark(page, page.width() - 5, page.height() - 5));
    EXPECT_FALSE(IsDark(page, 5, 5));
}

// Text, shapes, a clipped run and a bitmap, as the label items draw them.
void DrawMixedPage(TCanvas& canvas) {
    canvas.SetPen(Qt::black, 3);
    canvas.SetClearBrush();
    canvas.Rectangle(20, 20, 300, 200);
    TFontRecord font;
    font.FaceName = QStringLiteral("DejaVu Sans");
    font.Height = 60;
    canvas.SelectFont(font);
    canvas.TextOut(40, 60, QStringLiteral("Lot 42"));
    const QRect clip(40, 230, 120, 40);
    canvas.TextOut(40, 220, QStringLiteral("clipped text"), &clip);
    // An 8 x 8 one-bit bitmap whose diagonal has the other index from the rest, stretched to 160 x
    // 160 pixels.
    QImage bits(8, 8, QImage::Format_Mono);
    bits.fill(1);
    for (int i = 0; i < 8; ++i)
        bits.setPixel(i, i, 0);
    canvas.StretchDraw(QRect(350, 40, 160, 160), bits);
    canvas.FillRect(QRect(550, 300, 100, 100), Qt::black);
}

// Dark pixels of one rendering with no dark pixel within one pixel of them
// in the other, both ways: a replay may move text by a fraction of a pixel.
int Differences(const QImage& a, const QImage& b) {
    // Looks at the 3 x 3 neighbourhood of (x, y) and skips points that fall outside the image at
    // its edges.
    const auto darkNear = [](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.rect().contains(x + dx, y + dy) && IsDark(image, x + dx, y + dy))
                    return true;
        return false;
    };
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (IsDark(a, x, y) && !darkNear(b, x, y)) + (IsDark(b, x, y) && !darkNear(a, x, y));
    return count;
}

TEST(PdfPrinter, CopiesRepeatEveryPageInARowAsDrawn) {
    QTemporaryDir dir;
    const QString single = dir.filePath(QStringLiteral("single.pdf"));
    const QString copies = dir.filePath(QStringLiteral("copies.pdf"));
    // The same two-sheet job is printed once with one copy and once with three.
    for (const auto& [file, count] : {std::pair(single, 1), std::pair(copies, 3)}) {
        const auto printer = TPrinters::OpenPdf(file);
        printer->SetPaper({600, 400, 1});
        printer->SetCopies(count);
        EXPECT_EQ(printer->Copies(), count);
        printer->BeginDoc();
        DrawMixedPage(printer->Canvas()); // sheet 1 carries the drawing, sheet 2 is blank
        printer->NewPage();
        printer->EndDoc();
    }
    // Two sheets times three copies give six pages.
    ASSERT_EQ(TPdfPages::Sizes(copies).size(), 6u);
    const QImage drawn = TPdfPages::Render(single, 1, 150);
    const QImage blank = TPdfPages::Render(single, 2, 150);
    ASSERT_FALSE(drawn.isNull());
    // The drawn and blank pages must differ by far more than noise, or the zero checks below would
    // prove nothing.
    ASSERT_GT(Differences(drawn, blank), 1000);
    for (int page = 1; page <= 6; ++page) {
        const QImage image = TPdfPages::Render(copies, page, 150);
        ASSERT_EQ(image.size(), drawn.size()) << page;
        // Copies follow each sheet in a row, not the whole set: pages 1 to 3 are the drawing,
        // pages 4 to 6 are blank.
        EXPECT_EQ(Differences(image, page <= 3 ? drawn : blank), 0) << page;
    }
}

TEST(PdfPrinter, ByNameItWritesTheTitleIntoTheOutputFolder) {
    const auto printer = TPrinters::Open(PdfName);
    // Opened by name, the printer writes to the shared output folder under the job title.
    PrintSheets(*printer, {600, 400, 1}, 3, QStringLiteral("Task_250102030405006"));
    const QString file = OutputFolder() + QStringLiteral("/Task_250102030405006.pdf");
    EXPECT_EQ(TPdfPages::Sizes(file).size(), 3u);
    // After EndDoc the job is over and was not aborted.
    EXPECT_FALSE(printer->Printing());
    EXPECT_FALSE(printer->Aborted());
}

TEST(PrinterFiles, TitlesCannotLeaveTheirFolder) {
    // The cases show separators, reserved characters and control characters each becoming '_' and
    // leading dots being dropped. A title left with nothing usable becomes "Label"; other scripts
    // and inner spaces stay.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Task_250102"), QStringLiteral("Task_250102")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd")},
        {QStringLiteral(".."), QStringLiteral("Label")},
        {QStringLiteral(""), QStringLiteral("Label")},
        {QStringLiteral(" . "), QStringLiteral("Label")},
        {QStringLiteral("a:b*c?\"<d>|\te\n"), QStringLiteral("a_b_c___d___e_")},
        {QStringLiteral("标签 1"), QStringLiteral("标签 1")},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(TPrinterFiles::SafeTitle(title), name) << title.toStdString();
    // A 300-character title is cut to 120 characters.
    EXPECT_EQ(TPrinterFiles::SafeTitle(QString(300, u'x')).size(), 120);

    const auto printer = TPrinters::Open(PdfName);
    // Through the printer as well, "../escape" lands as "_escape.pdf" in the output folder and
    // nothing appears one level up.
    PrintSheets(*printer, {600, 400, 1}, 1, QStringLiteral("../escape"));
    EXPECT_TRUE(QFileInfo::exists(OutputFolder() + QStringLiteral("/_escape.pdf")));
    EXPECT_FALSE(QFileInfo::exists(THomeFolder::FilePath(QStringLiteral("escape.pdf"))));
}

TEST(PdfPrinter, AbortLeavesNoFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("aborted.pdf"));
    // Both with one copy and with copies to repeat, an abort after a drawn sheet must leave
    // nothing behind.
    for (const int copies : {1, 2}) {
        const auto printer = TPrinters::OpenPdf(file);
        printer->SetPaper({600, 400, 1});
        printer->SetCopies(copies);
        printer->BeginDoc();
        printer->Canvas().FillRect(QRect(0, 0, 50, 50), Qt::black);
        printer->NewPage();
        EXPECT_TRUE(printer->Printing());
        printer->Abort();
        EXPECT_TRUE(printer->Aborted());
        EXPECT_FALSE(printer->Printing());
        EXPECT_FALSE(QFileInfo::exists(file));
        // Nothing is left to end.
        printer->EndDoc();
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    // A printer dropped in the middle of a job aborts it.
    {
        const auto printer = TPrinters::OpenPdf(file);
        printer->SetPaper({600, 400, 1});
        printer->BeginDoc();
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

namespace {

// A disk that fills up in the middle of a job: the next call reports it with
// the system's message, ending the document fails again, and no partial file
// is left. A file-size limit, set in a child process of its own, stands in for
// the full disk. The child exits 0 when all of that holds.
void PrintOntoAFullDisk() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("full.pdf"));
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both 32 KiB, and they hold only in the child process that runs this
    // function.
    const rlimit limit{32 * 1024, 32 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto printer = TPrinters::OpenPdf(file);
    printer->SetPaper({2100, 2970, 1});
    QString error;
    int pages = 0;
    try {
        printer->BeginDoc();
        // Up to 2000 A4 pages of 60 small rectangles each. The positions change with the page
        // number, so the pages differ and the file keeps growing until a write fails.
        for (; pages < 2000; ++pages) {
            if (pages > 0)
                printer->NewPage();
            for (int i = 0; i < 60; ++i)
                printer->Canvas().FillRect(QRect(i * 37 % 2400, (pages * 13 + i * 7) % 3400, 9, 5),
                                           Qt::black);
        }
        printer->EndDoc();
    } catch (const EKelvoraError& e) {
        error = e.Message();
    }
    bool endFailed = false;
    try {
        // The failed document must not be endable: a second EndDoc throws as well.
        printer->EndDoc();
    } catch (const EKelvoraError&) {
        endFailed = true;
    }
    // The death test matches its pattern against this stderr output, so the error message has to
    // be printed here.
    std::fprintf(stderr, "after %d pages: %s\n", pages, qPrintable(error));
    // Success needs all of these: the expected message, a failure before page 2000, the second
    // EndDoc throwing, no open job, and no partial file.
    bool sound = error.startsWith(QStringLiteral("Cannot write the PDF file")) && pages < 2000 && endFailed &&
                 !printer->Printing() && !QFileInfo::exists(file);

    // A small job, which is written when it ends, fails there.
    const QString small = dir.filePath(QStringLiteral("small.pdf"));
    const auto second = TPrinters::OpenPdf(small);
    second->SetPaper({600, 400, 1});
    second->BeginDoc();
    QImage noise(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + 3 * y) % 255));
    second->Canvas().StretchDraw(QRect(0, 0, 400, 400), noise);
    try {
        second->EndDoc();
        // Reaching this line means EndDoc wrote the file past the limit, which fails the check.
        sound = false;
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "small job: %s\n", qPrintable(e.Message()));
        sound = sound && e.Message().startsWith(QStringLiteral("Cannot write the PDF file"));
    }
    sound = sound && !QFileInfo::exists(small);
    // std::exit does not run destructors of local objects, so the temporary folder is removed by
    // hand first.
    dir.remove();
    std::exit(sound ? 0 : 1);
}

} // namespace

TEST(PdfPrinterDeathTest, AWriteFailureIsReportedAndLeavesNoFile) {
    // The threadsafe style runs the test in a freshly started process, so the file-size limit and
    // the ignored signal stay out of the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only when the child exits with 0 and its stderr contains the message.
    EXPECT_EXIT(PrintOntoAFullDisk(), ::testing::ExitedWithCode(0), "Cannot write the PDF file");
}

TEST(PdfPrinter, AFolderThatCannotBeWrittenFailsAtBeginDoc) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    // Creates an empty regular file; the QFile closes at the end of the statement.
    QFile(blocker).open(QIODevice::WriteOnly);
    // "file/sub" cannot be created as a folder because "file" is a regular file.
    const auto printer = TPrinters::OpenPdf(blocker + QStringLiteral("/sub/out.pdf"));
    printer->SetPaper({600, 400, 1});
    try {
        printer->BeginDoc();
        FAIL() << "no error";
    } catch (const EKelvoraError& e) {
        EXPECT_EQ(e.Kind(), TErrorKind::File);
        // The message names the folder that could not be made, in native separators.
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(blocker + QStringLiteral("/sub"))))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(printer->Printing());

    // A paper without area is refused before anything is written.
    const auto other = TPrinters::OpenPdf(dir.filePath(QStringLiteral("empty.pdf")));
    // A width of 0 gives the page no area.
    other->SetPaper({0, 400, 1});
    EXPECT_THROW(other->BeginDoc(), EKelvoraError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("empty.pdf"))));
}

TEST(PngPrinter, OneFilePerSheetInPrintOrderAtTheChosenDpi) {
    struct TCase {
        double dpi;
        TPaperSpec paper;
        QSize pixels;
    };
    // Pixels are tenths of a millimetre / 254 * dpi, rounded: 600 at 203 dpi is 479.5 and becomes
    // 480, 400 is 319.7 and becomes 320. At 300 dpi the sides are 708.7 and 472.4, so 709 and 472.
    // Orientation 2 swaps them.
    const TCase cases[] = {
        {203, {600, 400, 1}, {480, 320}},
        {300, {600, 400, 1}, {709, 472}},
        {300, {600, 400, 2}, {472, 709}},
    };
    for (const TCase& c : cases) {
        QTemporaryDir dir;
        const auto printer = TPrinters::OpenPng(dir.path(), c.dpi);
        EXPECT_EQ(printer->DpiX(), c.dpi);
        // Eleven sheets with only the second marked; file numbers have four digits, from 0001 to
        // 0011.
        PrintSheets(*printer, c.paper, 11, QStringLiteral("Task"), 1, 2);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 11);
        EXPECT_EQ(files.first(), u"Task-0001.png");
        EXPECT_EQ(files.last(), u"Task-0011.png");
        for (int i = 0; i < files.size(); ++i) {
            const QImage image(dir.filePath(files[i]));
            ASSERT_EQ(image.size(), c.pixels) << files[i].toStdString();
            // dots per metre times 0.0254 gives dots per inch; 300 dpi is stored as 11811 per
            // metre, which is 299.9994.
            EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, c.dpi, 0.05);
            // Only the second sheet is marked: each sheet starts blank.
            EXPECT_EQ(IsDark(image, 2, 2), i == 1) << files[i].toStdString();
            // The far corner is never marked, so it must stay white on every sheet.
            EXPECT_FALSE(IsDark(image, image.width() - 1, image.height() - 1));
        }
    }
}

TEST(PngPrinter, CopiesAreRepeatedFilesAndAbortDeletesTheJob) {
    QTemporaryDir dir;
    TPngPrinter printer(PngName, dir.path(), 100);
    // Two sheets with two copies give four files. Sheet 1 and its copy are 0001 and 0002, so both
    // carry the mark and 0003 is blank.
    PrintSheets(printer, {300, 200, 1}, 2, QStringLiteral("a/b"), 2, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"a_b-0001.png", "a_b-0002.png", "a_b-0003.png", "a_b-0004.png"}));
    EXPECT_TRUE(IsDark(QImage(dir.filePath(QStringLiteral("a_b-0002.png"))), 2, 2));
    EXPECT_FALSE(IsDark(QImage(dir.filePath(QStringLiteral("a_b-0003.png"))), 2, 2));

    // The next job aborts after two sheets: its files go, the earlier job's stay.
    printer.SetTitle(QStringLiteral("second"));
    printer.SetCopies(1);
    printer.BeginDoc();
    printer.NewPage();
    printer.NewPage();
    // BeginDoc and two NewPage calls have finished and written two sheets; the third is still
    // open.
    ASSERT_EQ(printer.Files().size(), 2);
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    // Only the aborted job's files are deleted; the four files of the earlier job remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST(PngPrinter, EachSheetIsWrittenInTheSmallestFormThatHoldsItExactly) {
    // Black and white sheets are one bit a pixel, grey ones 8-bit grey, and a
    // sheet with colour keeps it; black and white above the grey or the
    // colour come back as they were.
    struct TCase {
        QColor ink;
        int depth, colourType; // as the PNG header says
    };
    // The PNG colour type is 0 for grey and 2 for truecolour; bit depth 1 with type 0 is black and
    // white.
    const TCase cases[] = {{Qt::black, 1, 0}, {QColor(128, 128, 128), 8, 0}, {QColor(200, 30, 30), 8, 2}};
    QTemporaryDir dir;
    TPngPrinter printer(PngName, dir.path(), 100);
    printer.SetPaper({300, 200, 1});
    printer.SetTitle(QStringLiteral("Forms"));
    printer.BeginDoc();
    for (const TCase& c : cases) {
        if (&c != cases)
            printer.NewPage();
        // Every sheet has the same black rectangle; only the second rectangle's ink changes.
        printer.Canvas().FillRect(QRect(3, 2, 40, 20), Qt::black);
        printer.Canvas().FillRect(QRect(10, 40, 31, 17), c.ink);
    }
    printer.EndDoc();
    ASSERT_EQ(printer.Files().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(printer.Files()[i].toStdString());
        QFile file(printer.Files()[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(26);
        // In a PNG file the signature (8 bytes), the IHDR length and type (8) and the width and
        // height (8) come first, so byte 24 is the bit depth and byte 25 the colour type.
        EXPECT_EQ(header[24], char(c.depth));
        EXPECT_EQ(header[25], char(c.colourType));
        const QImage sheet = QImage(printer.Files()[i]).convertToFormat(QImage::Format_RGB32);
        // 300 x 200 tenths at 100 dpi is 118.1 x 78.7, rounded to 118 x 79.
        ASSERT_EQ(sheet.size(), QSize(118, 79));
        EXPECT_NEAR(sheet.dotsPerMeterX() * 0.0254, 100, 0.05);
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) {
                const QPoint p(x, y);
                const QColor expected = QRect(3, 2, 40, 20).contains(p)     ? QColor(Qt::black)
                                        : QRect(10, 40, 31, 17).contains(p) ? c.ink
                                                                            : QColor(Qt::white);
                // Every pixel must come back exactly, which shows the smaller form loses nothing.
                ASSERT_EQ(sheet.pixel(p), expected.rgb()) << x << "," << y;
            }
    }
}

TEST(PngPrinter, ByNameItWritesIntoTheOutputFolder) {
    const auto printer = TPrinters::Open(PngName);
    ASSERT_NE(printer, nullptr);
    // By name the PNG printer uses 300 dpi, so a 60 x 40 mm sheet is 709 x 472 pixels.
    EXPECT_EQ(printer->DpiX(), 300);
    PrintSheets(*printer, {600, 400, 1}, 1, QStringLiteral("Job"));
    EXPECT_EQ(QImage(OutputFolder() + QStringLiteral("/Job-0001.png")).size(), QSize(709, 472));
}
