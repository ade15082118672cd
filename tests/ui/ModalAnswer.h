#pragma once

// Answering the modal windows a widget under test opens from inside its own
// event handlers (message boxes, file and colour dialogs), which would
// otherwise wait for a user.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace TModalAnswer {

// Runs answer, from the event loop, on the next modal window that opens above
// under (or above nothing, when under is null). Gives up after 20 seconds.
inline void Next(std::function<void(QWidget*)> answer, QWidget* under = nullptr) {
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<QWidget> below(under);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, below, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool opened = modal && modal != below.data() && modal->isVisible();
        if (!opened && clock->elapsed() < 20000)
            return;
        timer->stop();
        timer->deleteLater();
        if (opened)
            answer(modal);
    });
    timer->start(10);
}

// Closes the next message box that opens above under and hands back its text
// through text (when given).
inline void CloseMessageBox(QString* text = nullptr, QWidget* under = nullptr) {
    Next(
        [text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            if (text)
                *text = box->text();
            box->accept();
        },
        under);
}

} // namespace TModalAnswer
