#include "ui/commands/CommandIcons.h"

#include <QFile>

// The drawings are compiled into this static library; a resource that no
// code names would be dropped by the linker, so the first lookup registers
// it. Outside any namespace: the registration names a global function.
static void RegisterIcons() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)registered;
}

QIcon TCommandIcons::For(QStringView key) {
    RegisterIcons();
    const QString path = QStringLiteral(":/icons/%1.svg").arg(key);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
