#pragma once

#include "ui/commands/CommandSet.h"

// Adding items of each kind to the label.
class TItemCommands : public TCommandSet {
    Q_OBJECT
public:
    explicit TItemCommands(TFmMainDesign& window);
};
