#pragma once

#include "app/PathItem.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>
#include <vector>

// What one print-service request sees of the application settings, read from
// "Setting.ini" again whenever the file changed, so that changes to the
// short-name list take effect from the next request on.
struct TServiceSettings {
    std::vector<TPathItem> PathItems;
    // The folders a request may name a label in by its path: the setting,
    // or the folders of the short-name entries when the setting is empty.
    QStringList LabelFolders;

    // Reads the file without writing it back; a missing or foreign file
    // gives no short names and no folders.
    static TServiceSettings Read(const QString& settingsFile);

    // The label file a name of FILE_NAME stands for: the path of the short
    // name that matches exactly, else the name itself when it is an existing
    // ".mpt" file inside one of the label folders. Empty otherwise.
    QString ResolveLabel(const QString& name) const;
};

// The answer to one request, as the client reads it.
struct TServiceReply {
    bool Ok = false;
    QString Text;
    // With finishLater: the end of the last document printed, which a good
    // reply waits for (the failure in it, or empty, once it is out).
    QFuture<QString> Finishing;

    // "OK," or "NG," followed by the text, UTF-8, no line end.
    QByteArray Wire() const;
    static TServiceReply Good(const QString& text) { return {true, text, {}}; }
    static TServiceReply Bad(const QString& text) { return {false, text, {}}; }
};

// One request of the print service: the JSON object a client sent, checked,
// then carried out on private label documents.
namespace TServiceRequest {

// Each line the request writes to the service log.
using TLogLine = std::function<void(const QString&)>;

// The request object, or the format-error reply when the trimmed text does
// not start with "{" and end with "}" or is not a JSON object.
std::variant<QJsonObject, TServiceReply> Parse(const QByteArray& bytes);

// Carries out a parsed request: each named label is loaded into its own
// document under its file lock, the members applied, printed and saved back
// (also after a print that stopped part way). Never throws: every failure is
// an "NG," reply with the system's message. With finishLater the last
// document may still be on its way out when this returns (the PDF printer
// writes its file on a thread of its own): the reply's Finishing says when.
TServiceReply Execute(const QJsonObject& request, const TServiceSettings& settings, const TLogLine& log,
                      bool finishLater = false);

// Parse, then Execute when the text is a request.
TServiceReply Run(const QByteArray& bytes, const TServiceSettings& settings, const TLogLine& log,
                  bool finishLater = false);

} // namespace TServiceRequest
