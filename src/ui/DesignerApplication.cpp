/*
 * Catches any exception thrown while an event is delivered, passes it to
 * TKelvoraApp::HandleException and returns false, so the event loop keeps running.
 */
#include "ui/DesignerApplication.h"

#include "app/KelvoraApp.h"

TDesignerApplication::TDesignerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TDesignerApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TKelvoraApp::HandleException(std::current_exception());
        return false;
    }
}
