/*
 * Shows what a print job of a label would put on paper, one sheet at a time, with paging, zoom and
 * a print action. SetLabel stores the label and counts, asks a TPrintJob how many records it can
 * supply, and derives the sheet count from rows times columns per sheet. DrawSheet renders only
 * the current page through a fresh TPrintJob and hands the image to the sheet view; FDrawnPage
 * keeps it from rendering the same page twice in a row. Larger, Smaller, the drop-down and Fit set
 * FScale and FAutoScale, and ShowScale pushes both to the view, the status panel and the
 * drop-down. Nothing renders before the first show, and a resize refits only while FAutoScale is
 * set.
 */
#include "ui/dialogs/FmPreview.h"

#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "print/PrintJob.h"
#include "ui/canvas/VecScrollBox.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/PreviewSheetView.h"
#include "ui/texts/UiTexts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr QStringView Section = u"FmPreview";

// The wait cursor while a sheet renders or a job prints, whatever happens.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is barred so that one override is never restored twice, which would pop an override
    // someone else pushed.
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The action gets no text here; UpdateMsg sets it. An empty QKeySequence leaves the action without
// a shortcut.
QAction* MakeAction(const QString& name, const QKeySequence& key, QWidget* parent) {
    auto* action = new QAction(parent);
    action->setObjectName(name);
    action->setShortcut(key);
    return action;
}

QLabel* StatusPanel(const QString& name, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(90);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}
} // namespace

TFmPreview::TFmPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmPreview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    resize(900, 700);

    // The actions and panels must exist before UpdatePaging and ShowScale run at the end of the
    // constructor.
    FActionPrint = MakeAction(QStringLiteral("Action_Print"), QKeySequence::Print, this);
    FActionClose = MakeAction(QStringLiteral("Action_Close"), QKeySequence(), this);
    FActionPrev = MakeAction(QStringLiteral("Action_Prev"), QKeySequence(Qt::Key_PageUp), this);
    FActionNext = MakeAction(QStringLiteral("Action_Next"), QKeySequence(Qt::Key_PageDown), this);
    FActionLarger = MakeAction(QStringLiteral("Action_Larger"), QKeySequence::ZoomIn, this);
    FActionSmaller = MakeAction(QStringLiteral("Action_Smaller"), QKeySequence::ZoomOut, this);
    connect(FActionPrint, &QAction::triggered, this, &TFmPreview::PrintLabel);
    connect(FActionClose, &QAction::triggered, this, &QDialog::reject);
    connect(FActionPrev, &QAction::triggered, this, &TFmPreview::PrevPage);
    connect(FActionNext, &QAction::triggered, this, &TFmPreview::NextPage);
    connect(FActionLarger, &QAction::triggered, this, &TFmPreview::Larger);
    connect(FActionSmaller, &QAction::triggered, this, &TFmPreview::Smaller);

    FScaleBox = new QComboBox(this);
    FScaleBox->setObjectName(QStringLiteral("cbScale"));
    // The empty first entry is the fit entry: UpdateMsg gives it its text, ScaleChosen treats
    // index 0 as Fit, and ShowScale selects it while fitting. Every other entry carries its
    // percentage as data, which ShowScale looks up with findData.
    FScaleBox->addItem(QString());
    for (const int scale : Scales)
        FScaleBox->addItem(QStringLiteral("%1%").arg(scale), scale);
    FScaleBox->setMinimumContentsLength(6);
    // activated fires only on a user's choice, so ShowScale changing the current index does not
    // call back into ScaleChosen.
    connect(FScaleBox, &QComboBox::activated, this, &TFmPreview::ScaleChosen);

    FTopBar = new QToolBar(this);
    FTopBar->setObjectName(QStringLiteral("tbTop"));
    FTopBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FTopBar->addAction(FActionPrint);
    FTopBar->addSeparator();
    FTopBar->addAction(FActionPrev);
    FTopBar->addAction(FActionNext);
    FTopBar->addSeparator();
    FTopBar->addAction(FActionLarger);
    FTopBar->addAction(FActionSmaller);
    FTopBar->addWidget(FScaleBox);
    FTopBar->addSeparator();
    FTopBar->addAction(FActionClose);

    FScrollBox = new TVecScrollBox(this);
    FScrollBox->setObjectName(QStringLiteral("sbSheet"));
    FScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FScrollBox->setBackgroundRole(QPalette::Dark);
    FView = new TPreviewSheetView;
    FScrollBox->setWidget(FView);
    // The filter sits on both the viewport and the view, so the wheel and the middle button work
    // over the sheet and over the margin around it.
    FScrollBox->viewport()->installEventFilter(this);
    FView->installEventFilter(this);
    // The arrow cursor matches the starting wheel mode 1 (scrolling); ToggleWheelMode changes it.
    FScrollBox->viewport()->setCursor(Qt::ArrowCursor);

    FPageLabel = StatusPanel(QStringLiteral("lbPage"), this);
    FScaleLabel = StatusPanel(QStringLiteral("lbScale"), this);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(4, 2, 4, 2);
    bottom->addWidget(FPageLabel);
    bottom->addWidget(FScaleLabel);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTopBar);
    layout->addWidget(FScrollBox, 1);
    layout->addLayout(bottom);

    // With no label yet this shows "0/0" with both page actions off, and 100% selected in the
    // drop-down.
    UpdatePaging();
    ShowScale();
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

TFmPreview::~TFmPreview() = default;

void TFmPreview::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    FActionPrint->setText(TUiTexts::Text(Section, u"Action_Print"));
    FActionClose->setText(TUiTexts::Text(Section, u"Action_Close"));
    FActionPrev->setText(TUiTexts::Text(Section, u"Action_Prev"));
    FActionNext->setText(TUiTexts::Text(Section, u"Action_Next"));
    FActionLarger->setText(TUiTexts::Text(Section, u"Action_Larger"));
    FActionSmaller->setText(TUiTexts::Text(Section, u"Action_Smaller"));
    FScaleBox->setItemText(0, TUiTexts::Text(Section, u"sMsgAutoScale"));
}

const QImage& TFmPreview::SheetImage() const {
    return FView->Sheet();
}

void TFmPreview::SetLabel(TLabelPrint* aLabel, int nRepeat, int nCnt) {
    FLabel = aLabel;
    // Counts below 1 are raised to 1, so a zero or negative count never empties the job.
    FRepeat = std::max(nRepeat, 1);
    FCnt = std::max(nCnt, 1);
    FIdxPage = 0;
    // -1 makes DrawSheet render page 0 again for the new label even if page 0 was the last one
    // drawn.
    FDrawnPage = -1;
    // The old label's image is dropped so Fit and SheetImage never work from it.
    FView->SetSheet(QImage());
    FPageCnt = 0;
    if (FLabel) {
        try {
            TPrintJob job(*FLabel);
            FCnt = job.RecordCount(FCnt);
        } catch (...) {
            // Drawing the sheet runs the same preparation and shows why.
        }
        // The product is taken in 64 bits so large counts cannot overflow. For example, 3 rows by
        // 2 columns hold 6 labels; FRepeat 2 times FCnt 5 gives 10 labels, and (10 + 6 - 1) / 6 =
        // 2 sheets. With no rows or no columns FPageCnt stays 0.
        const int64_t perSheet = int64_t(FLabel->FRowCount) * FLabel->FColumnCount;
        if (perSheet > 0)
            FPageCnt = int(std::min<int64_t>((int64_t(FRepeat) * FCnt + perSheet - 1) / perSheet, INT32_MAX));
    }
    UpdatePaging();
    // Before the first show, showEvent's timer does the drawing and fitting.
    if (FShown) {
        DrawSheet();
        if (FAutoScale)
            Fit();
    }
}

void TFmPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows, such as after a restore, keep the sheet and scale already set.
    if (FShown)
        return;
    FShown = true;
    // The window appears first; a large sheet renders after it.
    QTimer::singleShot(0, this, [this] {
        DrawSheet();
        // Fit runs after DrawSheet so it measures the new sheet; it also turns fitting on, so the
        // first display is always fitted.
        Fit();
    });
}

void TFmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (FAutoScale && FShown)
        Fit();
}

void TFmPreview::DrawSheet() {
    if (!FLabel || FDrawnPage == FIdxPage)
        return;
    // A sheet that failed is not tried again until the page changes.
    FDrawnPage = FIdxPage;
    QImage sheet;
    try {
        // The busy cursor lives inside the try, so it is restored before the error box appears.
        TBusyCursor busy;
        TPrintJob job(*FLabel);
        sheet = job.Preview(FRepeat, FCnt, FIdxPage);
    } catch (...) {
        FView->SetSheet(QImage());
        TDialogMessages::ShowError(this);
        return;
    }
    FView->SetSheet(std::move(sheet));
    // The current scale is passed again along with the new sheet.
    FView->SetScale(FScale);
}

void TFmPreview::UpdatePaging() {
    FActionPrev->setEnabled(FIdxPage > 0);
    FActionNext->setEnabled(FIdxPage + 1 < FPageCnt);
    // For example, 3 sheets on index 2 shows "3/3" and turns Next off; no sheets shows "0/0".
    FPageLabel->setText(QStringLiteral("%1/%2").arg(FPageCnt > 0 ? FIdxPage + 1 : 0).arg(FPageCnt));
}

void TFmPreview::PrevPage() {
    if (FIdxPage <= 0)
        return;
    --FIdxPage;
    UpdatePaging();
    DrawSheet();
}

void TFmPreview::NextPage() {
    if (FIdxPage + 1 >= FPageCnt)
        return;
    ++FIdxPage;
    UpdatePaging();
    DrawSheet();
}

int TFmPreview::LargerScale(int scale) {
    // A scale already above the step range (500 from the list) stays.
    if (scale >= MaxStepScale)
        return scale;
    // Below 200 the step is 10, from 200 on it is 20, capped at 400: 190 gives 200, 200 gives 220,
    // 395 gives 400.
    return std::min(scale < 200 ? scale + 10 : scale + 20, MaxStepScale);
}

int TFmPreview::SmallerScale(int scale) {
    // A fitted scale below the step range stays rather than growing.
    if (scale <= MinStepScale)
        return scale;
    // 210 gives 190, 110 gives 100, 25 gives 20 because of the floor.
    const int smaller = std::max(scale < 200 ? scale - 10 : scale - 20, MinStepScale);
    // A result from 96 to 104 snaps to 100, so stepping down from a fitted 113 lands on 100 rather
    // than 103.
    return smaller >= 96 && smaller <= 104 ? 100 : smaller;
}

void TFmPreview::Larger() {
    SetScale(LargerScale(FScale));
}

void TFmPreview::Smaller() {
    SetScale(SmallerScale(FScale));
}

void TFmPreview::SetScale(int percent) {
    FAutoScale = false;
    // The upper bound is the last drop-down entry, 500, so no scale beyond the list can be set.
    FScale = std::clamp(percent, 1, Scales[std::size(Scales) - 1]);
    ShowScale();
}

void TFmPreview::ScaleChosen(int index) {
    if (index <= 0)
        Fit();
    else
        SetScale(FScaleBox->itemData(index).toInt());
}

void TFmPreview::Fit() {
    FAutoScale = true;
    const QImage& sheet = FView->Sheet();
    if (!sheet.isNull()) {
        // A 20 pixel margin is kept. For a 900 by 700 box and a 1200 by 800 sheet: 680/800 = 0.85
        // and 880/1200 = 0.733, so the smaller factor gives 73%. A null sheet leaves FScale
        // unchanged but still turns fitting on.
        const double byHeight = double(FScrollBox->height() - 20) / sheet.height();
        const double byWidth = double(FScrollBox->width() - 20) / sheet.width();
        FScale = std::max(1, int(std::lround(std::min(byHeight, byWidth) * 100)));
    }
    ShowScale();
}

void TFmPreview::ShowScale() {
    FView->SetScale(FScale);
    FScaleLabel->setText(QStringLiteral("%1%").arg(FScale));
    const int fixed = FScaleBox->findData(FScale);
    // A stepped scale such as 110 is not in the list; findData then gives -1 and the drop-down
    // shows no entry.
    FScaleBox->setCurrentIndex(FAutoScale ? 0 : fixed);
}

bool TFmPreview::WheelTurned(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A purely horizontal turn still counts, using the x delta.
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    // Returning false lets the event carry on to the scroll box.
    if (turn == 0)
        return false;
    if (FWheelMode == 0) {
        // Turning toward the user (negative) zooms out.
        if (turn < 0)
            Smaller();
        else
            Larger();
        return true;
    }
    // Shift, or a turn with no vertical part, scrolls sideways.
    const bool sideways = event->modifiers() == Qt::ShiftModifier || delta.y() == 0;
    QScrollBar* bar = sideways ? FScrollBox->horizontalScrollBar() : FScrollBox->verticalScrollBar();
    // Each event moves one single step whatever the size of the delta; turning down moves the bar
    // forward.
    bar->setValue(bar->value() + (turn < 0 ? bar->singleStep() : -bar->singleStep()));
    return true;
}

void TFmPreview::ToggleWheelMode() {
    FWheelMode = FWheelMode == 1 ? 0 : 1;
    // The four-way arrow marks zoom mode.
    const Qt::CursorShape shape = FWheelMode == 1 ? Qt::ArrowCursor : Qt::SizeAllCursor;
    FScrollBox->viewport()->setCursor(shape);
    FView->setCursor(shape);
}

bool TFmPreview::eventFilter(QObject* watched, QEvent* event) {
    // The sheet and the box around it take the wheel and the middle button alike.
    if (event->type() == QEvent::Wheel && WheelTurned(static_cast<QWheelEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        ToggleWheelMode();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFmPreview::PrintLabel() {
    if (!FLabel)
        return;
    // The job is made outside the try so the catch can still ask how many labels it completed.
    TPrintJob job(*FLabel);
    QString endedShort;
    try {
        TBusyCursor busy;
        // The printer makes the copies when the sheet holds one label.
        const bool systemCopies = int64_t(FLabel->FRowCount) * FLabel->FColumnCount == 1;
        job.Print(FRepeat, FCnt, systemCopies, 0, TClock::Now());
        endedShort = job.EndedShort();
    } catch (...) {
        TDialogMessages::ShowError(this);
        // Sheets composed before the failure went out: the caller must keep
        // the serial numbers and records they used.
        if (job.LabelsDone() > 0)
            accept();
        return;
    }
    // Text from the job about a short run is shown before the window closes.
    if (!endedShort.isEmpty())
        TDialogMessages::ShowInformation(this, windowTitle(), endedShort);
    accept();
}
