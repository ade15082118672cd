#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <functional>

// Drives a modal window that the code under test opens and waits in: the
// handler gets the window as soon as it shows, from the event loop of its
// exec(). It must close the window.
inline void OnNextModal(std::function<void(QWidget*)> handle) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        handle(modal);
    });
    timer->start();
}

// Closes the next message box and keeps its title and text.
inline void AcceptNextMessage(QString* title, QString* text) {
    OnNextModal([title, text](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        *title = box ? box->windowTitle() : QStringLiteral("(not a message box)");
        *text = box ? box->text() : QString();
        window->close();
    });
}
