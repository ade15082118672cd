#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class TCommandSet;
class TLabelDesign;
class TLabelItem;
class TRecoveryStore;
class TLabelPrint;
class TVecRuler;
class TVecScrollBox;

// The designer's one top-level window: owns the open label and the design
// canvas, hosts the property panels in a dock, and hands each menu and
// toolbar command on to the document, the canvas or a dialog. The commands
// themselves live in one command set per menu.
class TFmMainDesign : public QMainWindow {
    Q_OBJECT
public:
    // With arguments, they are joined with spaces into the path of a label to
    // open (a path with blanks passed unquoted still opens).
    explicit TFmMainDesign(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TFmMainDesign() override;

    TLabelPrint* Document() const { return aLabelPrint.get(); }
    TLabelDesign* Designer() const { return aDesigner; }
    TVecScrollBox* ScrollBox() const { return pnl3; }
    TVecRuler* HorizontalRuler() const { return vcrlr1; }
    TVecRuler* VerticalRuler() const { return vcrlr2; }
    QDockWidget* PanelHolder() const { return panelHoder; }
    // The action of that key, for the command sets and the tests.
    QAction* Action(QStringView key) const;
    QMenu* RecentMenu() const { return FRecentMenu; }

    // Runs a command: an exception it throws is reported in the UI language
    // and never ends the program.
    void Run(const std::function<void()>& command);
    // Fails with "label not yet created" without a document.
    void RequireLabel() const;

    // File commands.
    void ActionNew();
    // Opens a label; a file that is missing or not a label fails and leaves
    // the open label as it was.
    void OpenFile(const QString& path);
    // Saves to the file name, asking for one first when there is none; false
    // when the user cancelled. silently: without the completion message.
    bool Save(bool silently);
    bool SaveAs();
    void Print();
    void Preview();
    void SaveToPicture();
    // The label properties dialog; on OK the canvas, the label panel and the
    // zoom follow the new sheet.
    void LabelProperties();
    // The modified label is kept: saved, dropped or the close is cancelled.
    bool QueryClose();
    QString FileName;
    bool HasFilePara = false;

    // Zoom.
    double Zoom() const;
    void ApplyZoom(double zoom);
    void FitZoom();
    void ZoomIn();
    void ZoomOut();
    void Zoom100();
    void ZoomPreset(const QString& caption);
    void StoreZoomAndApply();

    // After a command changed the document: draw, rulers, panel, commands.
    void Repaint();
    // Re-evaluates every item's text, re-measures texts and repaints.
    void RefreshValues();
    void UpdateMsg();
    void UpdateAvailability();
    void AddRecentFile(const QString& path);
    void BuildRecentMenu();
    // Sets the input guard; it is released 200 ms after the dialog closed.
    void EngageInputGuard();
    void ReleaseInputGuard();
    // A double click on a picture item: the picture library or a picture
    // file replaces its picture. Other kinds are not its business.
    void EditPicture(TLabelItem* item);
    // Asks for a spacing in millimetres; nothing when cancelled.
    std::optional<double> AskSpace();
    // The recovery copies: written every minute while the label has
    // changes, offered back at the next start after a crash, removed after a
    // save and at a clean exit.
    static constexpr int RecoveryIntervalMs = 60 * 1000;
    void StartRecovery();
    void SaveRecoveryCopy();
    void DiscardRecoveryCopy();
    void OfferRecovery();
    TRecoveryStore* Recovery() const { return FRecovery.get(); }

    // A double click on an item opens its dialog.
    void OpenItemDialog(TLabelItem* item);
    // The content dialog of a text or barcode item, then the refit and the
    // repaint after OK; false, doing nothing, for the other kinds.
    bool EditItemContent(TLabelItem& item);

    // The print service tells the window whether it listens: minimising
    // the window then leaves only the notification icon.
    void SetPrintServiceListening(bool listening);
    bool IsPrintServiceListening() const { return FServiceListening; }
    // The notification icon; none where the desktop has no tray.
    QSystemTrayIcon* Tray() const { return FTray; }

signals:
    // A new document replaced the old one (new, open).
    void DocumentReplaced();
    // A print run from the designer is about to start, and has ended: the
    // data window hands its options over first and shows the marks after.
    void PrintStarting();
    void PrintFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateMenus();
    void CreateStatusBar();
    void AttachDocument(std::unique_ptr<TLabelPrint> doc);
    void ShowFileName();
    void OnWheel(QWheelEvent* event);
    void CreateTray();

    std::unique_ptr<TLabelPrint> aLabelPrint;
    TLabelDesign* aDesigner = nullptr;
    TVecScrollBox* pnl3 = nullptr;
    TVecRuler* vcrlr1 = nullptr;
    TVecRuler* vcrlr2 = nullptr;
    QLabel* Panel_CheckResult = nullptr;
    QDockWidget* panelHoder = nullptr;
    QLabel* FFileLabel = nullptr;
    QLabel* FZoomLabel = nullptr;
    QMenu* FRecentMenu = nullptr;
    QList<QMenu*> FMenus;
    QList<TCommandSet*> FCommands;
    QSystemTrayIcon* FTray = nullptr;
    bool FServiceListening = false;
    std::unique_ptr<TRecoveryStore> FRecovery;
};
