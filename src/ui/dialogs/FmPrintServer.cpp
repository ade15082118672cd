/*
 * Builds the print service window around a TPrintService it creates with itself as parent. Changes
 * to the port box and the auto-run box go straight into the shared TGSET and are written to disk
 * at once. Start checks the port, then starts the service with TPrintService::OptionsFromSettings
 * and the port replaced by the one in FSet. The service's ListeningChanged signal drives
 * UpdateState, which enables the port box, start and stop according to whether it listens. StartUp
 * is the launch path: it knocks on the port first and sends failures to the log instead of a
 * message box.
 */
#include "ui/dialogs/FmPrintServer.h"

#include "app/Autostart.h"
#include "app/ErrorHandler.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "platform/KelvoraError.h"
#include "production/PrintService.h"
#include "ui/dialogs/DialogMessages.h"
#include "ui/dialogs/FmPathItemList.h"
#include "ui/texts/UiTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTime>
#include <QVBoxLayout>

namespace {

QString Text(QStringView key) {
    return TUiTexts::Text(u"FmPrintServer", key);
}

// The lowest port the service takes: the ones below are the system's.
constexpr int LowestPort = 1000;

} // namespace

TFmPrintServer::TFmPrintServer(TGSET& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), FSet(settings), FService(new TPrintService(this)) {
    setObjectName(QStringLiteral("FmPrintServer"));
    FlbPort = new QLabel(this);
    FlbPort->setObjectName(QStringLiteral("lbPort"));
    FedPort = new QSpinBox(this);
    FedPort->setObjectName(QStringLiteral("edPort"));
    // Ports below 1000 can be typed, and are refused by Start with a reason.
    FedPort->setRange(0, 65535);
    FedPort->setValue(settings.SvrPort);
    FedPort->setMinimumWidth(FedPort->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 32);
    FlbPort->setBuddy(FedPort);

    const auto button = [this](const char* name) {
        auto* result = new QPushButton(this);
        result->setObjectName(QString::fromLatin1(name));
        result->setAutoDefault(false);
        return result;
    };
    FActionStart = button("ActionStart");
    FActionStop = button("ActionStop");
    FActionSetting = button("ActionSetting");
    FckAutoRun = new QCheckBox(this);
    FckAutoRun->setObjectName(QStringLiteral("ckAutoRun"));
    // AutoRun is kept as text; only "1" checks the box.
    FckAutoRun->setChecked(settings.AutoRun == u"1");

    const auto readOnly = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        return edit;
    };
    FlbListen = new QLabel(this);
    FlbListen->setObjectName(QStringLiteral("lbListen"));
    FedListen = readOnly("edListen");
    FlbAllowedPeers = new QLabel(this);
    FlbAllowedPeers->setObjectName(QStringLiteral("lbAllowedPeers"));
    FedAllowedPeers = readOnly("edAllowedPeers");

    FmmLog = new QPlainTextEdit(this);
    FmmLog->setObjectName(QStringLiteral("mmLog"));
    FmmLog->setReadOnly(true);
    FmmLog->setMaximumBlockCount(MaxLogLines);
    FmmLog->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* top = new QHBoxLayout;
    top->addWidget(FlbPort);
    top->addWidget(FedPort);
    top->addWidget(FActionStart);
    top->addWidget(FActionStop);
    top->addWidget(FActionSetting);
    top->addStretch();
    auto* access = new QFormLayout;
    access->addRow(FlbListen, FedListen);
    access->addRow(FlbAllowedPeers, FedAllowedPeers);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FckAutoRun);
    layout->addLayout(access);
    layout->addWidget(FmmLog, 1);
    resize(640, 460);

    // Each value change writes the settings, so typing a port writes once per accepted digit.
    connect(FedPort, &QSpinBox::valueChanged, this, [this](int port) { StorePort(port); });
    // A box the user empties holds no number and gives no value: the
    // editor's own text tells.
    connect(FedPort->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [this](const QString& text) {
        bool number = false;
        text.trimmed().toInt(&number);
        if (!number)
            StorePort(TGSET::DefaultSvrPort);
    });
    connect(FActionStart, &QPushButton::clicked, this, &TFmPrintServer::Start);
    connect(FActionStop, &QPushButton::clicked, this, &TFmPrintServer::Stop);
    connect(FActionSetting, &QPushButton::clicked, this, &TFmPrintServer::EditShortNames);
    connect(FckAutoRun, &QCheckBox::clicked, this, &TFmPrintServer::SetAutoRun);
    // Service lines go in as they come; only AddLog puts the time in front.
    connect(FService, &TPrintService::LogLine, FmmLog, &QPlainTextEdit::appendPlainText);
    connect(FService, &TPrintService::ListeningChanged, this, &TFmPrintServer::UpdateState);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
    ShowAccess();
    UpdateState();
}

TFmPrintServer::~TFmPrintServer() {
    // The request in hand finishes and its label is saved before the window
    // and its log box go. Whoever listened to the service (the main window,
    // itself being destroyed) hears no more of it.
    FService->disconnect();
    // Stop runs after disconnect, so the listening change it causes reaches no slot.
    FService->Stop();
}

void TFmPrintServer::UpdateMsg() {
    setWindowTitle(Text(u"Title"));
    FlbPort->setText(Text(u"Port"));
    FActionStart->setText(Text(u"ActionStart"));
    FActionStop->setText(Text(u"ActionStop"));
    FActionSetting->setText(Text(u"ActionSetting"));
    FckAutoRun->setText(Text(u"AutoRun"));
    FlbListen->setText(Text(u"Listen"));
    FlbAllowedPeers->setText(Text(u"AllowedPeers"));
}

bool TFmPrintServer::IsListening() const {
    return FService->IsListening();
}

void TFmPrintServer::UpdateState() {
    const bool listening = IsListening();
    // The port is locked while listening, since StartService reads it only when starting.
    FedPort->setEnabled(!listening);
    FActionStart->setEnabled(!listening);
    FActionStop->setEnabled(listening);
}

void TFmPrintServer::ShowAccess() {
    FedListen->setText(FSet.SvrListen);
    FedAllowedPeers->setText(FSet.SvrAllowedPeers.join(QStringLiteral(", ")));
    FedAllowedPeers->setCursorPosition(0);
}

void TFmPrintServer::showEvent(QShowEvent* event) {
    // The settings window may have changed them since.
    ShowAccess();
    QWidget::showEvent(event);
}

void TFmPrintServer::StorePort(int port) {
    // FSet keeps the new port even when writing it fails.
    FSet.SvrPort = port;
    try {
        FSet.WriteSetting();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

void TFmPrintServer::StartService() {
    if (FSet.SvrPort < LowestPort)
        throw EKelvoraError(Text(u"sMsgPort1000"));
    TPrintService::TOptions options = TPrintService::OptionsFromSettings();
    options.Port = quint16(FSet.SvrPort);
    FService->Start(options);
    // Shown again after starting, since these fields come from FSet.
    ShowAccess();
    UpdateState();
}

void TFmPrintServer::Start() {
    try {
        StartService();
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
    // Runs after a failure too, so the buttons match whatever state the service is in.
    UpdateState();
}

void TFmPrintServer::Stop() {
    FService->Stop();
    UpdateState();
}

void TFmPrintServer::EditShortNames() {
    // The list dialog writes its table when it closes.
    TFmPathItemList dialog(FSet, this);
    dialog.exec();
}

void TFmPrintServer::SetAutoRun(bool on) {
    // Keeps the box in step when SetAutoRun is called directly rather than by a click.
    FckAutoRun->setChecked(on);
    FSet.AutoRun = on ? QStringLiteral("1") : QStringLiteral("0");
    try {
        FSet.WriteSetting();
        // The autostart entry changes only after the settings were written; a failed write leaves
        // it as it was.
        TAutostart::Set(on);
    } catch (...) {
        TDialogMessages::ShowError(this);
    }
}

QHostAddress TFmPrintServer::ProbeAddress() const {
    const QHostAddress listen(FSet.SvrListen);
    if (listen.isNull() || listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4 ||
        listen == QHostAddress::AnyIPv6)
        return QHostAddress(QHostAddress::LocalHost);
    return listen;
}

bool TFmPrintServer::PortAnswers(const QHostAddress& address, quint16 port, int timeoutMs) {
    QTcpSocket probe;
    probe.connectToHost(address, port);
    // This blocks the event loop for up to timeoutMs, 500 ms by default.
    const bool answered = probe.waitForConnected(timeoutMs);
    // abort drops the connection at once instead of waiting for a close.
    probe.abort();
    return answered;
}

void TFmPrintServer::StartUp(QWidget* mainWindow, bool withLabelFile) {
    if (FSet.AutoRun != u"1")
        return;
    // Another instance already serving keeps the port; this one stays stopped.
    if (!PortAnswers(ProbeAddress(), quint16(FSet.SvrPort))) {
        try {
            StartService();
        } catch (...) {
            // Nobody sits at the screen yet: the reason goes to the log.
            TErrorHandler handler(TKelvoraApp::Log());
            // The handler's message goes to the log box with the time in front.
            handler.SetShowMessage([this](const QString& text) { AddLog(text); });
            handler.HandleException(std::current_exception());
        }
    }
    UpdateState();
    // The main window is hidden only when the service really listens, so a failed start leaves it
    // on screen.
    if (IsListening() && !withLabelFile && mainWindow) {
        mainWindow->showMinimized();
        mainWindow->hide();
    }
}

void TFmPrintServer::AddLog(const QString& text) {
    // The prefix reads like "14:05:09 " before the text.
    FmmLog->appendPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss ")) + text);
}
