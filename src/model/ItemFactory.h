#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

class TLabelItem;
class TLabelPrint;

// Creates items by the element name of their kind, so that the document and
// its file reader can make any kind without knowing the kinds themselves.
// The item library registers its kinds at start-up.
class TItemFactory {
public:
    using TItemCreator = std::function<std::unique_ptr<TLabelItem>(TLabelPrint*)>;

    static void Register(const QString& kindName, TItemCreator creator);
    // Null for a name no kind is registered under.
    static std::unique_ptr<TLabelItem> Create(QStringView kindName, TLabelPrint* owner);
    static bool IsKnown(QStringView kindName);
};
