/*
 * Runs a search-and-print station in a modal dialog around a TSearchPrint engine created for the
 * label and the given print port. Buttons start and stop the engine, open the search settings and
 * exit; Return in the scan box passes the code to the engine, and serial scans arrive through the
 * engine's signals. Scanned lines are logged, a miss is logged and shown in a warning, and
 * exceptions go to the application's handler. UpdateActions sets the buttons from the engine's
 * working state after each start or stop, and RefuseClose keeps the dialog open while the engine
 * works.
 */
#include "ui/dialogs/FmSearchWork.h"

#include "app/KelvoraApp.h"
#include "model/LabelPrint.h"
#include "model/LabelSearchSet.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/FmSearchSet.h"
#include "ui/dialogs/NamedControl.h"
#include "ui/texts/UiTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QStringView Section = u"FmSearchWork";

// Indices into FActions, in the order of the keys given to TButtonRow::Add.
enum TAction { Start, Stop, Setting, Exit };
} // namespace

TFmSearchWork::TFmSearchWork(TLabelPrint& label, TSearchPrint::TPrintPort port, QWidget* parent)
    : QDialog(parent), FLabel(label), FEngine(std::make_unique<TSearchPrint>(label, std::move(port))) {
    setObjectName(QStringLiteral("FmSearchWork"));
    setModal(true);
    // No title-bar buttons: the station closes by its own command.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* actions = new QHBoxLayout;
    FActions = TButtonRow::Add(this, actions, {"ActionStart", "ActionStop", "ActionSetting", "ActionExit"});
    actions->addStretch();
    FlbBarcode = NewNamed<QLabel>(this, "Barcode");
    FedBarcode = NewNamed<QLineEdit>(this, "edBarcode");
    FlbBarcode->setBuddy(FedBarcode);
    auto* scan = new QHBoxLayout;
    scan->addWidget(FlbBarcode);
    scan->addWidget(FedBarcode, 1);
    FmemLog = NewNamed<QPlainTextEdit>(this, "memLog");
    FmemLog->setReadOnly(true);
    // Caps the log at 10000 blocks, so the oldest lines drop off during long runs.
    FmemLog->setMaximumBlockCount(10000);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addLayout(scan);
    layout->addWidget(FmemLog, 1);
    resize(560, 420);

    connect(FActions[Start], &QPushButton::clicked, this, &TFmSearchWork::StartWork);
    connect(FActions[Stop], &QPushButton::clicked, this, &TFmSearchWork::StopWork);
    connect(FActions[Setting], &QPushButton::clicked, this, &TFmSearchWork::Settings);
    // Exit goes through reject, so it meets the same refusal as Escape.
    connect(FActions[Exit], &QPushButton::clicked, this, &TFmSearchWork::reject);
    connect(FedBarcode, &QLineEdit::returnPressed, this, &TFmSearchWork::ScanEntered);
    connect(FEngine.get(), &TSearchPrint::Scanned, this, &TFmSearchWork::AddLog);
    connect(FEngine.get(), &TSearchPrint::SerialNoMatch, this,
            [this] { ShowNoMatch(TUiTexts::Text(Section, u"msgErr")); });
    connect(FEngine.get(), &TSearchPrint::SerialFailed, this,
            [](std::exception_ptr error) { TKelvoraApp::HandleException(error); });
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    UpdateActions();
    FedBarcode->setFocus();
}

TFmSearchWork::~TFmSearchWork() = default;

void TFmSearchWork::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(Section, u"Caption"));
    TButtonRow::Relabel(Section, FActions);
    FlbBarcode->setText(TUiTexts::Text(Section, u"Barcode"));
}

void TFmSearchWork::UpdateActions() {
    const bool working = FEngine->IsWorking();
    FActions[Start]->setEnabled(!working);
    FActions[Stop]->setEnabled(working);
    FActions[Setting]->setEnabled(!working);
    FActions[Exit]->setEnabled(!working);
}

void TFmSearchWork::AddLog(const QString& line) {
    FmemLog->appendPlainText(line);
}

void TFmSearchWork::StartWork() {
    if (!FEngine->Start()) {
        // On a failed start the port error is logged before the warning; UpdateActions runs either
        // way.
        AddLog(FEngine->PortError());
        QMessageBox::warning(this, TUiTexts::Text(Section, u"msgErr"),
                             TUiTexts::Text(Section, u"msgErrOpenCom"));
    }
    UpdateActions();
    FedBarcode->setFocus();
}

void TFmSearchWork::StopWork() {
    FEngine->Stop();
    UpdateActions();
    FedBarcode->setFocus();
}

void TFmSearchWork::Settings() {
    // The Setting button is disabled while the engine works, so this runs only while it is
    // stopped.
    TFmSearchSet dialog(*FLabel.LabelSearchSet, FLabel, this);
    if (dialog.exec() == QDialog::Accepted)
        emit SettingsStored();
    FedBarcode->setFocus();
}

void TFmSearchWork::ScanEntered() {
    const QString text = FedBarcode->text();
    // The box is cleared before the engine runs, so after a miss or an exception the next scan
    // starts empty.
    FedBarcode->clear();
    try {
        switch (FEngine->KeyboardScan(text)) {
        case TSearchPrint::TOutcome::NoMatch:
            ShowNoMatch(windowTitle());
            break;
        case TSearchPrint::TOutcome::Printed:
            // After a print, a non-empty EndedShort text is added to the log.
            if (!FEngine->EndedShort().isEmpty())
                AddLog(FEngine->EndedShort());
            break;
        case TSearchPrint::TOutcome::Ignored:
            break;
        }
    } catch (...) {
        // Any exception from the keyboard scan goes to the application's handler, and focus still
        // returns to the scan box.
        TKelvoraApp::HandleException(std::current_exception());
    }
    FedBarcode->setFocus();
}

void TFmSearchWork::ShowNoMatch(const QString& title) {
    const QString text = TUiTexts::Text(Section, u"msgNoMatch");
    // The miss is logged before the modal warning opens, so the log already shows it while the box
    // is up.
    AddLog(text);
    QMessageBox::warning(this, title, text);
}

bool TFmSearchWork::RefuseClose() {
    // Returns true and tells the user to stop first while the engine works; reject, reached by
    // Exit and Escape, then keeps the dialog open.
    if (!FEngine->IsWorking())
        return false;
    QMessageBox::information(this, windowTitle(), TUiTexts::Text(Section, u"msgStopWork"));
    return true;
}

void TFmSearchWork::reject() {
    if (!RefuseClose())
        QDialog::reject();
}
