#pragma once

#include "ui/commands/CommandSet.h"

class TFmLog;

// The label's content and data definitions, the production windows, the
// settings, the log and the help menu.
class TApplicationCommands : public TCommandSet {
    Q_OBJECT
public:
    explicit TApplicationCommands(TFmMainDesign& window);

private:
    TFmLog* FLog = nullptr;
};
