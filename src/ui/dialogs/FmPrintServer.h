#pragma once

#include <QHostAddress>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TGSET;
class TPrintService;

// The print service window: the port, start and stop, the short names of
// label files, the auto-run option, who may connect, and the service's log.
// It owns the one print service of the designer; it is made when the main
// window starts, lives as long as it does, and closing it only hides it.
class TFmPrintServer : public QWidget {
    Q_OBJECT
public:
    // Lines the log box keeps; older ones scroll away.
    static constexpr int MaxLogLines = 5000;
    // How long the start-up probe waits for another server to answer.
    static constexpr int ProbeTimeoutMs = 500;

    explicit TFmPrintServer(TGSET& settings, QWidget* parent = nullptr);
    ~TFmPrintServer() override;

    TPrintService& Service() const { return *FService; }
    bool IsListening() const;

    // "开始": a port below 1000 is refused with "端口号不能小于1000"; other
    // failures (the port is taken) are shown. Nothing starts then.
    void Start();
    // "结束".
    void Stop();
    // "文件简称列表".
    void EditShortNames();
    // The auto-run box: stores "1" or "0" in AutoRun, writes the settings and
    // writes or removes the autostart entry.
    void SetAutoRun(bool on);

    // At the application's start: with AutoRun "1", the service starts unless
    // something already answers on its port (another instance serving);
    // then, when it listens and no label file was named on the command line,
    // the main window is minimised and hidden, leaving the tray icon.
    void StartUp(QWidget* mainWindow, bool withLabelFile);

    // Whether a TCP server answers on the address and port.
    static bool PortAnswers(const QHostAddress& address, quint16 port, int timeoutMs = ProbeTimeoutMs);

    // A line in the log box, after its time.
    void AddLog(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateMsg();
    void UpdateState();
    // The listening address and the allowed peers as the settings hold them.
    void ShowAccess();
    void StorePort(int port);
    // Starts with the settings' options on the port of the box; throws.
    void StartService();
    // Where the start-up probe knocks: the listening address, or loopback
    // when the service listens on every address.
    QHostAddress ProbeAddress() const;

    TGSET& FSet;
    TPrintService* FService;
    QLabel* FlbPort;
    QSpinBox* FedPort;
    QPushButton* FActionStart;
    QPushButton* FActionStop;
    QPushButton* FActionSetting;
    QCheckBox* FckAutoRun;
    QLabel* FlbListen;
    QLineEdit* FedListen;
    QLabel* FlbAllowedPeers;
    QLineEdit* FedAllowedPeers;
    QPlainTextEdit* FmmLog;
};
