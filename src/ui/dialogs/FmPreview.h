#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class QWheelEvent;
class TLabelPrint;
class TPreviewSheetView;
class TVecScrollBox;

// Shows, one sheet at a time, what a print job of the label would put on
// paper, without changing the label; pages, zooms and can start the job.
// The window closes with Accepted when its print action printed.
class TFmPreview : public QDialog {
    Q_OBJECT
public:
    // The fixed scales of the drop-down, per cent; its first entry fits.
    static constexpr int Scales[] = {10, 25, 50, 75, 100, 150, 200, 500};
    // The scales Larger and Smaller step within.
    static constexpr int MinStepScale = 20;
    static constexpr int MaxStepScale = 400;

    explicit TFmPreview(QWidget* parent = nullptr);
    ~TFmPreview() override;

    // Binds the document and the counts of the job: the records are cut to
    // what the label's data sources can supply and the sheets counted. A
    // label whose sources fail keeps the counts; the failure is shown when
    // its sheet is drawn.
    void SetLabel(TLabelPrint* aLabel, int nRepeat, int nCnt);

    int PageCnt() const { return FPageCnt; }
    int PageIndex() const { return FIdxPage; }
    int RecordCount() const { return FCnt; }
    int Scale() const { return FScale; }
    bool AutoScale() const { return FAutoScale; }
    // 1: the wheel scrolls; 0: the wheel zooms.
    int WheelMode() const { return FWheelMode; }
    // The sheet on show; null before the first one is drawn or when drawing failed.
    const QImage& SheetImage() const;

    void PrevPage();
    void NextPage();
    void Larger();
    void Smaller();
    // A fixed scale; automatic fitting stops.
    void SetScale(int percent);
    // Fits the sheet into the window and keeps fitting it as the window changes size.
    void Fit();
    // Runs the print job; closes the window with Accepted when it printed.
    void PrintLabel();

    // One step of Larger and Smaller from a scale.
    static int LargerScale(int scale);
    static int SmallerScale(int scale);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateMsg();
    // Renders the current sheet into the cache; a failure is shown and leaves none.
    void DrawSheet();
    void ShowScale();
    void UpdatePaging();
    void ToggleWheelMode();
    bool WheelTurned(QWheelEvent* event);
    void ScaleChosen(int index);

    TLabelPrint* FLabel = nullptr;
    int FRepeat = 1;
    int FCnt = 1;
    int FPageCnt = 0;
    int FIdxPage = 0;
    int FScale = 100;
    bool FAutoScale = false;
    int FWheelMode = 1;
    // The sheet in the view is FDrawnPage's; -1 when none is.
    int FDrawnPage = -1;
    bool FShown = false;

    QToolBar* FTopBar;
    QAction* FActionPrint;
    QAction* FActionClose;
    QAction* FActionPrev;
    QAction* FActionNext;
    QAction* FActionLarger;
    QAction* FActionSmaller;
    QComboBox* FScaleBox;
    TVecScrollBox* FScrollBox;
    TPreviewSheetView* FView;
    QLabel* FPageLabel;
    QLabel* FScaleLabel;
};
