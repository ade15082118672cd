#pragma once

#include "ui/canvas/DesignLayer.h"

#include <QPointF>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <map>

class Fixed4;
class QDockWidget;
class QLabel;
class QStackedWidget;
class TLabelItem;
class TLabelPrint;
class TPropertyPanel;
class TVecRuler;
class TVecScrollBox;

// What the current pointer gesture on the canvas does.
enum TLabelMouseState {
    SELECTING = 0,
    MS_MOVING = 1,
    MS_SIZING = 2,
    MS_SELECT_MOVING = 3,
    MS_SELECT_CTRL = 4,
    LEFTTOPSIZING = 5,
    RIGHTTOPSIZING = 6,
    RIGHTBOTTOMSIZING = 7,
    LEFTBOTTOMSIZING = 8,
};

// The design canvas: paints the label at the zoom, turns the mouse and the
// keyboard into the document's selection, move and resize operations, and
// drives the two rulers and the check-result line. It tells the main window
// what it needs through queued signals.
class TLabelDesign : public QWidget {
    Q_OBJECT
public:
    explicit TLabelDesign(QWidget* parent = nullptr);
    ~TLabelDesign() override;

    void SetLabelPrint(TLabelPrint* doc);
    TLabelPrint* LabelPrint() const { return FLabelPrint; }
    void SetRulers(TVecRuler* horizontal, TVecRuler* vertical);
    void SetScrollBox(TVecScrollBox* box) { FScrollBox = box; }
    void SetCheckResultPanel(QLabel* panel) { Panel_CheckResult = panel; }
    void SetHolder(QDockWidget* holder) { FHolder = holder; }
    // The property panels the dock shows, one per item kind (by kind name),
    // and the page shown without a current item.
    void SetPanels(QStackedWidget* stack, QWidget* labelPage, std::map<QString, TPropertyPanel*> panels);
    TPropertyPanel* Panel(const QString& kind) const;

    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);
    // Screen pixels per millimetre.
    double PixelsPerMm() const;
    // A canvas pixel as a label position, and back.
    Fixed4 ToLabelX(double x) const;
    Fixed4 ToLabelY(double y) const;
    QRect ToCanvas(double leftMm, double topMm, double rightMm, double bottomMm) const;

    // The document changed in a way the canvas cannot see (a command, a
    // dialog, undo): draws the label again and refreshes rulers and panel.
    void DocumentChanged();
    void UpdateEditor();
    // The dock caption of the panel an item (or, for none, the label) shows.
    static QString PanelCaption(const TLabelItem* item);
    void UpdateRuler();
    void UpdateRulerPos();
    void UpdateSize();
    void UpdateTextSize();
    void UpdateCheckResult();
    void UpdateMsg();

    // The selection operations of the pointer, in canvas pixels.
    void SelectObj(double x, double y);
    void SelectObj(const QRectF& band);
    void SelectObj_ctrl(const QRectF& band);
    void DoSelectingObj(double x, double y);
    void DoSelectingObj_append(double x, double y);

    void CopyToClipboard();
    void PasteFromClipboard();

    TLabelMouseState OPeratingType = SELECTING;
    TLabelMouseState SizingDerection = LEFTTOPSIZING;
    // 1: the wheel scrolls; 0: the wheel zooms.
    int wheelMode = 1;
    bool IsMouseDown = false;
    bool IsSizing = false;
    QPointF MovingStartPos, MovingLastPos;

    // The largest canvas side in pixels: a label of any size the file format
    // allows, at any zoom, gives a canvas the window system can hold.
    static constexpr int MaxSide = 1 << 22;

    const TDesignLayer& Layer() const { return FLayer; }

signals:
    // The main window's part: save (the Ctrl+S key), store and re-apply the
    // zoom after a move or a dialog, zoom in, out, to 100 % and to fit.
    void SaveRequested();
    void ZoomStoreRequested();
    void ZoomInRequested();
    void ZoomOutRequested();
    void Zoom100Requested();
    void ZoomFitRequested();
    // The current item or the selection changed: panels and commands follow.
    void SelectionChanged();
    // The label or an item changed through the canvas.
    void Modified();
    // A double click asks for the content dialog of an item, or the label's
    // properties without one.
    void ItemDialogRequested(TLabelItem* item);
    void LabelDialogRequested();
    // An operation of the canvas failed; the main window reports it.
    void Failed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Hover(const QPointF& pos, Qt::KeyboardModifiers modifiers);
    bool IsBusy() const;
    // The selection changed: marks, rulers and panel follow.
    void Changed();
    void SetCursorForWheelMode();
    void ScrollAfterDrag(const QPointF& from, const QPointF& to);
    QRect SelectionArea() const;
    QRectF Band() const;
    void DrawBand(const QRectF& band);
    // Runs an operation; an exception it throws is reported, never passed on.
    template <class TOperation> void Guarded(TOperation operation);

    TLabelPrint* FLabelPrint = nullptr;
    double FZoom = 1.0;
    TVecRuler* ruX = nullptr;
    TVecRuler* ruY = nullptr;
    TVecScrollBox* FScrollBox = nullptr;
    QLabel* Panel_CheckResult = nullptr;
    QDockWidget* FHolder = nullptr;
    QStackedWidget* FStack = nullptr;
    QWidget* FLabelPage = nullptr;
    std::map<QString, TPropertyPanel*> FPanels;
    QTimer timer1;
    TDesignLayer FLayer;
    bool FBandShown = false;
    QRect FBandArea;
};
