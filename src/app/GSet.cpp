/*
 * Reads and writes the application settings file whose root is Kelvora. ReadFrom fills every field
 * from the document, puts defaults in place of missing or out-of-range values, and on a first run
 * picks the language from the locale. WriteSetting rebuilds the whole document from the fields and
 * saves it. The constructor reads and then writes at once, so a first-run choice, the cleared
 * FirstRun flag and any repaired values reach the disk immediately. Sections that may be absent
 * are read through an empty local node of the same name, so a single code path yields their
 * defaults.
 */
#include "app/GSet.h"

#include "app/SettingsDocument.h"
#include "platform/HomeFolder.h"
#include "platform/NumberFormat.h"

#include <QDir>

#include <optional>

namespace {

const QString RootName = QStringLiteral("Kelvora");
const QString PrintersSection = QStringLiteral("Printers");
const QString ServiceSection = QStringLiteral("PrintService");

// Resolutions outside this range are taken for typing errors.
constexpr int MinResolution = 36;
constexpr int MaxResolution = 2400;

int ValidResolution(int value, int fallback) {
    // For example, 600 is kept, while 0 or 4800 gives the fallback.
    return value >= MinResolution && value <= MaxResolution ? value : fallback;
}

QString NonEmpty(const QString& value, const QString& fallback) {
    // A value of only spaces counts as empty. A non-empty value is returned as it is, untrimmed.
    return value.trimmed().isEmpty() ? fallback : value;
}

// The general text-to-boolean rule: "0" and "False" (any case) are false,
// any other integer and "True" are true; other texts do not convert.
std::optional<bool> TextToBool(QStringView text) {
    // For example, "-1", which WriteSetting stores for a true HideRepeatCnt, gives true, and "yes"
    // gives no value.
    if (const auto number = TNumberFormat::ParseInteger(text))
        return *number != 0;
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace

TGSET::TGSET(QString fileName, QLocale locale) : sFileName(std::move(fileName)), FLocale(std::move(locale)) {
    ReadSetting();
    WriteSetting();
}

QString TGSET::FirstRunLanguage(const QLocale& locale) {
    // Windows names only Simplified Chinese "CHS"; QLocale resolves "zh",
    // "zh_CN" and "zh_SG" to the simplified script.
    const bool simplifiedChinese =
        locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript;
    return simplifiedChinese ? QStringLiteral("CHINESE") : QStringLiteral("ENGLISH");
}

void TGSET::ReadSetting() {
    ReadFrom(LoadSettingsDocument(sFileName, RootName));
}

void TGSET::ReadFrom(const TXmlDocument& doc) {
    const TXmlNode& root = *doc.Root();
    AutoRun = root.ReadString(u"AutoRun", QStringLiteral("0"));
    SvrPort = root.ReadInteger(u"SvrPort", DefaultSvrPort);
    Language = root.ReadString(u"Language", QStringLiteral("CHINESE"));
    // FirstRun defaults to 1, so a missing file counts as a first run.
    FirstRun = root.ReadInteger(u"FirstRun", 1);
    // A text that is no boolean takes the default instead of ending the start.
    const TXmlNode* hide = root.FindNode(u"HideRepeatCnt");
    // A missing element, or text that is not a boolean, gives false.
    HideRepeatCnt = hide ? TextToBool(hide->Text()).value_or(false) : false;
    IsDefPrinter = root.ReadBool(u"IsDefPrinter", true);
    PrinterName = root.ReadString(u"PrinterName");
    ShareData = root.ReadBool(u"ShareData", false);
    SqlDefaultPassword = root.ReadString(u"SqlDefaultPassword");

    // The locale overrides Language only once: FirstRun is cleared here, and the WriteSetting call
    // in the constructor stores the 0.
    if (FirstRun == 1) {
        Language = FirstRunLanguage(FLocale);
        FirstRun = 0;
    }

    // The list is cleared first, so a second ReadFrom replaces the items rather than appending to
    // them. Every child counts as an item, whatever its name.
    PathItems.clear();
    if (const TXmlNode* items = root.FindNode(u"PathItems"))
        for (const auto& item : items->Children())
            PathItems.push_back({item->ReadString(u"Name"), item->ReadString(u"Path")});

    LastFiles = root.ReadStrings(u"LastFiles");

    const TXmlNode* records = root.FindNode(u"RecordDatabase");
    // Reading from an empty node of the same name makes every read below return its default when
    // the section is missing.
    const TXmlNode noRecords(QStringLiteral("RecordDatabase"));
    const TXmlNode& recordSection = records ? *records : noRecords;
    // Trimming keeps stray whitespace in the file out of the connection values.
    RecordDbDriver = recordSection.ReadString(u"Driver").trimmed();
    RecordDbHost = recordSection.ReadString(u"Host").trimmed();
    RecordDbPort = recordSection.ReadInteger(u"Port", 0);
    RecordDbName = recordSection.ReadString(u"Database").trimmed();
    RecordDbUser = recordSection.ReadString(u"User").trimmed();

    const TXmlNode* service = root.FindNode(ServiceSection);
    const TXmlNode noService(ServiceSection);
    const TXmlNode& serviceSection = service ? *service : noService;
    SvrListen = NonEmpty(serviceSection.ReadString(u"Listen"), QStringLiteral("127.0.0.1")).trimmed();
    // An AllowedPeers element that is present but empty gives an empty list; only a missing
    // element gives the defaults.
    SvrAllowedPeers = service && service->FindNode(u"AllowedPeers")
                          ? serviceSection.ReadStrings(u"AllowedPeers")
                          : DefaultSvrAllowedPeers();
    SvrLabelFolders = serviceSection.ReadStrings(u"LabelFolders");
    SvrMaxConnections = serviceSection.ReadInteger(u"MaxConnections", DefaultSvrMaxConnections);
    // A count of zero or less from the file is replaced by the default.
    if (SvrMaxConnections < 1)
        SvrMaxConnections = DefaultSvrMaxConnections;

    SerialPorts = root.ReadStrings(u"SerialPorts");

    const TXmlNode* printers = root.FindNode(PrintersSection);
    const TXmlNode empty(PrintersSection);
    const TXmlNode& section = printers ? *printers : empty;
    PdfPrinterName = NonEmpty(section.ReadString(u"PdfPrinterName"), DefaultPdfPrinterName());
    PngPrinterName = NonEmpty(section.ReadString(u"PngPrinterName"), DefaultPngPrinterName());
    // Two virtual printers of one name could not be told apart.
    if (PngPrinterName == PdfPrinterName) {
        // Both names revert to their defaults, even if only one of them was set in the file.
        PdfPrinterName = DefaultPdfPrinterName();
        PngPrinterName = DefaultPngPrinterName();
    }
    OutputFolder = section.ReadString(u"OutputFolder").trimmed();
    PdfResolution =
        ValidResolution(section.ReadInteger(u"PdfResolution", DefaultPdfResolution), DefaultPdfResolution);
    PngDpi = ValidResolution(section.ReadInteger(u"PngDpi", DefaultPngDpi), DefaultPngDpi);
}

QString TGSET::SerialDevice(int comIndex) const {
    // An index outside the list, or a blank entry, uses DefaultSerialDevice. For example, with two
    // ports, comIndex 2 takes the default.
    const QString device =
        comIndex >= 0 && comIndex < SerialPorts.size() ? SerialPorts[comIndex].trimmed() : QString();
    return device.isEmpty() ? DefaultSerialDevice(comIndex) : device;
}

QString TGSET::OutputFolderPath() const {
    // A relative OutputFolder stays relative after cleanPath. Only an empty one falls back to the
    // home folder's Output.
    if (!OutputFolder.isEmpty())
        return QDir::cleanPath(OutputFolder);
    return QDir::cleanPath(THomeFolder::FilePath(QStringLiteral("Output")));
}

void TGSET::WriteSetting() const {
    TXmlDocument doc(RootName);
    TXmlNode& root = *doc.Root();
    root.WriteString(u"AutoRun", AutoRun);
    root.WriteInteger(u"SvrPort", SvrPort);
    root.WriteString(u"Language", Language);
    root.WriteInteger(u"FirstRun", FirstRun);
    // Stored as -1 or 0, both of which TextToBool reads back correctly.
    root.WriteString(u"HideRepeatCnt", HideRepeatCnt ? QStringLiteral("-1") : QStringLiteral("0"));
    root.WriteBool(u"IsDefPrinter", IsDefPrinter);
    root.WriteString(u"PrinterName", PrinterName);
    root.WriteBool(u"ShareData", ShareData);
    TXmlNode* items = root.NodeNew(QStringLiteral("PathItems"));
    for (const TPathItem& item : PathItems) {
        TXmlNode* node = items->NodeNew(QStringLiteral("TPathItem"));
        node->WriteString(u"Name", item.Name);
        node->WriteString(u"Path", item.Path);
    }
    // Only the first MaxLastFiles names are stored, and mid also copes with a shorter list.
    root.WriteStrings(u"LastFiles", LastFiles.mid(0, MaxLastFiles));
    root.WriteString(u"SqlDefaultPassword", SqlDefaultPassword);
    TXmlNode* records = root.NodeNew(QStringLiteral("RecordDatabase"));
    records->WriteString(u"Driver", RecordDbDriver);
    records->WriteString(u"Host", RecordDbHost);
    records->WriteInteger(u"Port", RecordDbPort);
    records->WriteString(u"Database", RecordDbName);
    records->WriteString(u"User", RecordDbUser);
    TXmlNode* service = root.NodeNew(ServiceSection);
    service->WriteString(u"Listen", SvrListen);
    // Written even when empty, so the next read finds the element and keeps an empty list instead
    // of taking the defaults.
    service->WriteStrings(u"AllowedPeers", SvrAllowedPeers);
    service->WriteStrings(u"LabelFolders", SvrLabelFolders);
    service->WriteInteger(u"MaxConnections", SvrMaxConnections);
    root.WriteStrings(u"SerialPorts", SerialPorts);
    TXmlNode* printers = root.NodeNew(PrintersSection);
    printers->WriteString(u"PdfPrinterName", PdfPrinterName);
    printers->WriteString(u"PngPrinterName", PngPrinterName);
    printers->WriteString(u"OutputFolder", OutputFolder);
    printers->WriteInteger(u"PdfResolution", PdfResolution);
    printers->WriteInteger(u"PngDpi", PngDpi);
    // The whole file is replaced from the fields, so any elements the reader does not know are
    // dropped.
    SaveSettingsDocument(doc, sFileName);
}
