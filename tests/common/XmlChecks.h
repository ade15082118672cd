#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Another XML tool's view of what the system writes: libxml2's checker.
inline bool HasXmlLint() {
    return !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
}

// What xmllint reports about a document; empty when it parses as XML 1.0.
inline QString XmlLintComplaints(const QByteArray& document) {
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    if (!lint.waitForStarted())
        return QStringLiteral("xmllint did not start");
    lint.write(document);
    lint.closeWriteChannel();
    if (!lint.waitForFinished(60000) || lint.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("xmllint did not finish");
    const QString said = QString::fromUtf8(lint.readAllStandardError());
    if (lint.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("exit code %1").arg(lint.exitCode()) : said;
    return said;
}

// Texts that a file must carry exactly although XML 1.0 cannot hold some of
// their code points, or although they look like the reader's own devices.
inline QStringList AwkwardTexts() {
    QStringList texts;
    QString allControls;
    for (char16_t c = 1; c < 0x20; ++c) {
        texts << QStringLiteral("a") + QChar(c) + QStringLiteral("b");
        allControls += QChar(c);
    }
    texts << allControls << QString(QChar(0x1D)) << QStringLiteral("\r\n") << QStringLiteral("x\r")
          << QStringLiteral("\t \t") << QStringLiteral("  ")
          << QStringLiteral("[#{GS}#]") + QChar(0x1D) + QChar(0x1E) + QChar(0x04) // GS1 with RS, EOT
          << QString(QChar(0xF701)) + QChar(0xF71D) + QChar(0xF700)               // private use
          << QString(QChar(0xF8FF)) + u'0' + QChar(0xF8FF) << QStringLiteral("\uF8FF1\uF8FF tail")
          << QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD)
          << QString(QChar(0xD800)) + u'x' + QChar(0xDC00) // lone surrogates
          << QString(QChar(0xDC00)) + QChar(0xD800)        // the wrong way round
          << QStringLiteral("\U0001F600 \U00010000")       // real pairs
          << QStringLiteral("<Chr>1D</Chr>") << QStringLiteral("&lt;Chr&gt;1D&lt;/Chr&gt;")
          << QStringLiteral("&#x1d; &#29; &#xf8ff;") << QStringLiteral("]]> <!-- --> <?x?>");
    return texts;
}
