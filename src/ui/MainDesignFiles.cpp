// The main window's file commands: new, open, save, save as, and the list of
// recently opened labels.
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "model/LabelPrint.h"
#include "platform/KelvoraError.h"
#include "print/PrinterPort.h"
#include "ui/MainDesign.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/texts/UiTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace {

QString Text(QStringView key) {
    return TUiTexts::Text(u"Main", key);
}

QString LabelFilter() {
    return Text(u"sMsgLabelFile") + QStringLiteral(" (*.mpt)");
}

// What a new label takes over from the one it replaces.
struct TLayout {
    int32_t PaperIndex;
    Fixed4 PaperWidth, PaperHeight, Width, Height, Left, Top, ColumnMargin, RowMargin;
    int32_t ColumnCount, RowCount, DPI;
    bool IsDefPrinter;
    QString PrinterName;
    int32_t ZoomRate;

    // Copies the sheet size, margins, grid, resolution, printer and zoom of a label, so that a new
    // label keeps the layout of the one it replaces.
    static TLayout Of(const TLabelPrint& d) {
        return {d.FPaperIndex, d.FPaperWidth, d.FPaperHeight,  d.FWidth,       d.FHeight,
                d.FLeft,       d.FTop,        d.FColumnMargin, d.FRowMargin,   d.FColumnCount,
                d.FRowCount,   d.FDPI,        d.FIsDefPrinter, d.FPrinterName, d.FzoomRate};
    }
    void ApplyTo(TLabelPrint& d) const {
        d.FPaperIndex = PaperIndex;
        d.FPaperWidth = PaperWidth;
        d.FPaperHeight = PaperHeight;
        d.FWidth = Width;
        d.FHeight = Height;
        d.FLeft = Left;
        d.FTop = Top;
        d.FColumnMargin = ColumnMargin;
        d.FRowMargin = RowMargin;
        d.FColumnCount = ColumnCount;
        d.FRowCount = RowCount;
        d.FDPI = DPI;
        d.FIsDefPrinter = IsDefPrinter;
        d.FPrinterName = PrinterName;
        d.FzoomRate = ZoomRate;
    }
};

} // namespace

// The canvas is detached before the assignment destroys the old document, so it never points at a
// freed label; it is then attached to the new one, and DocumentReplaced goes out last.
void TFmMainDesign::AttachDocument(std::unique_ptr<TLabelPrint> doc) {
    aDesigner->SetLabelPrint(nullptr);
    aLabelPrint = std::move(doc);
    aDesigner->SetLabelPrint(aLabelPrint.get());
    emit DocumentReplaced();
}

void TFmMainDesign::ActionNew() {
    // With no label open, nothing is kept and the new label starts from its defaults plus the
    // printer in the global settings.
    std::optional<TLayout> kept;
    if (aLabelPrint)
        kept = TLayout::Of(*aLabelPrint);
    auto doc = std::make_unique<TLabelPrint>();
    if (const TGSET* set = TKelvoraApp::GSet()) {
        doc->FIsDefPrinter = set->IsDefPrinter;
        doc->FPrinterName = set->PrinterName;
    }
    // Applied after the global printer settings, so the old label's printer choice wins over them.
    if (kept)
        kept->ApplyTo(*doc);
    // The label is drawn at the resolution of the printer it goes to.
    const QString printer = doc->FIsDefPrinter ? TPrinters::DefaultName() : doc->FPrinterName;
    // The DPI is replaced only when the printer opens and reports a positive horizontal
    // resolution; otherwise the kept or default DPI stays.
    if (!printer.isEmpty())
        if (const auto port = TPrinters::Open(printer); port && port->DpiX() > 0)
            doc->FDPI = int(port->DpiX());
    AttachDocument(std::move(doc));
    FileName.clear();
    HasFilePara = false;
    ShowFileName();
    // The zoom rate is a percentage: 150 gives a zoom of 1.5, and 0 means no stored zoom, so the
    // label is fitted to the window.
    if (aLabelPrint->FzoomRate != 0)
        ApplyZoom(aLabelPrint->FzoomRate / 100.0);
    else
        FitZoom();
    Repaint();
}

void TFmMainDesign::OpenFile(const QString& path) {
    // Both failures throw before anything is attached; callers such as the recent menu report them
    // through Run.
    if (!QFileInfo::exists(path))
        throw EKelvoraError(Text(u"sMsgFile") + path + Text(u"sMsgNotExist"), TErrorKind::File);
    // The label is read into a new document first: a file that is not a
    // label leaves the open one untouched.
    auto doc = std::make_unique<TLabelPrint>();
    if (!doc->LoadFromFile(path))
        throw EKelvoraError(path + QStringLiteral(": ") + Text(u"sMsgNotLabelFile"), TErrorKind::File);
    AttachDocument(std::move(doc));
    // Stored as an absolute path, so the recent list matches the same file by the same string.
    FileName = QFileInfo(path).absoluteFilePath();
    ShowFileName();
    FitZoom();
    aDesigner->UpdateCheckResult();
    Repaint();
    AddRecentFile(FileName);
    // Warnings are shown only after the label is open, so the user sees them with the label
    // already on the canvas.
    if (!aLabelPrint->LoadWarnings.isEmpty())
        QMessageBox::warning(this, windowTitle(), aLabelPrint->LoadWarnings.join(u'\n'));
}

bool TFmMainDesign::Save(bool silently) {
    RequireLabel();
    if (FileName.isEmpty()) {
        const QString chosen =
            QFileDialog::getSaveFileName(this, Text(u"ActionSaveAs"), QString(), LabelFilter());
        if (chosen.isEmpty())
            return false;
        // The suffix is added only when it is missing: "shelf" becomes "shelf.mpt", and
        // "SHELF.MPT" stays as it is.
        FileName = chosen.endsWith(QStringLiteral(".mpt"), Qt::CaseInsensitive) ? chosen : chosen + ".mpt";
        ShowFileName();
    }
    aLabelPrint->Sort();
    aLabelPrint->SaveToFile(FileName);
    // Once the label is on disk, its recovery copy is no longer needed.
    DiscardRecoveryCopy();
    if (!silently)
        QMessageBox::information(this, Text(u"sMsgFileSave"), Text(u"sMsgSaveComplete"));
    return true;
}

bool TFmMainDesign::SaveAs() {
    RequireLabel();
    const QString chosen = QFileDialog::getSaveFileName(this, Text(u"ActionSaveAs"), FileName, LabelFilter());
    if (chosen.isEmpty())
        return false;
    const QString path =
        chosen.endsWith(QStringLiteral(".mpt"), Qt::CaseInsensitive) ? chosen : chosen + ".mpt";
    aLabelPrint->Sort();
    aLabelPrint->SaveToFile(path);
    DiscardRecoveryCopy();
    FileName = path;
    ShowFileName();
    AddRecentFile(path);
    return true;
}

// Without global settings, the list is not kept at all.
void TFmMainDesign::AddRecentFile(const QString& path) {
    TGSET* set = TKelvoraApp::GSet();
    if (!set)
        return;
    // Removing first and then prepending moves a file that was already listed to the top instead
    // of listing it twice; the oldest entries beyond MaxLastFiles are dropped, and the list is
    // written at once.
    set->LastFiles.removeAll(path);
    set->LastFiles.prepend(path);
    while (set->LastFiles.size() > TGSET::MaxLastFiles)
        set->LastFiles.removeLast();
    set->WriteSetting();
}

void TFmMainDesign::BuildRecentMenu() {
    // The menu is rebuilt from the list each time, so it reflects files that have since
    // disappeared.
    FRecentMenu->clear();
    const TGSET* set = TKelvoraApp::GSet();
    if (!set)
        return;
    for (const QString& path : set->LastFiles) {
        QAction* action = FRecentMenu->addAction(path);
        // A file that is gone is shown, but cannot be chosen.
        action->setEnabled(QFileInfo::exists(path));
        // Each path is captured by value; Run reports an open failure, and a cancelled QueryClose
        // leaves the open label as it is.
        connect(action, &QAction::triggered, this, [this, path] {
            Run([&] {
                if (!QueryClose())
                    return;
                OpenFile(path);
            });
        });
    }
}
