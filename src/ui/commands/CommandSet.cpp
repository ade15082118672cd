/*
 * Builds each command as an action owned by the set, named and iconed by its key, whose trigger
 * runs the guards and then the command inside the window's Run.
 */
#include "ui/commands/CommandSet.h"

#include "model/LabelPrint.h"
#include "ui/MainDesign.h"
#include "ui/commands/CommandIcons.h"
#include "ui/texts/UiTexts.h"

TCommandSet::TCommandSet(TFmMainDesign& window) : QObject(&window), FWindow(window) {}

QAction* TCommandSet::Add(QStringView key, TGuard guard, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setObjectName(key.toString());
    action->setIcon(TCommandIcons::For(key));
    connect(action, &QAction::triggered, this, [this, guard, run = std::move(run)] {
        FWindow.Run([&] {
            // Guards are bits, so NeedsLabelAndLock (3) passes both tests; a locked document ends
            // the command silently.
            if (int(guard) & int(TGuard::NeedsLabel))
                FWindow.RequireLabel();
            if ((int(guard) & int(TGuard::Lock)) && FWindow.Document() && FWindow.Document()->FIsLock)
                return;
            run();
        });
    });
    FActions << action;
    return action;
}

void TCommandSet::Relabel() {
    for (QAction* action : FActions)
        action->setText(TUiTexts::Text(u"Main", action->objectName()));
}
