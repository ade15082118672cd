/*
 * Turns pointer and key input into selection, move and resize calls on the bound label document,
 * and paints the label through the cached layer with selection marks and a rubber band drawn on
 * top. Positions pass through PixelsPerMm: ToLabelX and ToLabelY map canvas pixels to label units
 * less the label's left and top offset, and ToCanvas maps millimetres back to pixels. A press
 * takes its gesture from the OPeratingType that Hover sets, each move updates the document and
 * repaints only the selection's area, and the release ends the gesture and resets to SELECTING.
 * Changed and DocumentChanged pass a change on to the repaint, the rulers, the property panel and
 * the check result, while Guarded turns exceptions into the Failed signal.
 */
#include "ui/canvas/LabelDesign.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "items/LabelText.h"
#include "model/LabelPrint.h"
#include "platform/Fixed4.h"
#include "platform/KelvoraError.h"
#include "ui/canvas/VecRuler.h"
#include "ui/canvas/VecScrollBox.h"
#include "ui/panels/PropertyPanel.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// Colour of the dotted selection frames and of the filled corner handles.
const QColor MarkColor(0, 51, 204);
// Handle radius in pixels; SelectionArea pads by it so that a repaint also covers the handles.
constexpr double HandleRadius = 5;

// Maps the document's handle direction to a sizing state; any value other than the three named
// corners becomes left-bottom.
TLabelMouseState CornerState(int direction) {
    switch (direction) {
    case TLabelPrint::LeftTopSizing:
        return LEFTTOPSIZING;
    case TLabelPrint::RightTopSizing:
        return RIGHTTOPSIZING;
    case TLabelPrint::RightBottomSizing:
        return RIGHTBOTTOMSIZING;
    default:
        return LEFTBOTTOMSIZING;
    }
}

} // namespace

TLabelDesign::TLabelDesign(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background before a paint, so paintEvent has to cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse tracking delivers moves with no button held, so Hover can keep the gesture state and
    // the cursor current.
    setMouseTracking(true);
    timer1.setInterval(1000);
    timer1.setSingleShot(true);
    // timer1 fires once, one second after UpdateSize starts it, and then accepts input again by
    // clearing IsSizing.
    connect(&timer1, &QTimer::timeout, this, [this] { IsSizing = false; });
    SetCursorForWheelMode();
}

TLabelDesign::~TLabelDesign() = default;

// The document's own error type and standard exceptions both become a Failed signal; any other
// exception type passes through.
template <class TOperation> void TLabelDesign::Guarded(TOperation operation) {
    try {
        operation();
    } catch (const EKelvoraError& e) {
        emit Failed(e.Message());
    } catch (const std::exception& e) {
        emit Failed(QString::fromLocal8Bit(e.what()));
    }
}

void TLabelDesign::SetLabelPrint(TLabelPrint* doc) {
    FLabelPrint = doc;
    // A field losing focus as the window closes would write to an item of
    // the document that goes.
    for (auto& [kind, panel] : FPanels)
        panel->OwnerObj = nullptr;
    // Drops the live item list, which points into the previous document, and marks the cached
    // layer stale so the next paint draws the new label.
    FLayer.SetLive({});
    FLayer.Invalidate();
    // A gesture that was in progress does not carry over to the new document.
    OPeratingType = SELECTING;
    update();
}

void TLabelDesign::SetRulers(TVecRuler* horizontal, TVecRuler* vertical) {
    ruX = horizontal;
    ruY = vertical;
}

void TLabelDesign::SetZoom(double zoom) {
    FZoom = zoom;
    FLayer.Invalidate();
    update();
}

double TLabelDesign::PixelsPerMm() const {
    // Without a document, or with a DPI that is not positive, 300 is used; 300 dpi at zoom 1 gives
    // 300 / 25.4 ≈ 11.81 pixels per millimetre.
    const int dpi = FLabelPrint && FLabelPrint->FDPI > 0 ? FLabelPrint->FDPI : 300;
    return dpi / 25.4 * FZoom;
}

// Pixels become millimetres, and the millimetres times 10000, rounded, become the Fixed4 count;
// then FLeft is subtracted. For example, 118.11 px at 11.811 px/mm is 10 mm, a count of 100000,
// and a point left of the label's origin comes out negative.
Fixed4 TLabelDesign::ToLabelX(double x) const {
    return Fixed4::FromCount(std::llround(x / PixelsPerMm() * 10000)) -
           (FLabelPrint ? FLabelPrint->FLeft : Fixed4());
}

Fixed4 TLabelDesign::ToLabelY(double y) const {
    return Fixed4::FromCount(std::llround(y / PixelsPerMm() * 10000)) -
           (FLabelPrint ? FLabelPrint->FTop : Fixed4());
}

// Each edge is shifted by the label's offset, turned into pixels and clamped to ±MaxSide so that
// no extreme size or zoom overflows int; normalized() swaps edges that are given in reverse.
QRect TLabelDesign::ToCanvas(double leftMm, double topMm, double rightMm, double bottomMm) const {
    const double p = PixelsPerMm();
    const double ox = FLabelPrint ? FLabelPrint->FLeft.ToMM() : 0,
                 oy = FLabelPrint ? FLabelPrint->FTop.ToMM() : 0;
    const auto px = [&](double mm) {
        return int(std::clamp(std::round(mm * p), -double(MaxSide), double(MaxSide)));
    };
    return QRect(QPoint(px(leftMm + ox), px(topMm + oy)), QPoint(px(rightMm + ox), px(bottomMm + oy)))
        .normalized();
}

// True while the application's input guard is set; the mouse handlers then do nothing.
bool TLabelDesign::IsBusy() const {
    TGSET* set = TKelvoraApp::GSet();
    return set && set->InputGuard().IsSet();
}

void TLabelDesign::Changed() {
    // The selection marks are drawn over the cached label: a new selection
    // repaints them, never the label.
    update();
    UpdateRuler();
    UpdateEditor();
}

// Unlike Changed, this throws away the cached label and recomputes the check result, because the
// label itself changed.
void TLabelDesign::DocumentChanged() {
    FLayer.SetLive({});
    FLayer.Invalidate();
    Changed();
    UpdateCheckResult();
}

// ---- painting

void TLabelDesign::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // With no document, the exposed area is filled with the window colour, since nothing is
    // painted beneath it.
    if (!FLabelPrint) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    try {
        const Fixed4 width = FLabelPrint->FWidth, height = FLabelPrint->FHeight;
        // The part of the canvas the scroll box shows; when it is empty, the exposed rectangle is
        // used instead.
        const QRect visible = visibleRegion().boundingRect();
        FLayer.Paint(painter, *FLabelPrint, FZoom, event->rect(), visible.isEmpty() ? event->rect() : visible,
                     rect());
        // Drawing fitted an automatic label size: draw once more at the new size.
        if (width != FLabelPrint->FWidth || height != FLabelPrint->FHeight) {
            FLayer.Invalidate();
            FLayer.Paint(painter, *FLabelPrint, FZoom, event->rect(), visible, rect());
            // Queued, so that the resize runs after this paint has returned and not inside it.
            QMetaObject::invokeMethod(this, &TLabelDesign::UpdateSize, Qt::QueuedConnection);
        }
        // A margin the layer still has to draw is drawn from a zero-delay timer after this paint;
        // the lambda checks the document again because it could be unbound by then.
        if (FLayer.MarginPending())
            QTimer::singleShot(0, this, [this] {
                if (FLabelPrint)
                    FLayer.ExtendMargin(*FLabelPrint, visibleRegion().boundingRect(), rect());
            });
        QPen pen(MarkColor, 1, Qt::DotLine);
        painter.setRenderHint(QPainter::Antialiasing);
        // Marks are drawn on top of the layer for each selected item: a dotted frame and four
        // handle dots.
        for (const auto& item : FLabelPrint->Items()) {
            if (!item->Selected())
                continue;
            const double l = item->Left().ToMM(), t = item->Top().ToMM();
            const QRect box = ToCanvas(l, t, l + item->Width().ToMM(), t + item->Height().ToMM());
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            painter.setPen(Qt::NoPen);
            painter.setBrush(MarkColor);
            // Each handle is centred on its corner, so it reaches HandleRadius beyond the frame.
            for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
                painter.drawEllipse(QPointF(corner), HandleRadius, HandleRadius);
        }
        // The rubber band set by DrawBand, drawn without antialiasing so the dotted line stays
        // sharp.
        if (FBandShown) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(FBandArea);
        }
    } catch (...) {
        // A paint handler never throws.
    }
}

// The canvas rectangle of the selection's bounding box, grown by a margin; it is empty with no
// document or no selection. At 11.81 px/mm the margin is 5 + 3 + int(23.62) = 31 pixels on each
// side.
QRect TLabelDesign::SelectionArea() const {
    if (!FLabelPrint || FLabelPrint->GetSelectCnt() == 0)
        return {};
    const TItemRectF r = FLabelPrint->GetSelectedRect();
    // Room for the corner marks and for what an item draws past its box.
    const int margin = int(HandleRadius) + 3 + int(2 * PixelsPerMm());
    return ToCanvas(r.left, r.top, r.right, r.bottom).adjusted(-margin, -margin, margin, margin);
}

// ---- pointer

void TLabelDesign::SetCursorForWheelMode() {
    // wheelMode 1 shows the arrow and 0 the four-way cursor; the parent widget gets the same shape
    // as well.
    const Qt::CursorShape shape = wheelMode == 1 ? Qt::ArrowCursor : Qt::SizeAllCursor;
    setCursor(shape);
    if (parentWidget())
        parentWidget()->setCursor(shape);
}

// Sets OPeratingType from the pointer's position, in this priority: Ctrl or Shift held gives
// MS_SELECT_CTRL; with exactly one selected item, a handle gives MS_SIZING with that handle's
// cursor; inside a selected item gives MS_MOVING, inside an unselected one MS_SELECT_MOVING, and
// anywhere else SELECTING.
void TLabelDesign::Hover(const QPointF& pos, Qt::KeyboardModifiers modifiers) {
    if (!FLabelPrint)
        return;
    const Fixed4 X = ToLabelX(pos.x()), Y = ToLabelY(pos.y());
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
        OPeratingType = MS_SELECT_CTRL;
        setCursor(wheelMode == 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    // Handles are hit-tested only when a single item is selected, so a group can be moved but not
    // resized by its corners.
    if (FLabelPrint->GetSelectCnt() == 1) {
        const TLabelPrint::THandle handle = FLabelPrint->IsInSmallRect(X, Y);
        if (handle.bInSmallRect) {
            OPeratingType = MS_SIZING;
            setCursor(handle.cursor);
            return;
        }
    }
    if (FLabelPrint->IsInSelectedItem(X, Y))
        OPeratingType = MS_MOVING;
    else if (FLabelPrint->IsInNotSelectedItem(X, Y))
        OPeratingType = MS_SELECT_MOVING;
    else
        OPeratingType = SELECTING;
    setCursor(wheelMode == 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TLabelDesign::mousePressEvent(QMouseEvent* event) {
    // Set before the early returns, so a later move or release sees the button as down even when
    // this press was ignored.
    IsMouseDown = true;
    if (!FLabelPrint || IsBusy())
        return;
    const QPointF pos = event->position();
    // The middle button only toggles wheelMode between 1 and 0 and refreshes the cursor.
    if (event->button() == Qt::MiddleButton) {
        wheelMode = wheelMode == 1 ? 0 : 1;
        SetCursorForWheelMode();
        return;
    }
    // While a resize is settling, a press does nothing more.
    if (IsSizing)
        return;
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    Guarded([&] {
        // Hover runs again on the press point itself, because the last tracked move or the
        // modifiers may differ from it.
        Hover(pos, event->modifiers());
        // The start and last positions both begin at the press point, and Band spans the two.
        MovingStartPos = MovingLastPos = pos;
        const Fixed4 X = ToLabelX(pos.x()), Y = ToLabelY(pos.y());
        switch (OPeratingType) {
        case SELECTING:
            SelectObj(pos.x(), pos.y());
            FBandShown = false;
            break;
        // The handle is looked up again to get its direction; if the pointer is no longer on one,
        // or there is no current item, the gesture falls back to plain selecting.
        case MS_SIZING: {
            const TLabelPrint::THandle handle = FLabelPrint->IsInSmallRect(X, Y);
            TLabelItem* item = FLabelPrint->CurPrintItem;
            if (!handle.bInSmallRect || !item) {
                OPeratingType = SELECTING;
                break;
            }
            SizingDerection = CornerState(handle.nDirection);
            item->StartSizing(X, Y);
            break;
        }
        // Pressing on an unselected item selects it first, and the same press then starts moving
        // it.
        case MS_SELECT_MOVING:
            SelectObj(pos.x(), pos.y());
            OPeratingType = MS_MOVING;
            FLabelPrint->StartMoving(X, Y);
            break;
        case MS_MOVING:
            FLabelPrint->StartMoving(X, Y);
            break;
        case MS_SELECT_CTRL:
            FBandShown = false;
            break;
        default:
            break;
        }
    });
}

// The rubber band runs from the press point to the latest point; normalized so that a drag up or
// to the left still has a positive size.
QRectF TLabelDesign::Band() const {
    return QRectF(MovingStartPos, MovingLastPos).normalized();
}

// Only the old and new band rectangles are repainted, each padded by 2 pixels to cover the dotted
// line.
void TLabelDesign::DrawBand(const QRectF& band) {
    const QRect old = FBandArea;
    FBandArea = band.toRect();
    FBandShown = true;
    update(old.adjusted(-2, -2, 2, 2));
    update(FBandArea.adjusted(-2, -2, 2, 2));
}

void TLabelDesign::mouseMoveEvent(QMouseEvent* event) {
    if (!FLabelPrint || IsBusy())
        return;
    const QPointF pos = event->position();
    // Without the left button, a move only refreshes the gesture state and the cursor through
    // Hover, and skips even that while a resize settles.
    if (!(event->buttons() & Qt::LeftButton)) {
        if (!IsSizing)
            Guarded([&] { Hover(pos, event->modifiers()); });
        return;
    }
    if (IsSizing || !IsMouseDown)
        return;
    // from keeps the previous point, so ScrollAfterDrag can tell which way the pointer went.
    const QPointF from = MovingLastPos;
    MovingLastPos = pos;
    const Fixed4 X = ToLabelX(pos.x()), Y = ToLabelY(pos.y());
    Guarded([&] {
        switch (OPeratingType) {
        case SELECTING:
        case MS_SELECT_CTRL:
            DrawBand(Band());
            break;
        case MS_MOVING: {
            // The selected items that are not locked are handed to the layer as its live items for
            // the duration of the move.
            std::vector<const TLabelItem*> moving;
            for (const auto& item : FLabelPrint->Items())
                if (item->Selected() && !item->IsLock())
                    moving.push_back(item.get());
            FLayer.SetLive(std::move(moving));
            // The repaint covers the union of the selection area before and after the move, so
            // both the old spot and the new one are redrawn.
            const QRect before = SelectionArea();
            FLabelPrint->DoingMoving(X, Y);
            update(before.united(SelectionArea()));
            ScrollAfterDrag(from, pos);
            UpdateRuler();
            break;
        }
        case MS_SIZING: {
            const QRect before = SelectionArea();
            // SizingDerection, fixed at the press, picks which corner follows the pointer.
            switch (SizingDerection) {
            case LEFTTOPSIZING:
                FLabelPrint->SizingLeftTop(X, Y);
                break;
            case RIGHTTOPSIZING:
                FLabelPrint->SizingRightTop(X, Y);
                break;
            case RIGHTBOTTOMSIZING:
                FLabelPrint->SizingRightBottom(X, Y);
                break;
            default:
                FLabelPrint->SizingLeftBottom(X, Y);
                break;
            }
            if (TLabelItem* item = FLabelPrint->CurPrintItem)
                FLayer.SetLive({item});
            update(before.united(SelectionArea()));
            UpdateRuler();
            break;
        }
        default:
            break;
        }
    });
}

// Scrolls at most one single step per move, and on one axis only: vertical comes first, and only
// when the pointer moves toward an edge the selection already crosses. For example, dragging down
// while the selection's bottom is below the visible bottom moves the vertical bar down one step.
void TLabelDesign::ScrollAfterDrag(const QPointF& from, const QPointF& to) {
    if (!FScrollBox)
        return;
    const QRect selection = SelectionArea();
    const QRect visible = visibleRegion().boundingRect();
    if (selection.isEmpty() || visible.isEmpty())
        return;
    QScrollBar* h = FScrollBox->horizontalScrollBar();
    QScrollBar* v = FScrollBox->verticalScrollBar();
    if (to.y() > from.y() && selection.bottom() > visible.bottom())
        v->setValue(v->value() + v->singleStep());
    else if (to.y() < from.y() && selection.top() < visible.top())
        v->setValue(v->value() - v->singleStep());
    else if (to.x() < from.x() && selection.left() < visible.left())
        h->setValue(h->value() - h->singleStep());
    else if (to.x() > from.x() && selection.right() > visible.right())
        h->setValue(h->value() + h->singleStep());
}

void TLabelDesign::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared even when the release is otherwise ignored.
    IsMouseDown = false;
    if (!FLabelPrint || IsBusy() || IsSizing || event->button() != Qt::LeftButton)
        return;
    Guarded([&] {
        // A move in progress is finished first, whatever the gesture state, and then the zoom
        // store and Modified are signalled.
        if (FLabelPrint->IsMoving) {
            FLabelPrint->StopMoving();
            emit ZoomStoreRequested();
            emit Modified();
        }
        const QRectF band = Band();
        switch (OPeratingType) {
        // A click without a drag leaves FBandShown false, so the selection made at the press
        // stands; only a band that was drawn selects by area.
        case SELECTING:
            if (FBandShown)
                SelectObj(band);
            break;
        case MS_SIZING:
            FLabelPrint->StopSizing();
            emit Modified();
            break;
        case MS_SELECT_CTRL:
            SelectObj_ctrl(band);
            break;
        default:
            break;
        }
    });
    // This cleanup runs after Guarded even when the operation failed, so every release ends in
    // SELECTING with no band and no live items.
    FBandShown = false;
    FLayer.SetLive({});
    OPeratingType = SELECTING;
    Changed();
}

void TLabelDesign::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks with Ctrl or Shift are ignored; any other opens the current item's dialog or,
    // with no current item, the label's.
    if (!FLabelPrint || IsSizing || IsBusy() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
        return;
    if (TLabelItem* item = FLabelPrint->CurPrintItem)
        emit ItemDialogRequested(item);
    else
        emit LabelDialogRequested();
}

// ---- selection

void TLabelDesign::SelectObj(double x, double y) {
    FLabelPrint->SelectObj(ToLabelX(x), ToLabelY(y));
    Changed();
}

namespace {
// Converts each band edge from canvas pixels to label millimetres through ToLabelX and ToLabelY,
// so the label's offset is removed; the result is ordered left, top, right, bottom.
TItemRectF BandInMm(const TLabelDesign& design, const QRectF& band) {
    return {float(design.ToLabelX(band.left()).ToMM()), float(design.ToLabelY(band.top()).ToMM()),
            float(design.ToLabelX(band.right()).ToMM()), float(design.ToLabelY(band.bottom()).ToMM())};
}
} // namespace

void TLabelDesign::SelectObj(const QRectF& band) {
    FLabelPrint->SelectObj_2(BandInMm(*this, band));
    Changed();
}

// The Ctrl/Shift band variant, passed to the document's own additive selection.
void TLabelDesign::SelectObj_ctrl(const QRectF& band) {
    FLabelPrint->SelectObj_ctrl(BandInMm(*this, band));
    Changed();
}

void TLabelDesign::DoSelectingObj(double x, double y) {
    FLabelPrint->DoSelectingObj(ToLabelX(x), ToLabelY(y));
    Changed();
}

void TLabelDesign::DoSelectingObj_append(double x, double y) {
    FLabelPrint->DoSelectingObj_append(ToLabelX(x), ToLabelY(y));
    Changed();
}

// ---- keyboard

bool TLabelDesign::focusNextPrevChild(bool) {
    // The arrow and tab keys belong to the canvas.
    return false;
}

void TLabelDesign::keyPressEvent(QKeyEvent* event) {
    if (!FLabelPrint) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Modifiers are compared exactly after the keypad flag is dropped, so keypad keys act like the
    // main ones, and a combination such as Ctrl+Shift matches none of ctrl, alt and plain.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier, alt = mods == Qt::AltModifier,
               plain = mods == Qt::NoModifier;
    TLabelPrint& doc = *FLabelPrint;
    // moved: the label changed; selected: only the selection did.
    bool moved = false, selected = false;
    Guarded([&] {
        // At ToLabelX's scale of the millimetre times 10000, step is 1 mm, or 0.1 mm with Alt, and
        // quarter is 0.25 mm.
        const Fixed4 step = alt ? Fixed4::FromCount(1000) : Fixed4::FromCount(10000);
        const Fixed4 quarter = Fixed4::FromCount(2500), none;
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const bool right = event->key() == Qt::Key_Right;
            // Ctrl moves the right edge by a quarter millimetre, while plain or Alt moves the
            // selection by step; moved is set in exactly those cases, so any other modifier does
            // nothing.
            if (ctrl)
                doc.SizingRight_d(right ? quarter : -quarter, none);
            else if (plain || alt)
                doc.Offset(right ? step : -step, none);
            moved = ctrl || plain || alt;
            break;
        }
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const bool down = event->key() == Qt::Key_Down;
            if (ctrl)
                doc.SizingBottom_d(none, down ? quarter : -quarter);
            else if (plain || alt)
                doc.Offset(none, down ? step : -step);
            moved = ctrl || plain || alt;
            break;
        }
        // Delete removes the selection and resets the gesture state and the cursor, since the item
        // that was under the pointer may be gone.
        case Qt::Key_Delete:
            if (plain) {
                doc.DelSelectedItem();
                OPeratingType = SELECTING;
                setCursor(Qt::ArrowCursor);
                moved = true;
            }
            break;
        case Qt::Key_M:
            if (plain) {
                doc.SelectLast();
                selected = true;
            }
            break;
        case Qt::Key_N:
            if (plain) {
                doc.SelectNext();
                selected = true;
            }
            break;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            if (ctrl)
                emit ZoomInRequested();
            else if (plain) {
                // Plain plus or equals moves the bottom by 0.5 mm (5000 counts) through the
                // font-sizing call, and plain minus moves it back by the same amount.
                doc.SizingBottomFont_d(none, Fixed4::FromCount(5000));
                moved = true;
            }
            break;
        case Qt::Key_Minus:
            if (ctrl)
                emit ZoomOutRequested();
            else if (plain) {
                doc.SizingBottomFont_d(none, Fixed4::FromCount(-5000));
                moved = true;
            }
            break;
        case Qt::Key_0:
            if (ctrl)
                emit Zoom100Requested();
            break;
        case Qt::Key_9:
            if (ctrl)
                emit ZoomFitRequested();
            break;
        case Qt::Key_A:
            if (ctrl) {
                doc.SelectAll();
                selected = true;
            }
            break;
        case Qt::Key_C:
            if (ctrl)
                CopyToClipboard();
            break;
        case Qt::Key_V:
            if (ctrl) {
                PasteFromClipboard();
                moved = true;
            }
            break;
        case Qt::Key_Z:
            if (ctrl) {
                doc.UnDo();
                moved = true;
            }
            break;
        case Qt::Key_R:
            if (ctrl) {
                doc.ReDo();
                moved = true;
            }
            break;
        case Qt::Key_S:
            if (ctrl)
                emit SaveRequested();
            break;
        default:
            break;
        }
    });
    // A label change rebuilds the cache and signals Modified, and a change to the selection alone
    // repaints the marks; keys such as zoom, save or copy do neither here.
    if (moved) {
        DocumentChanged();
        emit Modified();
    } else if (selected) {
        Changed();
    }
    // Every key is accepted, handled or not, so no key reaches the parent widget.
    event->accept();
}

// ---- rulers, size, panel

void TLabelDesign::UpdateRuler() {
    if (!ruX || !ruY)
        return;
    const TLabelItem* item = FLabelPrint ? FLabelPrint->CurPrintItem : nullptr;
    // Without a current item, both black bars are hidden.
    if (!item) {
        ruX->SetBlackArea(false, 0, 0);
        ruY->SetBlackArea(false, 0, 0);
        return;
    }
    double left = item->Left().ToMM(), top = item->Top().ToMM();
    double width = item->Width().ToMM(), height = item->Height().ToMM();
    // FEscapement is taken as tenths of a degree: 900 is 90°, which gives w = height and h =
    // width. FRightAlign negates the width.
    if (const auto* text = dynamic_cast<const TLabelText*>(item); text && text->FEscapement != 0) {
        // The bar spans the turned box.
        const double angle = text->FEscapement / 10.0 * 3.1415 / 180;
        const double w = width * std::cos(angle) + height * std::sin(angle);
        const double h = width * std::sin(angle) + height * std::cos(angle);
        width = text->FRightAlign ? -w : w;
        height = h;
    }
    // Each bar starts at the item's position plus the label's offset, the same origin the canvas
    // uses.
    ruX->SetBlackArea(true, width, left + (FLabelPrint ? FLabelPrint->FLeft.ToMM() : 0));
    ruY->SetBlackArea(true, height, top + (FLabelPrint ? FLabelPrint->FTop.ToMM() : 0));
}

void TLabelDesign::UpdateRulerPos() {
    if (!ruX || !ruY || !FLabelPrint)
        return;
    // Offset in pixels is zoom × offset in mm × FDPI / 25.4; 5 mm at 300 dpi and zoom 1 gives
    // round(59.06) = 59.
    ruX->SetOffset(int(std::lround(FZoom * FLabelPrint->FLeft.ToMM() * FLabelPrint->FDPI / 25.4)));
    ruY->SetOffset(int(std::lround(FZoom * FLabelPrint->FTop.ToMM() * FLabelPrint->FDPI / 25.4)));
}

void TLabelDesign::UpdateSize() {
    if (!FLabelPrint)
        return;
    const double p = PixelsPerMm();
    const auto side = [&](Fixed4 offset, Fixed4 length) {
        // Each side is (offset + length + 50 mm) in pixels, clamped to 1..MaxSide; for example, an
        // offset of 5 and a width of 100 at 11.811 px/mm gives round(155 × 11.811) = 1831.
        return int(std::clamp(std::round(p * (offset.ToMM() + length.ToMM() + 50)), 1.0, double(MaxSide)));
    };
    QSize size(side(FLabelPrint->FLeft, FLabelPrint->FWidth), side(FLabelPrint->FTop, FLabelPrint->FHeight));
    // The canvas is grown to at least the viewport's size, so it always fills the scroll box.
    if (FScrollBox)
        size = size.expandedTo(FScrollBox->viewport()->size());
    // An unchanged size returns here, so a repeated call does not restart the settling period.
    if (size == this->size())
        return;
    resize(size);
    // Input is ignored while the window system settles the new size.
    IsSizing = true;
    // A second resize within the second restarts the timer, which lengthens the settling period.
    timer1.start();
    FLayer.Invalidate();
    update();
}

void TLabelDesign::UpdateTextSize() {
    if (!FLabelPrint)
        return;
    // Only text items with an automatic width or height are resized to their font.
    for (const auto& item : FLabelPrint->Items())
        if (auto* text = dynamic_cast<TLabelText*>(item.get());
            text && (text->FAutoWidth || text->FAutoHeight))
            text->ChangeSizeByFontSize();
    FLayer.Invalidate();
    update();
}

void TLabelDesign::UpdateCheckResult() {
    if (!Panel_CheckResult || !FLabelPrint)
        return;
    QString message;
    // If CheckValues returns true, the message is cleared; if it throws, Failed is emitted and
    // whatever message holds is shown. An empty message hides the label.
    Guarded([&] {
        if (FLabelPrint->CheckValues(message))
            message.clear();
    });
    Panel_CheckResult->setText(message);
    Panel_CheckResult->setVisible(!message.isEmpty());
}
