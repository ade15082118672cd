#pragma once

#include "ui/commands/CommandSet.h"

class TLabelPrint;

// The edit menu: undo, copy, delete, arranging the selection, moving it, zoom.
class TEditCommands : public TCommandSet {
    Q_OBJECT
public:
    explicit TEditCommands(TFmMainDesign& window);
    void UpdateAvailability() override;

private:
    // Runs a layout edit on the document and keeps an undo snapshot of it.
    void Edit(const std::function<void(TLabelPrint&)>& change);
    QList<QAction*> FArrange, FCurrent, FCentre;
    QAction* FSameFont = nullptr;
    QAction* FUndo = nullptr;
    QAction* FRedo = nullptr;
};
