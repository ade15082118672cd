// One executable: a verb runs headless; without one the designer opens when
// there is a display, and the program runs its headless main job otherwise.
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "cli/CommandLine.h"
#include "data/DataLayer.h"
#include "items/ItemKinds.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"
#include "ui/Designer.h"
#include "ui/DesignerApplication.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

bool IsVerb(const char* argument) {
    const QByteArray verb(argument);
    for (const char* known :
         {"info", "print", "preview", "export", "printers", "serve", "help", "-h", "--help"})
        if (verb == known)
            return true;
    return false;
}

// Services and shells started without a login session have no runtime
// folder; give Qt the one it would pick anyway, without its warning.
void EnsureRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
    if (QDir().mkpath(QString::fromLocal8Bit(runtime)) &&
        QFile::setPermissions(QString::fromLocal8Bit(runtime),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace

int main(int argc, char** argv) {
    const bool designer = !(argc > 1 && IsVerb(argv[1])) && TDesigner::HasDisplay();
    if (!designer && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureRuntimeFolder();
    std::unique_ptr<QGuiApplication> application;
    if (designer)
        application = std::make_unique<TDesignerApplication>(argc, argv);
    else
        application = std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kelvora"));
    Q_INIT_RESOURCE(samples);
    try {
        TKelvoraApp app;
        RegisterItemKinds();
        RegisterDataSources();
        TLabelSql::DefaultPassword() = TKelvoraApp::GSet()->SqlDefaultPassword;
        if (designer)
            return TDesigner::Run(QGuiApplication::arguments().mid(1));
        return TCommandLine::Run(QGuiApplication::arguments());
    } catch (const EKelvoraError& e) {
        std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
