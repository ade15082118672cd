#pragma once

#include "app/InputGuard.h"
#include "app/PathItem.h"

#include <QLocale>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <vector>

class TXmlDocument;

// The application settings, kept in "Setting.ini" (an XML document with the
// root "Kelvora"). The settings in memory are the truth while the program
// runs; the file is a copy, rewritten whole after every change.
class TGSET {
public:
    static constexpr int MaxLastFiles = 20;
    static constexpr int DefaultSvrPort = 10086;

    // Stores the path, reads the file and writes it back at once, so that the
    // file exists and holds every key after the first start. The locale stands
    // for the user's language when the first start chooses the UI language.
    // Throws EKelvoraError (TErrorKind::File) when the file cannot be written.
    explicit TGSET(QString fileName, QLocale locale = QLocale::system());

    TGSET(const TGSET&) = delete;
    TGSET& operator=(const TGSET&) = delete;

    // Missing keys and texts that do not convert take their defaults; a file
    // that is missing is created empty, one that is empty or foreign counts as
    // holding no values.
    void ReadSetting();
    // Throws EKelvoraError (TErrorKind::File) with the file system's message.
    void WriteSetting() const;

    // The UI language of a first start: "CHINESE" for a Simplified Chinese
    // locale, "ENGLISH" for every other.
    static QString FirstRunLanguage(const QLocale& locale);

    // Set while a designer dialog is open and shortly after; the canvas
    // ignores the mouse meanwhile.
    TInputGuard& InputGuard() { return FInputGuard; }
    // Serialises the requests of the print service.
    QMutex& PrintServiceLock() { return FPrintServiceLock; }

    QString sFileName;
    QString AutoRun = QStringLiteral("0"); // "1": start the print service automatically
    int SvrPort = DefaultSvrPort;
    QString Language = QStringLiteral("CHINESE");
    int FirstRun = 1;
    bool HideRepeatCnt = false;
    bool IsDefPrinter = true;
    QString PrinterName;
    std::vector<TPathItem> PathItems;
    bool ShareData = false; // "所有模板数据共享"
    QStringList LastFiles;  // most recent first
    // The password a new SQL source starts with.
    QString SqlDefaultPassword;

    // Where print records are kept (section "RecordDatabase"): an empty
    // driver keeps them in "data.db3" in the home folder; "QMYSQL" (MariaDB,
    // MySQL) or "QPSQL" (PostgreSQL) names a database several stations share,
    // so that they share one guard against recording a serial value twice.
    // The password lives in the credential store, never in this file.
    QString RecordDbDriver;
    QString RecordDbHost;
    int RecordDbPort = 0; // 0: the driver's default port
    QString RecordDbName;
    QString RecordDbUser;

    // Who may reach the print service and what it may print, kept in the
    // section "PrintService". The service listens on SvrListen (loopback
    // unless changed) and answers only peers in SvrAllowedPeers: addresses
    // or ranges such as "192.168.1.0/24". A request may name a label by a
    // path only when that file lies inside one of SvrLabelFolders; an empty
    // list stands for the folders of the short-name entries.
    static constexpr int DefaultSvrMaxConnections = 32;
    QString SvrListen = QStringLiteral("127.0.0.1");
    QStringList SvrAllowedPeers = DefaultSvrAllowedPeers();
    QStringList SvrLabelFolders;
    int SvrMaxConnections = DefaultSvrMaxConnections;
    static QStringList DefaultSvrAllowedPeers() {
        return {QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    }

    // The devices the scanner ports "COM1", "COM2", ... stand for, kept in the
    // section "SerialPorts": entry n-1 for "COMn". An empty or missing entry
    // stands for "/dev/ttyS<n-1>".
    QStringList SerialPorts;
    // The device of the port with the 0-based index comIndex ("COM1" is 0).
    QString SerialDevice(int comIndex) const;
    static QString DefaultSerialDevice(int comIndex) { return QStringLiteral("/dev/ttyS%1").arg(comIndex); }

    // The built-in virtual printers, kept in the section "Printers".
    static constexpr int DefaultPdfResolution = 300;
    static constexpr int DefaultPngDpi = 300;
    static QString DefaultPdfPrinterName() { return QStringLiteral("Kelvora PDF"); }
    static QString DefaultPngPrinterName() { return QStringLiteral("Kelvora PNG"); }
    QString PdfPrinterName = DefaultPdfPrinterName();
    QString PngPrinterName = DefaultPngPrinterName();
    // Where the virtual printers write when a job names no file or folder;
    // empty stands for the folder "Output" in the home folder.
    QString OutputFolder;
    int PdfResolution = DefaultPdfResolution; // pixels per inch of the PDF page canvas
    int PngDpi = DefaultPngDpi;
    // OutputFolder, or the default folder when it is empty; not created here.
    QString OutputFolderPath() const;

private:
    void ReadFrom(const TXmlDocument& doc);

    QLocale FLocale;
    TInputGuard FInputGuard;
    QMutex FPrintServiceLock;
};
