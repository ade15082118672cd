#pragma once

#include "ui/commands/CommandSet.h"

#include <QPointer>

class TFmData;
class TFmLog;

// The label's content and data definitions, the production windows, the
// settings, the log and the help menu.
class TApplicationCommands : public TCommandSet {
    Q_OBJECT
public:
    explicit TApplicationCommands(TFmMainDesign& window);
    ~TApplicationCommands() override;

private:
    TFmLog* FLog = nullptr;
    QPointer<TFmData> FData;
};
