#include "ui/Designer.h"

#include "app/ErrorHandler.h"
#include "app/KelvoraApp.h"
#include "ui/MainDesign.h"
#include "ui/dialogs/FmPrintServer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace TDesigner {

bool HasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal")
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !platform.isEmpty();
}

int Run(const QStringList& arguments) {
    TFmMainDesign window(arguments);
    if (TErrorHandler* handler = TKelvoraApp::ErrorHandler())
        handler->SetShowMessage([&window](const QString& text) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvora"), text, QMessageBox::Ok, &window);
            box.exec();
        });
    window.show();
    // With auto-run the print service starts now, and may hide the window.
    if (auto* server = window.findChild<TFmPrintServer*>(QString(), Qt::FindDirectChildrenOnly))
        server->StartUp(&window, !arguments.isEmpty());
    // Labels a crashed run left behind are offered once the window shows.
    QTimer::singleShot(0, &window, &TFmMainDesign::OfferRecovery);
    const int code = QApplication::exec();
    if (TErrorHandler* handler = TKelvoraApp::ErrorHandler())
        handler->SetShowMessage({});
    return code;
}

} // namespace TDesigner
