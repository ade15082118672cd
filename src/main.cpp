// One executable: a verb runs headless; without one the program runs its main job.
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "cli/CommandLine.h"
#include "items/ItemKinds.h"
#include "model/LabelSql.h"
#include "platform/KelvoraError.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    }
}
