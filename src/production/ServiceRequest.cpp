#include "production/ServiceRequest.h"

#include "app/GLang.h"
#include "content/LabelPara.h"
#include "content/LabelSN.h"
#include "model/LabelFileLock.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/KelvoraError.h"
#include "platform/NumberFormat.h"
#include "platform/XmlDocument.h"
#include "print/PrintJob.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <exception>
#include <optional>

namespace {

// How long a request waits for another print run of the same label.
constexpr int LabelLockWaitMs = 10000;
// Sizes up to this are taken for typing errors and ignored.
constexpr Fixed4 SmallestSize = 2_mm;

QString Msg(QStringView key) {
    return TGLang::Current().Text(u"FmPrintServer", key);
}

// Ends the request with the reply "NG," and message.
[[noreturn]] void Fail(const QString& message) {
    throw EKelvoraError(message);
}

// A member's value as the client wrote it: a string as it is, anything else
// as its compact JSON text ("5", "true", "null").
QString ValueText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The canonical form of a folder, or empty when there is no such folder.
QString CanonicalFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

// A count of the request: not a number, or below one, counts one.
int CountValue(const QString& text) {
    const std::optional<int32_t> count = TNumberFormat::ParseInt32(text.trimmed());
    return count && *count >= 1 ? *count : 1;
}

// A size of the request in millimetres with the station's decimal separator
// or a point; nothing when it is no number or too small to be meant.
std::optional<Fixed4> SizeValue(const QString& text) {
    std::optional<Fixed4> size = TNumberFormat::ParseFixed4(text.trimmed());
    if (!size)
        size = TNumberFormat::ParseFixed4Either(text.trimmed());
    if (!size || *size <= SmallestSize)
        return std::nullopt;
    return size;
}

// The digits a value given for the serial number may use: none for a style
// the label does not know.
QString SetAlphabet(const TLabelSN& sn) {
    if (sn.Style == 4)
        return sn.CharsUsed;
    if (sn.Style >= 0 && sn.Style <= 3)
        return TLabelSN::StyleAlphabet(sn.Style);
    return QString();
}

// The texts filled on the left with pad to the same length, then compared
// in the order of the user's locale.
int ComparePadded(QString a, QString b, QChar pad) {
    const qsizetype width = std::max(a.size(), b.size());
    a = a.rightJustified(width, pad);
    b = b.rightJustified(width, pad);
    return QString::localeAwareCompare(a, b);
}

// Why value cannot become the serial number's current value; empty when it can.
QString CheckSetValue(const TLabelSN& sn, const QString& value) {
    if (value.isEmpty())
        return Msg(u"sMsgSNCannotEmpty");
    const QString alphabet = SetAlphabet(sn);
    for (const QChar c : value)
        if (!alphabet.contains(c))
            return Msg(u"sMsgSNError");
    const QChar pad = alphabet.front();
    // Counting down runs from the first value to a lower last one.
    const bool down = sn.ValueStep < 0;
    const QString& low = down ? sn.ValueLast : sn.ValueFirst;
    const QString& high = down ? sn.ValueFirst : sn.ValueLast;
    if (ComparePadded(value, low, pad) < 0 || ComparePadded(value, high, pad) > 0)
        return Msg(u"sMsgSNOver");
    if (value.size() > sn.SNLen)
        return Msg(u"sMsgSNTooLong");
    return QString();
}

TLabelSN& FindSerial(const TLabelPrint& label, const QString& name) {
    TLabelSN* sn = label.FindSN(name);
    if (!sn)
        Fail(QStringLiteral("%1 \"%2\" %3!").arg(Msg(u"sMsgSN"), name, Msg(u"sMsgNotExist")));
    return *sn;
}

TServiceReply SerialReply(const TLabelPrint& label, const TLabelSN& sn) {
    return TServiceReply::Good(sn.ValueCur + u',' + label.GetSNValue(sn.Name));
}

TServiceReply ParasReply(const TLabelPrint& label) {
    QJsonArray paras;
    for (const auto& para : label.FParas)
        paras.append(
            QJsonObject{{QStringLiteral("name"), para->Name}, {QStringLiteral("value"), para->Value}});
    const QJsonDocument doc(QJsonObject{{QStringLiteral("paras"), paras}});
    return TServiceReply::Good(QString::fromUtf8(doc.toJson(QJsonDocument::Compact)));
}

// One label of a request, from loading it under its file lock to saving it
// back.
class TLabelRun {
public:
    TLabelRun(const QString& fileName, const QJsonObject& request, const TServiceRequest::TLogLine& log,
              bool finishLater)
        : FFileName(fileName), FRequest(request), FLog(log), FFinishLater(finishLater), FLock(fileName) {}

    // The end of the printed document (see TPrintJob::Finishing).
    QFuture<QString> Finishing() const { return FFinishing; }

    // The reply that ends the whole request (PARA_GET, SN_GET_, SN_SET_), or
    // nothing once the label has printed. Throws EKelvoraError.
    std::optional<TServiceReply> Run() {
        Load();
        if (auto reply = ApplyMembers())
            return reply;
        Print();
        return std::nullopt;
    }

private:
    void Load() {
        FLock.Acquire(LabelLockWaitMs);
        if (!FLabel.LoadFromFile(FFileName))
            Fail(QStringLiteral("%1 %2 %3").arg(Msg(u"sMsgFile"), FFileName, Msg(u"sMsgNotLabel")));
        for (const QString& warning : FLabel.LoadWarnings)
            FLog(FFileName + QStringLiteral(": ") + warning);
    }

    std::optional<TServiceReply> ApplyMembers() {
        bool parasSet = false;
        for (auto it = FRequest.begin(); it != FRequest.end(); ++it) {
            const QString name = it.key();
            const QString value = ValueText(it.value());
            FLog(name + u':' + value);
            if (name.startsWith(u"P_")) {
                FLabel.SetParaValue(name.mid(2), value);
                parasSet = true;
            } else if (name == u"PARA_GET") {
                return ParasReply(FLabel);
            } else if (name.startsWith(u"SN_GET_")) {
                return SerialReply(FLabel, FindSerial(FLabel, name.mid(7)));
            } else if (name.startsWith(u"SN_SET_")) {
                TLabelSN& sn = FindSerial(FLabel, name.mid(7));
                if (const QString error = CheckSetValue(sn, value); !error.isEmpty())
                    Fail(error);
                sn.ValueCur = value;
                FLabel.SaveToFile(FFileName);
                return SerialReply(FLabel, sn);
            } else if (name == u"PRINTER_NAME") {
                FLabel.FIsDefPrinter = false;
                FLabel.FPrinterName = value;
            } else if (name == u"PAPER_WIDTH") {
                SetSize(FLabel.FPaperWidth, value);
            } else if (name == u"PAPER_HEIGHT") {
                SetSize(FLabel.FPaperHeight, value);
            } else if (name == u"LABEL_WIDTH") {
                SetSize(FLabel.FWidth, value);
            } else if (name == u"LABEL_HEIGHT") {
                SetSize(FLabel.FHeight, value);
            } else if (name == u"PRINT_REPEAT") {
                FCopies = CountValue(value);
            } else if (name == u"PRINT_COUNT") {
                FRecords = CountValue(value);
            }
        }
        if (parasSet)
            FLabel.UpdateTextValue();
        return std::nullopt;
    }

    static void SetSize(Fixed4& size, const QString& value) {
        if (const auto mm = SizeValue(value))
            size = *mm;
    }

    void Print() {
        FLog(Msg(u"sMsgStartPrint"));
        TPrintJob job(FLabel);
        job.SetFinishLater(FFinishLater);
        // The numbers this run will use are in the file before the first
        // label goes out.
        job.SetReserve([this] { FLabel.SaveToFile(FFileName, FWritten); });
        std::exception_ptr failure;
        try {
            const bool systemCopies = FLabel.FRowCount * FLabel.FColumnCount == 1;
            job.Print(FCopies, FRecords, systemCopies, 0, TClock::Now());
        } catch (...) {
            failure = std::current_exception();
        }
        // Saved back also when the job stopped part way, so the serial numbers
        // and data marks of the labels that came out are never used again.
        // (Mostly the file holds this already: the reserve wrote it.)
        if (!failure || job.LabelsDone() > 0)
            FLabel.SaveToFile(FFileName, FWritten);
        if (failure)
            std::rethrow_exception(failure);
        FFinishing = job.Finishing();
        if (!job.EndedShort().isEmpty())
            Fail(Finished(job.EndedShort()));
    }

    // The failure of the document's end when it failed, else text; waits
    // for the end.
    QString Finished(const QString& text) const {
        const QString error = FFinishing.isValid() ? FFinishing.result() : QString();
        return error.isEmpty() ? text : error;
    }

    const QString FFileName;
    const QJsonObject& FRequest;
    const TServiceRequest::TLogLine& FLog;
    const bool FFinishLater;
    QFuture<QString> FFinishing;
    TLabelFileLock FLock;
    TLabelPrint FLabel;
    // What this run last wrote to the label file.
    QByteArray FWritten;
    int FCopies = 1;
    int FRecords = 1;
};

// Waits for the end of an earlier label's document: a request's labels come
// out one after the other, and a failure stops the rest.
void AwaitOut(const QFuture<QString>& finishing) {
    if (finishing.isValid())
        if (const QString error = finishing.result(); !error.isEmpty())
            Fail(error);
}

TServiceReply Carry(const QJsonObject& request, const TServiceSettings& settings,
                    const TServiceRequest::TLogLine& log, bool finishLater) {
    const QString fileNames = ValueText(request.value(QStringLiteral("FILE_NAME")));
    QFuture<QString> finishing;
    for (const QString& name : fileNames.split(u';', Qt::SkipEmptyParts)) {
        AwaitOut(finishing);
        const QString fileName = settings.ResolveLabel(name);
        // The same answer for every name that is not served, so that a client
        // learns nothing about the disk.
        if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
            Fail(QStringLiteral("%1 %2 %3").arg(Msg(u"sMsgFile"), fileNames, Msg(u"sMsgNotExist")));
        TLabelRun run(fileName, request, log, finishLater);
        if (auto reply = run.Run())
            return *reply;
        finishing = run.Finishing();
    }
    const QString done = Msg(u"sMsgPrintCompleted");
    TServiceReply reply = TServiceReply::Good(done);
    if (finishLater) {
        reply.Finishing = finishing;
    } else {
        AwaitOut(finishing);
        log(done);
    }
    return reply;
}

} // namespace

QByteArray TServiceReply::Wire() const {
    return (Ok ? QByteArrayLiteral("OK,") : QByteArrayLiteral("NG,")) + Text.toUtf8();
}

TServiceSettings TServiceSettings::Read(const QString& settingsFile) {
    TServiceSettings settings;
    TXmlDocument doc;
    if (!QFileInfo(settingsFile).isFile() || !doc.LoadFromFile(settingsFile) ||
        doc.Root()->Name() != u"Kelvora")
        return settings;
    const TXmlNode& root = *doc.Root();
    if (const TXmlNode* items = root.FindNode(u"PathItems"))
        for (const auto& item : items->Children())
            settings.PathItems.push_back({item->ReadString(u"Name"), item->ReadString(u"Path")});
    if (const TXmlNode* service = root.FindNode(u"PrintService"))
        for (const QString& folder : service->ReadStrings(u"LabelFolders"))
            if (!folder.trimmed().isEmpty())
                settings.LabelFolders << QDir::cleanPath(folder.trimmed());
    if (settings.LabelFolders.isEmpty())
        for (const TPathItem& item : settings.PathItems)
            if (!item.Path.isEmpty())
                settings.LabelFolders << QFileInfo(item.Path).absolutePath();
    settings.LabelFolders.removeDuplicates();
    return settings;
}

QString TServiceSettings::ResolveLabel(const QString& name) const {
    if (name.isEmpty())
        return {};
    for (const TPathItem& item : PathItems)
        if (item.Name == name)
            return item.Path;
    // A path must name the label file itself, wherever its links lead, inside
    // a label folder; relative paths have no place to start from.
    const QFileInfo info(name);
    if (!info.isAbsolute() || !name.endsWith(u".mpt", Qt::CaseInsensitive))
        return {};
    const QString file = info.canonicalFilePath();
    if (file.isEmpty() || !QFileInfo(file).isFile() || !file.endsWith(u".mpt", Qt::CaseInsensitive))
        return {};
    for (const QString& folder : LabelFolders) {
        const QString canonical = CanonicalFolder(folder);
        if (canonical.isEmpty())
            continue;
        const QString prefix = canonical.endsWith(u'/') ? canonical : canonical + u'/';
        if (file.startsWith(prefix))
            return file;
    }
    return {};
}

namespace TServiceRequest {

std::variant<QJsonObject, TServiceReply> Parse(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes).trimmed();
    QJsonParseError error;
    const QJsonDocument doc = text.startsWith(u'{') && text.endsWith(u'}')
                                  ? QJsonDocument::fromJson(text.toUtf8(), &error)
                                  : QJsonDocument();
    if (!doc.isObject())
        return TServiceReply::Bad(Msg(u"sMsgFormatError"));
    return doc.object();
}

TServiceReply Execute(const QJsonObject& request, const TServiceSettings& settings, const TLogLine& log,
                      bool finishLater) {
    const TLogLine write = log ? log : TLogLine([](const QString&) {});
    if (!request.contains(QStringLiteral("FILE_NAME")))
        return TServiceReply::Bad(Msg(u"sMsgFileNameEmpty"));
    QString message;
    try {
        return Carry(request, settings, write, finishLater);
    } catch (const EKelvoraError& error) {
        message = error.Message();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    try {
        write(message);
    } catch (...) {
        // The reply still goes out when the log cannot take the line.
    }
    return TServiceReply::Bad(message);
}

TServiceReply Run(const QByteArray& bytes, const TServiceSettings& settings, const TLogLine& log,
                  bool finishLater) {
    auto parsed = Parse(bytes);
    if (auto* reply = std::get_if<TServiceReply>(&parsed))
        return *reply;
    return Execute(std::get<QJsonObject>(parsed), settings, log, finishLater);
}

} // namespace TServiceRequest
