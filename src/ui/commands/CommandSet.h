#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QStringView>
#include <functional>

class TFmMainDesign;

// How a command guards itself: "needs label" fails without a document,
// "lock" does nothing while the document is locked.
enum class TGuard { None = 0, NeedsLabel = 1, Lock = 2, NeedsLabelAndLock = 3 };

// One menu's commands: each an action named after its key in the main
// window's language section, run through the window so that a failing
// command is reported and never ends the program.
class TCommandSet : public QObject {
    Q_OBJECT
public:
    explicit TCommandSet(TFmMainDesign& window);

    const QList<QAction*>& Actions() const { return FActions; }
    // Sets every action's caption from the language table.
    void Relabel();
    // Enables the actions from the document's state; the window calls it
    // when the application is idle.
    virtual void UpdateAvailability() {}

protected:
    QAction* Add(QStringView key, TGuard guard, std::function<void()> run);
    TFmMainDesign& Window() const { return FWindow; }

private:
    TFmMainDesign& FWindow;
    QList<QAction*> FActions;
};
