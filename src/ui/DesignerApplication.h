#pragma once

#include <QApplication>

// The designer's application object: an exception that escapes an event
// handler is reported by the application's error handler, in the UI
// language, and the program goes on instead of ending.
class TDesignerApplication : public QApplication {
    Q_OBJECT
public:
    TDesignerApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
