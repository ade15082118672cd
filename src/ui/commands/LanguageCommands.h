#pragma once

#include "ui/commands/CommandSet.h"

// The five UI languages; the chosen one is checked.
class TLanguageCommands : public TCommandSet {
    Q_OBJECT
public:
    explicit TLanguageCommands(TFmMainDesign& window);
    void UpdateAvailability() override;
};
