/*
 * Builds the designer's main window: a right-hand dock with a stack of property panels, a central
 * grid holding two rulers, the scrolling canvas (TLabelDesign) and a check-result line, and menus,
 * toolbars, a status bar and an optional tray icon. Menus and toolbars use actions owned by the
 * command sets in FCommands, found by object name. The canvas reports its requests through
 * signals, most of them queued. Commands run inside Run, which hands any exception to
 * TKelvoraApp::HandleException and then repaints. Every zoom change ends in ApplyZoom, which keeps
 * the canvas size, ruler scale and ruler start in step.
 */
#include "ui/MainDesign.h"

#include "app/ErrorHandler.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "model/DesignZoom.h"
#include "model/LabelPrint.h"
#include "model/RecoveryStore.h"
#include "platform/KelvoraError.h"
#include "ui/canvas/LabelDesign.h"
#include "ui/canvas/VecRuler.h"
#include "ui/canvas/VecScrollBox.h"
#include "ui/commands/ApplicationCommands.h"
#include "ui/commands/EditCommands.h"
#include "ui/commands/FileCommands.h"
#include "ui/commands/ItemCommands.h"
#include "ui/commands/LanguageCommands.h"
#include "ui/dialogs/FmContent.h"
#include "ui/panels/FmPaperProp.h"
#include "ui/panels/PropertyPanel.h"
#include "ui/panels/PropertyPanels.h"
#include "ui/texts/UiTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

namespace {

// Looks a caption up by key in the "Main" section of TUiTexts.
QString Text(QStringView key) {
    return TUiTexts::Text(u"Main", key);
}

// Zoom percentages for the zoom label's context menu, largest first; each becomes a caption such
// as "150%", which ZoomPreset turns back into a rate.
constexpr int ZoomPresets[] = {500, 400, 300, 200, 150, 120, 100, 80, 60, 50};

} // namespace

// The order matters: panels and canvas first, then the signal connections, then the command sets,
// which CreateMenus needs, and only then the label to show.
TFmMainDesign::TFmMainDesign(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FmMainDesign"));
    // The property panels' dock; the panels themselves fill it.
    panelHoder = new QDockWidget(this);
    panelHoder->setObjectName(QStringLiteral("panelHoder"));
    // Movable and floatable but without DockWidgetClosable, so the panel dock cannot be closed.
    panelHoder->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* panelArea = new QStackedWidget(panelHoder);
    panelArea->setObjectName(QStringLiteral("PanelStack"));
    panelArea->setMinimumWidth(240);
    panelHoder->setWidget(panelArea);
    addDockWidget(Qt::RightDockWidgetArea, panelHoder);

    // The canvas in its scroll box, the rulers along it, the check line below.
    auto* centre = new QWidget(this);
    auto* grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    vcrlr1 = new TVecRuler(Qt::Horizontal, centre);
    vcrlr2 = new TVecRuler(Qt::Vertical, centre);
    pnl3 = new TVecScrollBox(centre);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    // Created without a parent and passed to pnl3 through setWidget; the canvas is then given the
    // scroll box, both rulers and the dock so it can follow them.
    aDesigner = new TLabelDesign;
    aDesigner->setObjectName(QStringLiteral("aDesigner"));
    pnl3->setWidget(aDesigner);
    aDesigner->SetScrollBox(pnl3);
    aDesigner->SetRulers(vcrlr1, vcrlr2);
    aDesigner->SetHolder(panelHoder);
    // One panel per item kind, and the label's own panel.
    auto* labelPage = new TFmPaperProp(panelArea);
    panelArea->addWidget(labelPage);
    labelPage->SetOwnerDesigner(aDesigner);
    connect(labelPage, &TFmPaperProp::PropertiesRequested, this, &TFmMainDesign::LabelProperties,
            Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::LabelDialogRequested, this, &TFmMainDesign::LabelProperties,
            Qt::QueuedConnection);
    // Item panels keyed by kind name; the map, the stack and the label page all go to the canvas
    // through SetPanels.
    std::map<QString, TPropertyPanel*> panels;
    for (const char16_t* kind : {u"TLabelText", u"TLabelBar1D", u"TLabelBar2D", u"TLabelLine", u"TLabelRect",
                                 u"TLabelPic", u"TLabelPdf", u"TLabelGrid", u"TLabelConvert"}) {
        TPropertyPanel* panel = CreatePropertyPanel(QStringView(kind), panelArea);
        panelArea->addWidget(panel);
        panels.emplace(QString::fromUtf16(kind), panel);
    }
    aDesigner->SetPanels(panelArea, labelPage, std::move(panels));
    // Hidden at first; the canvas, given it through SetCheckResultPanel, decides when it shows.
    Panel_CheckResult = new QLabel(centre);
    Panel_CheckResult->setObjectName(QStringLiteral("Panel_CheckResult"));
    Panel_CheckResult->setStyleSheet(QStringLiteral("QLabel { color: #b00020; padding: 3px; }"));
    Panel_CheckResult->hide();
    aDesigner->SetCheckResultPanel(Panel_CheckResult);
    // Fills the grid cell where the rulers meet; a square of ruler thickness lines both rulers up
    // with the scroll box.
    auto* corner = new QWidget(centre);
    corner->setFixedSize(TVecRuler::Thickness, TVecRuler::Thickness);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(vcrlr1, 0, 1);
    grid->addWidget(vcrlr2, 1, 0);
    grid->addWidget(pnl3, 1, 1);
    // The check line spans both columns of the bottom row.
    grid->addWidget(Panel_CheckResult, 2, 0, 1, 2);
    setCentralWidget(centre);

    // Rulers count millimetres, so the pixel scroll position is divided by pixels per millimetre
    // at the current zoom. Example: 300 dpi at zoom 1.0 gives 300 / 25.4 = 11.81 px/mm, and a
    // scroll of 590 px starts the ruler at about 50 mm. Without a document the position is divided
    // by 1.
    connect(pnl3, &TVecScrollBox::HorizontalScrolled, this, [this](int position) {
        vcrlr1->SetStart(position / (Document() ? Document()->FDPI / 25.4 * Zoom() : 1.0));
    });
    connect(pnl3, &TVecScrollBox::VerticalScrolled, this, [this](int position) {
        vcrlr2->SetStart(position / (Document() ? Document()->FDPI / 25.4 * Zoom() : 1.0));
    });
    connect(pnl3, &TVecScrollBox::WheelTurned, this, &TFmMainDesign::OnWheel);
    // The canvas fills at least the visible area.
    connect(pnl3, &TVecScrollBox::Resized, aDesigner, &TLabelDesign::UpdateSize);

    // The canvas's notifications, handled after its own event has finished.
    connect(
        aDesigner, &TLabelDesign::SaveRequested, this, [this] { Run([this] { Save(false); }); },
        Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::ZoomStoreRequested, this, &TFmMainDesign::StoreZoomAndApply,
            Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::ZoomInRequested, this, &TFmMainDesign::ZoomIn, Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::ZoomOutRequested, this, &TFmMainDesign::ZoomOut, Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::Zoom100Requested, this, &TFmMainDesign::Zoom100, Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::ZoomFitRequested, this, &TFmMainDesign::FitZoom, Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::SelectionChanged, this, &TFmMainDesign::UpdateAvailability,
            Qt::QueuedConnection);
    connect(aDesigner, &TLabelDesign::Modified, this, &TFmMainDesign::UpdateAvailability,
            Qt::QueuedConnection);
    // A direct connection, but the dialog still opens from a zero-delay timer, after the canvas's
    // event. The item pointer is captured as it is, so OpenItemDialog checks it is still in the
    // document.
    connect(aDesigner, &TLabelDesign::ItemDialogRequested, this, [this](TLabelItem* item) {
        QTimer::singleShot(0, this, [this, item] { OpenItemDialog(item); });
    });
    // The message is rethrown inside Run so it reaches the application's error handler like any
    // failed command, and the canvas is repainted afterwards.
    connect(
        aDesigner, &TLabelDesign::Failed, this,
        [this](const QString& message) { Run([&] { throw EKelvoraError(message); }); }, Qt::QueuedConnection);

    // Each command set gets this window by reference. They must exist before CreateMenus,
    // UpdateMsg and UpdateAvailability, which all walk FCommands.
    FCommands << new TFileCommands(*this) << new TEditCommands(*this) << new TItemCommands(*this)
              << new TApplicationCommands(*this) << new TLanguageCommands(*this);
    CreateMenus();
    CreateStatusBar();
    CreateTray();
    StartRecovery();

    // A label named on the command line, or a new one.
    const QString path = arguments.join(u' ');
    // Every branch starts with ActionNew, so a document exists even when the named file is missing
    // or fails to open.
    if (path.isEmpty()) {
        ActionNew();
    } else if (!QFileInfo::exists(path)) {
        ActionNew();
        const QString missing = Text(u"sMsgFile") + path + Text(u"sMsgNotExist");
        // Thrown from a zero-delay timer, after the event loop has started and TDesigner::Run has
        // installed the message-box handler, so the warning shows as a dialog.
        QTimer::singleShot(0, this, [this, missing] { Run([&] { throw EKelvoraError(missing); }); });
    } else {
        ActionNew();
        // HasFilePara is set only when OpenFile returns without throwing; a failure is reported by
        // Run and leaves the new label in place.
        QTimer::singleShot(0, this, [this, path] {
            Run([&] {
                OpenFile(path);
                HasFilePara = true;
            });
        });
    }
    // UpdateMsg, registered with TUiTexts::Follow, sets every caption.
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    resize(1280, 800);
}

TFmMainDesign::~TFmMainDesign() {
    // The canvas goes before the document it shows.
    aDesigner->SetLabelPrint(nullptr);
}

// Searches the sets in FCommands order and their actions in turn; the first action with a matching
// object name wins, and nullptr comes back when none matches.
QAction* TFmMainDesign::Action(QStringView key) const {
    for (const TCommandSet* set : FCommands)
        for (QAction* action : set->Actions())
            if (action->objectName() == key)
                return action;
    return nullptr;
}

// Any exception is caught, of any type. Repaint runs whether or not the command threw, so changes
// made before a failure still show.
void TFmMainDesign::Run(const std::function<void()>& command) {
    try {
        command();
    } catch (...) {
        TKelvoraApp::HandleException(std::current_exception());
    }
    Repaint();
}

// Throws instead of returning a flag, so a command inside Run stops at once and its message
// reaches the error handler.
void TFmMainDesign::RequireLabel() const {
    if (!aLabelPrint)
        throw EKelvoraError(Text(u"sMsgLabelNoCreate"));
}

// ---- menus, status bar, tray

void TFmMainDesign::CreateMenus() {
    const auto find = [this](const char16_t* key) { return Action(QStringView(key)); };
    // Menus are created with empty titles; each object name is the text key UpdateMsg later uses
    // for the title.
    const auto menu = [this](const char* name) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        FMenus << m;
        return m;
    };
    // A nullptr key adds a separator; a key with no matching action is skipped.
    const auto addAll = [&](QMenu* m, std::initializer_list<const char16_t*> keys) {
        for (const char16_t* key : keys) {
            if (!key)
                m->addSeparator();
            else if (QAction* action = find(key))
                m->addAction(action);
        }
    };
    QMenu* file = menu("BarButtonFile");
    addAll(file, {u"ActionNew", u"ActionOpen"});
    // Rebuilt by BuildRecentMenu each time it is about to show, so it reflects the current list
    // without other bookkeeping.
    FRecentMenu = file->addMenu(QString());
    FRecentMenu->setObjectName(QStringLiteral("ActionReopen"));
    connect(FRecentMenu, &QMenu::aboutToShow, this, &TFmMainDesign::BuildRecentMenu);
    addAll(file, {u"ActionSave", u"ActionSaveAs", nullptr, u"ActionPrint", u"ActionPreview",
                  u"ActionSaveToPic", nullptr, u"ActionPaperProperty", nullptr, u"ActionExit"});
    QMenu* edit = menu("BarButtonEdit");
    addAll(edit, {u"ActionUndo",
                  u"ActionRedo",
                  nullptr,
                  u"ActionCopy",
                  u"ActionDelete",
                  u"ActionClear",
                  nullptr,
                  u"ActionAlignLeft",
                  u"ActionAlignCenterH",
                  u"ActionAlignRight",
                  u"ActionAlignTop",
                  u"ActionAlignCenterV",
                  u"ActionAlignBottom",
                  u"ActionMiddleH",
                  u"ActionMiddleV",
                  nullptr,
                  u"ActionSpaceH",
                  u"ActionSpaceV",
                  u"ActionSameWidth",
                  u"ActionSameHeight",
                  u"ActionSameFont",
                  nullptr,
                  u"ActionTop",
                  u"ActionBottom",
                  nullptr,
                  u"ActionUp",
                  u"ActionDown",
                  u"ActionLeft",
                  u"ActionRight",
                  nullptr,
                  u"ActionLarger",
                  u"ActionSmall",
                  nullptr});
    // The item-creation buttons follow the separator that ends the list above.
    addAll(edit, {u"ButtonText", u"ButtonBarcode", u"Button2D", u"ButtonShape", u"ButtonLine", u"ButtonGrid",
                  u"ButtonReverse", u"ButtonImage", u"ButtonPdf"});
    QMenu* language = menu("BarButtonLanguage");
    addAll(language,
           {u"ActionChinese", u"ActionEnglish", u"ActionPortugal", u"ActionKorean", u"ActionTraditional"});
    QMenu* application = menu("BarButtonApplication");
    addAll(application, {u"ButtonPara", u"ButtonSN", u"ActionExp", u"ActionCheck", nullptr, u"ButtonData",
                         u"ButtonDatabase", u"ButtonTxt", u"ActionSaveItem", u"ActionBrowData", nullptr,
                         u"ActionScanStrategy", u"ActionScanWork", u"ActionSearchWork", u"ActionPrintService",
                         nullptr, u"ActionSetting", u"ActionLog"});
    QMenu* help = menu("BarButtonHelp");
    addAll(help, {u"ActionLink", u"ActionManual", nullptr, u"ActionAbout"});

    // Toolbars are fixed in place and named after their object names.
    const auto bar = [this](const char* name, Qt::ToolButtonStyle style) {
        QToolBar* toolBar = addToolBar(QString::fromLatin1(name));
        toolBar->setObjectName(QString::fromLatin1(name));
        toolBar->setToolButtonStyle(style);
        toolBar->setMovable(false);
        return toolBar;
    };
    QToolBar* files = bar("FileBar", Qt::ToolButtonTextBesideIcon);
    for (const char16_t* key : {u"ActionNew", u"ActionOpen", u"ActionSave", u"ActionPrint", u"ActionPreview"})
        files->addAction(find(key));
    QToolBar* items = bar("ItemBar", Qt::ToolButtonTextBesideIcon);
    for (const char16_t* key : {u"ButtonText", u"ButtonBarcode", u"Button2D", u"ButtonShape", u"ButtonLine",
                                u"ButtonGrid", u"ButtonReverse", u"ButtonImage", u"ButtonPdf"})
        items->addAction(find(key));
    // Puts the layout and data bars on a second toolbar row.
    addToolBarBreak();
    QToolBar* layout = bar("LayoutBar", Qt::ToolButtonIconOnly);
    for (const char16_t* key :
         {u"ActionUndo", u"ActionRedo", u"ActionLarger", u"ActionSmall", u"ActionAlignLeft",
          u"ActionAlignCenterH", u"ActionAlignRight", u"ActionAlignTop", u"ActionAlignCenterV",
          u"ActionAlignBottom", u"ActionMiddleH", u"ActionMiddleV", u"ActionSameWidth", u"ActionSameHeight",
          u"ActionSameFont", u"ActionTop", u"ActionBottom", u"ActionDelete"})
        layout->addAction(find(key));
    QToolBar* data = bar("DataBar", Qt::ToolButtonIconOnly);
    for (const char16_t* key : {u"ButtonPara", u"ButtonSN", u"ActionExp", u"ActionCheck", u"ButtonData",
                                u"ButtonDatabase", u"ButtonTxt"})
        data->addAction(find(key));
}

void TFmMainDesign::CreateStatusBar() {
    FFileLabel = new QLabel(this);
    FFileLabel->setObjectName(QStringLiteral("StatusFileName"));
    // Stretch factor 1 lets the file name take the free width; the zoom label is a permanent
    // widget at the right end.
    statusBar()->addWidget(FFileLabel, 1);
    FZoomLabel = new QLabel(this);
    FZoomLabel->setObjectName(QStringLiteral("StatusZoom"));
    FZoomLabel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FZoomLabel, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        // A local menu: exec blocks until a preset is chosen or the menu closes, and the caption
        // goes to ZoomPreset.
        QMenu presets;
        for (int rate : ZoomPresets) {
            const QString caption = QStringLiteral("%1%").arg(rate);
            presets.addAction(caption, this, [this, caption] { ZoomPreset(caption); });
        }
        presets.exec(FZoomLabel->mapToGlobal(at));
    });
    statusBar()->addPermanentWidget(FZoomLabel);
}

void TFmMainDesign::CreateTray() {
    // Without a system tray FTray stays null, and every use of it checks for that.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // A new tray icon is hidden until SetPrintServiceListening(true) shows it.
    FTray = new QSystemTrayIcon(windowIcon(), this);
    auto* menu = new QMenu(this);
    QAction* show = menu->addAction(QString());
    show->setObjectName(QStringLiteral("ActionTrayShow"));
    connect(show, &QAction::triggered, this, [this] {
        showNormal();
        raise();
        activateWindow();
    });
    QAction* quit = menu->addAction(QString());
    quit->setObjectName(QStringLiteral("ActionTrayExit"));
    connect(quit, &QAction::triggered, this, [this] {
        if (QMessageBox::question(this, windowTitle(), Text(u"sMsgSureExit")) == QMessageBox::Yes)
            QApplication::quit();
    });
    FTray->setContextMenu(menu);
}

void TFmMainDesign::SetPrintServiceListening(bool listening) {
    // The flag lets changeEvent decide whether minimizing should hide the window.
    FServiceListening = listening;
    if (FTray)
        FTray->setVisible(listening);
}

void TFmMainDesign::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimizing while the print service listens and a tray exists hides the window to the tray.
    // The hide is deferred so the state change finishes first; with no tray the window stays
    // minimized, since it could not be brought back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && FServiceListening && FTray)
        QTimer::singleShot(0, this, &QWidget::hide);
}

// ---- texts

void TFmMainDesign::UpdateMsg() {
    setWindowTitle(QStringLiteral("Kelvora") + Text(u"FormTitle") + QStringLiteral(" V2.0"));
    for (TCommandSet* set : FCommands)
        set->Relabel();
    // Menu titles and tray action texts use their object names as text keys; the recent menu is
    // not in FMenus, so it gets its title separately.
    for (QMenu* m : FMenus)
        m->setTitle(Text(m->objectName()));
    FRecentMenu->setTitle(Text(u"ActionReopen"));
    if (FTray) {
        FTray->setToolTip(windowTitle());
        for (QAction* action : FTray->contextMenu()->actions())
            action->setText(Text(action->objectName()));
    }
    aDesigner->UpdateMsg();
    ShowFileName();
    UpdateAvailability();
}

void TFmMainDesign::ShowFileName() {
    FFileLabel->setText(FileName);
}

// ---- zoom

double TFmMainDesign::Zoom() const {
    return aDesigner->Zoom();
}

// Order: set the zoom, resize the canvas, give the rulers DPI and scale, place them, then
// recompute both ruler starts from the scroll bars, whose values may have changed with the new
// size. UpdateAvailability then rewrites the zoom label.
void TFmMainDesign::ApplyZoom(double zoom) {
    aDesigner->SetZoom(zoom);
    aDesigner->UpdateSize();
    if (TLabelPrint* doc = Document()) {
        vcrlr1->SetDPI(doc->FDPI);
        vcrlr2->SetDPI(doc->FDPI);
    }
    vcrlr1->SetScale(zoom);
    vcrlr2->SetScale(zoom);
    aDesigner->UpdateRulerPos();
    const double p = Document() ? Document()->FDPI / 25.4 * zoom : 1.0;
    vcrlr1->SetStart(pnl3->horizontalScrollBar()->value() / p);
    vcrlr2->SetStart(pnl3->verticalScrollBar()->value() / p);
    UpdateAvailability();
}

void TFmMainDesign::FitZoom() {
    if (!Document())
        return;
    // The zoom that fits the label into the viewport; its percentage is stored in the document's
    // FzoomRate.
    const double zoom = TDesignZoom::Fit(*Document(), pnl3->viewport()->width(), pnl3->viewport()->height());
    Document()->FzoomRate = TDesignZoom::Rate(zoom);
    ApplyZoom(zoom);
}

void TFmMainDesign::ZoomIn() {
    const double zoom = TDesignZoom::In(Zoom());
    // At the zoom limit nothing changes, so nothing is stored or redrawn.
    if (zoom == Zoom())
        return;
    if (Document())
        Document()->FzoomRate = TDesignZoom::Rate(zoom);
    ApplyZoom(zoom);
}

void TFmMainDesign::ZoomOut() {
    // Nothing happens when TDesignZoom::Out leaves the zoom as it is.
    const double zoom = TDesignZoom::Out(Zoom());
    if (zoom != Zoom())
        ApplyZoom(zoom);
}

void TFmMainDesign::Zoom100() {
    if (Document())
        Document()->FzoomRate = 100;
    ApplyZoom(1.0);
}

void TFmMainDesign::ZoomPreset(const QString& caption) {
    // Example: the caption "150%" gives rate 150, which is stored and applied as zoom 1.5.
    const int rate = TDesignZoom::PresetRate(caption);
    if (Document())
        Document()->FzoomRate = rate;
    ApplyZoom(rate / 100.0);
}

// The canvas has already changed its own zoom; this stores the rate and reapplies it so size and
// rulers follow.
void TFmMainDesign::StoreZoomAndApply() {
    if (Document())
        Document()->FzoomRate = TDesignZoom::Rate(Zoom());
    ApplyZoom(Zoom());
}

void TFmMainDesign::OnWheel(QWheelEvent* event) {
    // In wheel mode 1 the wheel does not zoom: only Shift with the wheel is handled, moving the
    // horizontal bar one step left for an upward turn and right for a downward one. Without Shift
    // the event is left unaccepted.
    if (aDesigner->wheelMode == 1) {
        // Shift alone turns the wheel sideways.
        if (event->modifiers() == Qt::ShiftModifier) {
            QScrollBar* h = pnl3->horizontalScrollBar();
            h->setValue(h->value() - (event->angleDelta().y() > 0 ? h->singleStep() : -h->singleStep()));
            event->accept();
        }
        return;
    }
    // Otherwise a vertical turn zooms one step in or out, and the event is accepted even when the
    // delta is zero.
    if (event->angleDelta().y() > 0)
        ZoomIn();
    else if (event->angleDelta().y() < 0)
        ZoomOut();
    event->accept();
}

// ---- refresh

void TFmMainDesign::Repaint() {
    // Redraws the canvas, refreshes its editor state and updates the actions' availability.
    aDesigner->DocumentChanged();
    aDesigner->UpdateEditor();
    UpdateAvailability();
}

void TFmMainDesign::RefreshValues() {
    // Recomputes text values, text sizes and the check result inside Run, so errors are reported
    // and the canvas is repainted afterwards.
    Run([this] {
        if (!Document())
            return;
        Document()->UpdateTextValueShowingErrors();
        aDesigner->UpdateTextSize();
        aDesigner->UpdateCheckResult();
    });
}

void TFmMainDesign::UpdateAvailability() {
    for (TCommandSet* set : FCommands)
        set->UpdateAvailability();
    // Example: at zoom 1.2 the label reads "<magnification text>: 120%".
    FZoomLabel->setText(
        QStringLiteral("%1: %2%").arg(Text(u"sMsgMagnification")).arg(TDesignZoom::Rate(Zoom())));
}

void TFmMainDesign::EngageInputGuard() {
    // Set before a modal dialog opens; nothing happens when there are no settings.
    if (TGSET* set = TKelvoraApp::GSet())
        set->InputGuard().Set();
}

void TFmMainDesign::ReleaseInputGuard() {
    // The click that closed the dialog is still on its way to the canvas.
    QTimer::singleShot(200, this, [] {
        if (TGSET* set = TKelvoraApp::GSet())
            set->InputGuard().Reset();
    });
}

// ---- item dialogs

void TFmMainDesign::OpenItemDialog(TLabelItem* item) {
    // The request was queued: the item may have gone since.
    if (!Document() || Document()->IndexOf(item) < 0)
        return;
    // Text and barcodes edit their content; pictures choose their picture.
    if (!EditItemContent(*item))
        EditPicture(item);
}

// Returns true for text, 1D and 2D barcode items whether or not the dialog changed anything; false
// lets OpenItemDialog try a picture instead.
bool TFmMainDesign::EditItemContent(TLabelItem& item) {
    const QString kind = item.KindName();
    if (kind != u"TLabelText" && kind != u"TLabelBar1D" && kind != u"TLabelBar2D")
        return false;
    Run([&] {
        EngageInputGuard();
        const bool changed = TFmContent::Edit(*Document(), item, this);
        ReleaseInputGuard();
        if (!changed)
            return;
        // A changed text item is resized to fit its font, and the ruler is updated for every
        // changed item.
        if (kind == u"TLabelText")
            item.ChangeSizeByFontSize();
        aDesigner->UpdateRuler();
    });
    return true;
}

// ---- closing

bool TFmMainDesign::QueryClose() {
    // With no document or no changes the window may close at once. Otherwise Cancel keeps it open,
    // No closes it without saving, and Yes closes it only when Save(true) returns true; an
    // exception thrown by Save is reported and counts as not saved.
    if (!Document() || !Document()->IsModified)
        return true;
    const auto answer = QMessageBox::question(this, Text(u"sMsgFileSave"), Text(u"sMsgModified"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    bool saved = false;
    Run([&] { saved = Save(true); });
    return saved;
}

void TFmMainDesign::closeEvent(QCloseEvent* event) {
    // An ignored close event keeps the window and the application running.
    if (!QueryClose()) {
        event->ignore();
        return;
    }
    // A clean exit leaves nothing to recover.
    DiscardRecoveryCopy();
    event->accept();
}
