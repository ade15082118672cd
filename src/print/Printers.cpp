/*
 * Opens the printers the program can print on and gives the virtual printers their file-name
 * helpers. The PDF and PNG printer names, output folder and resolutions come from the running
 * program's settings when it has them, else from built-in defaults with an Output folder under the
 * home folder. Names, DefaultName and Open all read these settings on each call, so a changed
 * setting takes effect at once. Open turns a name into a PDF, PNG or system printer, or null.
 */
#include "print/PrinterPort.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"
#include "print/PdfPrinter.h"
#include "print/PngPrinter.h"
#include "print/SystemPrinter.h"

#include <QDir>
#include <QPageSize>
#include <QPrinterInfo>

namespace TPrinterFiles {

// Turns a job title into a file name: control characters and characters file systems refuse become
// '_', leading and trailing dots and spaces go, and an empty result becomes "Label"; for example "
// a/b. " gives "a_b".
QString SafeTitle(const QString& title) {
    // Long enough for any job title, short enough for every file system even
    // with the page number and extension added.
    constexpr int MaxLength = 120;
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        const bool refused = c.category() == QChar::Other_Control || c == u'/' || c == u'\\' || c == u':' ||
                             c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
        name.append(refused ? QChar(u'_') : c);
    }
    qsizetype begin = 0, end = name.size();
    while (begin < end && (name[begin] == u'.' || name[begin].isSpace()))
        ++begin;
    while (end > begin && (name[end - 1] == u'.' || name[end - 1].isSpace()))
        --end;
    name = name.mid(begin, end - begin);
    if (name.size() > MaxLength) {
        name.truncate(MaxLength);
        // Cutting at 120 UTF-16 units can split a surrogate pair; dropping its dangling high half
        // keeps the name valid text.
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    return name.isEmpty() ? QStringLiteral("Label") : name;
}

// Landscape swaps the sides, so 2100 x 2970 tenths with orientation 2 gives a 297 x 210 mm canvas.
QSizeF CanvasSizeMm(const TPaperSpec& paper) {
    const QSizeF portrait(paper.widthTenthMm / 10.0, paper.lengthTenthMm / 10.0);
    return paper.orientation == 2 ? portrait.transposed() : portrait;
}

// The size stays portrait and the orientation carries the turn; ExactMatch keeps the size from
// snapping to a nearby standard paper.
QPageLayout PageLayout(const TPaperSpec& paper) {
    const QPageSize size(QSizeF(paper.widthTenthMm / 10.0, paper.lengthTenthMm / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, paper.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void CheckPaper(const TPaperSpec& paper) {
    if (paper.widthTenthMm <= 0 || paper.lengthTenthMm <= 0)
        throw EKelvoraError(QStringLiteral("The paper size %1 x %2 mm is not valid")
                                .arg(paper.widthTenthMm / 10.0)
                                .arg(paper.lengthTenthMm / 10.0));
}

void MakeFolder(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw EKelvoraError(
            QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)),
            TErrorKind::File);
}

QString ClaimStem(const QString& folder, const QString& stem, const QString& suffix) {
    const QDir dir(folder);
    // Tries stem, then stem-2, stem-3 and on; opening with NewOnly fails on an existing file, so
    // creating the file is what claims the name, with no gap between testing and taking it.
    for (int n = 1; n < 100000; ++n) {
        const QString candidate = n == 1 ? stem : QStringLiteral("%1-%2").arg(stem).arg(n);
        QFile file(dir.filePath(candidate + suffix));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
        // A failed open with no file behind it is not a taken name but a real failure (rights, bad
        // path), so it throws rather than trying further numbers.
        if (!file.exists())
            throw EKelvoraError(QStringLiteral("Cannot create the file %1: %2")
                                    .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()),
                                TErrorKind::File);
    }
    throw EKelvoraError(
        QStringLiteral("No free file name for %1 in %2").arg(stem, QDir::toNativeSeparators(folder)),
        TErrorKind::File);
}

} // namespace TPrinterFiles

namespace {

// The settings of the virtual printers; their defaults when the program runs
// without its settings (tests, tools).
struct TVirtualSettings {
    QString PdfName = TGSET::DefaultPdfPrinterName();
    QString PngName = TGSET::DefaultPngPrinterName();
    QString Folder;
    int PdfResolution = TGSET::DefaultPdfResolution;
    int PngDpi = TGSET::DefaultPngDpi;
};

TVirtualSettings VirtualSettings() {
    TVirtualSettings settings;
    if (const TGSET* set = TKelvoraApp::GSet()) {
        settings.PdfName = set->PdfPrinterName;
        settings.PngName = set->PngPrinterName;
        settings.Folder = set->OutputFolderPath();
        settings.PdfResolution = set->PdfResolution;
        settings.PngDpi = set->PngDpi;
    } else {
        // Without settings (tests, tools) the output goes to the home folder's Output.
        settings.Folder = QDir::cleanPath(THomeFolder::FilePath(QStringLiteral("Output")));
    }
    return settings;
}

} // namespace

// The default ends the document here, so an EndDoc failure throws to the caller and only success
// gives the ready, empty result.
QFuture<QString> TPrinterPort::EndDocLater() {
    EndDoc();
    return QtFuture::makeReadyFuture(QString());
}

namespace TPrinters {

QString OutputFolder() {
    return VirtualSettings().Folder;
}

QStringList Names() {
    const TVirtualSettings settings = VirtualSettings();
    QStringList names;
    const QString standard = QPrinterInfo::defaultPrinterName();
    if (!standard.isEmpty())
        names.append(standard);
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (!names.contains(name))
            names.append(name);
    // Removing before appending keeps each virtual name exactly once and last, even when a system
    // printer carries the same name.
    names.removeAll(settings.PdfName);
    names.removeAll(settings.PngName);
    names << settings.PdfName << settings.PngName;
    return names;
}

QString DefaultName() {
    const QString standard = QPrinterInfo::defaultPrinterName();
    return standard.isEmpty() ? VirtualSettings().PdfName : standard;
}

std::unique_ptr<TPrinterPort> Open(const QString& name) {
    const TVirtualSettings settings = VirtualSettings();
    // The virtual names are tested first, so they win over a system printer of the same name; an
    // empty or unknown name gives null.
    if (name == settings.PdfName)
        return std::make_unique<TPdfPrinter>(name, QString(), settings.Folder, settings.PdfResolution);
    if (name == settings.PngName)
        return std::make_unique<TPngPrinter>(name, settings.Folder, settings.PngDpi);
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name))
        return std::make_unique<TSystemPrinter>(name);
    return nullptr;
}

std::unique_ptr<TPrinterPort> OpenPdf(const QString& fileName) {
    const TVirtualSettings settings = VirtualSettings();
    return std::make_unique<TPdfPrinter>(settings.PdfName, fileName, settings.Folder, settings.PdfResolution);
}

std::unique_ptr<TPrinterPort> OpenPng(const QString& folder, double dpi) {
    const TVirtualSettings settings = VirtualSettings();
    // An empty folder or a dpi of zero or less falls back to the settings' folder and PNG dpi.
    return std::make_unique<TPngPrinter>(settings.PngName, folder.isEmpty() ? settings.Folder : folder,
                                         dpi > 0 ? dpi : settings.PngDpi);
}

} // namespace TPrinters
