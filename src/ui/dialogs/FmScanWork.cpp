/*
 * Runs a scan-and-print station in a modal dialog around a TScanPrint member built from the
 * label's scan settings and the given print callback. Buttons start, stop, open the settings and
 * exit; Return in the scan box hands the typed code to the station. Station signals feed the log,
 * refresh the buttons and status label, and send focus back to the scan box after a rejected
 * length. Exit, Escape and the window's close event all pass through RefuseWhileWorking, so the
 * dialog stays open while the station works. Errors thrown by a keyboard scan and errors the
 * station reports both end up in ShowFailure.
 */
#include "ui/dialogs/FmScanWork.h"

#include "model/LabelPrint.h"
#include "model/LabelScanSet.h"
#include "platform/KelvoraError.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/FmScanSet.h"
#include "ui/texts/UiTexts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QStringView Section = u"FmScanWork";

// The commands in their row.
enum TAction { ActStart, ActStop, ActSetting, ActExit };

// Rethrows to tell the kinds apart: an EKelvoraError gives its message, a standard exception its
// what() text in the local 8-bit encoding, and anything else an empty string.
QString FailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EKelvoraError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return {};
}
} // namespace

TFmScanWork::TFmScanWork(TLabelPrint& doc, TScanPrint::TPrintValue printValue, QWidget* parent)
    : QDialog(parent), FDoc(doc), FStation(*doc.LabelScanSet, std::move(printValue)) {
    setObjectName(QStringLiteral("FmScanWork"));
    setModal(true);
    // Only the commands end the station: no close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* actions = new QHBoxLayout;
    FActions = TButtonRow::Add(this, actions, {"ActionStart", "ActionStop", "ActionSetting", "ActionExit"});
    actions->addStretch();

    FlbBarcode = new QLabel(this);
    FlbBarcode->setObjectName(QStringLiteral("Barcode"));
    FedBarcode = new QLineEdit(this);
    FedBarcode->setObjectName(QStringLiteral("edBarcode"));
    FlbBarcode->setBuddy(FedBarcode);
    FlbStatus = new QLabel(this);
    FlbStatus->setObjectName(QStringLiteral("lbStatus"));
    FlbStatus->setMinimumWidth(80);
    FlbStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* scanRow = new QHBoxLayout;
    scanRow->addWidget(FlbBarcode);
    scanRow->addWidget(FedBarcode, 1);
    scanRow->addWidget(FlbStatus);

    FmemLog = new QPlainTextEdit(this);
    FmemLog->setObjectName(QStringLiteral("memLog"));
    FmemLog->setReadOnly(true);
    FmemLog->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addLayout(scanRow);
    layout->addWidget(FmemLog, 1);
    resize(560, 420);

    connect(FActions[ActStart], &QPushButton::clicked, this, &TFmScanWork::Start);
    connect(FActions[ActStop], &QPushButton::clicked, this, &TFmScanWork::Stop);
    connect(FActions[ActSetting], &QPushButton::clicked, this, &TFmScanWork::Settings);
    // Exit calls close rather than reject, so it is checked in closeEvent.
    connect(FActions[ActExit], &QPushButton::clicked, this, &TFmScanWork::close);
    connect(FedBarcode, &QLineEdit::returnPressed, this, &TFmScanWork::Scan);
    connect(&FStation, &TScanPrint::LogLine, this, &TFmScanWork::AddLog);
    connect(&FStation, &TScanPrint::StateChanged, this, &TFmScanWork::UpdateState);
    // After a rejected length the scan box text is selected, so the next scan replaces it.
    connect(&FStation, &TScanPrint::LengthRejected, this, [this] { FocusScanBox(true); });
    // Errors the station reports through this callback take the same path as a keyboard scan that
    // throws.
    FStation.SetReportError([this](std::exception_ptr error) { ShowFailure(error); });
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    // Sets the buttons and status label from the station before the first show.
    UpdateState();
}

void TFmScanWork::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    FlbBarcode->setText(TUiTexts::Text(Section, u"Barcode"));
    TButtonRow::Relabel(Section, FActions);
}

void TFmScanWork::UpdateState() {
    const bool working = FStation.Working();
    // Only Stop is enabled while working, so settings and exit are out of reach until the station
    // stops.
    FActions[ActStart]->setEnabled(!working);
    FActions[ActStop]->setEnabled(working);
    FActions[ActSetting]->setEnabled(!working);
    FActions[ActExit]->setEnabled(!working);
    FlbStatus->setVisible(FStation.ShowsStatus());
    FlbStatus->setText(FStation.Status());
}

void TFmScanWork::Start() {
    // When Start fails, the station's port error goes into the warning's detail text and focus
    // stays where it was.
    if (!FStation.Start()) {
        QMessageBox box(QMessageBox::Warning, TUiTexts::Text(Section, u"msgErr"),
                        TUiTexts::Text(Section, u"msgErrOpenCom"), QMessageBox::Ok, this);
        box.setInformativeText(FStation.PortError());
        box.exec();
        return;
    }
    FocusScanBox(false);
}

void TFmScanWork::Stop() {
    FStation.Stop();
}

void TFmScanWork::Settings() {
    // Settings is public, so the check also holds for callers that do not go through the disabled
    // button.
    if (RefuseWhileWorking())
        return;
    // The settings dialog edits the label's scan settings in place; Cancel leaves them as they
    // were.
    TFmScanSet dialog(*FDoc.LabelScanSet, FDoc, this);
    if (dialog.exec() == QDialog::Accepted) {
        // Refreshes the buttons and status label, which read the station, once the settings have
        // changed.
        UpdateState();
        emit SettingsSaved();
    }
    FocusScanBox(false);
}

void TFmScanWork::Scan() {
    try {
        // A false result leaves the text in the box and focus untouched; only an accepted scan
        // clears the box.
        if (!FStation.KeyboardScan(FedBarcode->text()))
            return;
    } catch (...) {
        ShowFailure(std::current_exception());
        // After a failure the text stays and is selected, ready to be replaced by the next scan.
        FocusScanBox(true);
        return;
    }
    FedBarcode->clear();
    FocusScanBox(false);
}

void TFmScanWork::AddLog(const QString& line) {
    FmemLog->appendPlainText(line);
}

void TFmScanWork::ShowFailure(std::exception_ptr error) {
    // An empty text from FailureText skips the log line but still shows the error.
    const QString text = FailureText(error);
    if (!text.isEmpty())
        AddLog(text);
    TDialogMessages::ShowError(this, error);
}

void TFmScanWork::FocusScanBox(bool select) {
    FedBarcode->setFocus();
    // Selecting the whole text lets the next scan overwrite it instead of appending.
    if (select)
        FedBarcode->selectAll();
}

bool TFmScanWork::RefuseWhileWorking() {
    if (!FStation.Working())
        return false;
    QMessageBox::information(this, QString(), TUiTexts::Text(Section, u"msgStopWork"));
    return true;
}

void TFmScanWork::reject() {
    if (!RefuseWhileWorking())
        QDialog::reject();
}

void TFmScanWork::closeEvent(QCloseEvent* event) {
    if (RefuseWhileWorking()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFmScanWork::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base show, so the scanner types into the scan box as soon as the
    // window appears.
    FocusScanBox(false);
}
