// One executable: a verb runs headless; without one the program runs its main job.
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "cli/CommandLine.h"
#include "items/ItemKinds.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Services and shells started without a login session have no runtime
    // folder; give Qt the one it would pick anyway, without its warning.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime =
            QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
        if (QDir().mkpath(QString::fromLocal8Bit(runtime)) &&
            QFile::setPermissions(QString::fromLocal8Bit(runtime),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kelvora"));
    Q_INIT_RESOURCE(samples);
    try {
        TKelvoraApp app;
        RegisterItemKinds();
        TLabelSql::DefaultPassword() = TKelvoraApp::GSet()->SqlDefaultPassword;
        return TCommandLine::Run(QGuiApplication::arguments());
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
