#pragma once

// A serial scanner stood in for by socat: two linked pseudo-terminals, one
// written by the test as the scanner would, the other opened as the port.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

// Start() is false when socat is missing or made no terminals.
class TPtyPair {
public:
    bool Start() {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return false;
        FPort = FDir.filePath(QStringLiteral("port"));
        FScanner = FDir.filePath(QStringLiteral("scanner"));
        FProcess.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + FScanner,
                               QStringLiteral("pty,raw,echo=0,link=") + FPort});
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            if (QFileInfo::exists(FPort) && QFileInfo::exists(FScanner))
                return OpenScannerEnd();
            QTest::qWait(20);
        }
        return false;
    }
    ~TPtyPair() {
        if (FFd >= 0)
            ::close(FFd);
        FProcess.terminate();
        FProcess.waitForFinished(3000);
    }
    void Send(const QByteArray& bytes) const {
        ASSERT_EQ(::write(FFd, bytes.constData(), bytes.size()), bytes.size());
    }
    QString Port() const { return FPort; }

private:
    bool OpenScannerEnd() {
        FFd = ::open(QFile::encodeName(FScanner).constData(), O_WRONLY | O_NOCTTY);
        return FFd >= 0;
    }
    QTemporaryDir FDir;
    QProcess FProcess;
    QString FPort, FScanner;
    int FFd = -1;
};
