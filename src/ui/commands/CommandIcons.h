#pragma once

#include <QIcon>
#include <QStringView>

// The pictures of the main window's commands: one drawing per command key,
// bundled with the program, so menus and toolbars look the same on every
// desktop whatever its icon theme.
class TCommandIcons {
public:
    // The icon drawn for a command key; a null icon for a key without one,
    // which leaves its menu entry and button text only.
    static QIcon For(QStringView key);
};
