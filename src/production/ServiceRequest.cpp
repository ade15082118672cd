#include "production/ServiceRequest.h"

#include "app/GLang.h"

#include <QJsonDocument>
#include <QJsonParseError>

QByteArray TServiceReply::Wire() const {
    return (Ok ? QByteArrayLiteral("OK,") : QByteArrayLiteral("NG,")) + Text.toUtf8();
}

TServiceSettings TServiceSettings::Read(const QString&) {
    return {};
}

QString TServiceSettings::ResolveLabel(const QString&) const {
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
        return TServiceReply::Bad(TGLang::Current().Text(u"FmPrintServer", u"sMsgFormatError"));
    return doc.object();
}

TServiceReply Execute(const QJsonObject&, const TServiceSettings&, const TLogLine&) {
    return TServiceReply::Bad(QStringLiteral("not built yet"));
}

TServiceReply Run(const QByteArray& bytes, const TServiceSettings& settings, const TLogLine& log) {
    auto parsed = Parse(bytes);
    if (auto* reply = std::get_if<TServiceReply>(&parsed))
        return *reply;
    return Execute(std::get<QJsonObject>(parsed), settings, log);
}

} // namespace TServiceRequest
