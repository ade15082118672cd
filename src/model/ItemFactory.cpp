/*
 * Keeps one process-wide map from kind name to creator function, guarded by a single mutex.
 * Register adds or replaces an entry, IsKnown tests for a name, and Create looks up the creator
 * and calls it.
 */
#include "model/ItemFactory.h"

#include "model/LabelItem.h"

#include <QMutex>
#include <map>

namespace {
QMutex GMutex;

// A function-local static, so the map is built on first use, even when Register runs during
// another unit's static initialisation.
std::map<QString, TItemFactory::TItemCreator, std::less<>>& Creators() {
    static std::map<QString, TItemFactory::TItemCreator, std::less<>> creators;
    return creators;
}
} // namespace

void TItemFactory::Register(const QString& kindName, TItemCreator creator) {
    QMutexLocker lock(&GMutex);
    // Registering a second time under the same name replaces the earlier creator.
    Creators()[kindName] = std::move(creator);
}

std::unique_ptr<TLabelItem> TItemFactory::Create(QStringView kindName, TLabelPrint* owner) {
    TItemCreator creator;
    {
        QMutexLocker lock(&GMutex);
        auto it = Creators().find(kindName.toString());
        if (it == Creators().end())
            return nullptr;
        // The creator is copied out so that it runs after the lock is released.
        creator = it->second;
    }
    return creator(owner);
}

bool TItemFactory::IsKnown(QStringView kindName) {
    QMutexLocker lock(&GMutex);
    return Creators().count(kindName.toString()) != 0;
}
