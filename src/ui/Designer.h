#pragma once

#include <QStringList>

// The designer as a program: errors shown in message boxes, the main window
// with the label named by the arguments (joined with spaces), the event loop.
namespace TDesigner {
// True when a window system is there to show the designer on.
bool HasDisplay();
// The process exit code. Needs a QApplication and the application frame.
int Run(const QStringList& arguments);
} // namespace TDesigner
