#pragma once

#include "ui/commands/CommandSet.h"

// The file menu: new, open, save, print, preview, export, exit.
class TFileCommands : public TCommandSet {
    Q_OBJECT
public:
    explicit TFileCommands(TFmMainDesign& window);
};
