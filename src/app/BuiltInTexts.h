#pragma once

#include <QStringView>
#include <span>

// A text of the UI text table: its section, its key and its built-in
// (Simplified Chinese) value.
struct TBuiltInText {
    QStringView Section;
    QStringView Key;
    QStringView Text;
};

// A translated list: its section, the list's element (empty when the "Item"
// elements stand directly under the section) and its built-in entries.
struct TBuiltInList {
    QStringView Section;
    QStringView List;
    std::span<const QStringView> Items;
};

// The built-in texts of every section and key the program asks the language
// table for, and of its lists. This is the only place that holds them: a
// language file overrides them, and a text asked for that is not here is a
// programming error.
class TBuiltInTexts {
public:
    static std::span<const TBuiltInText> Texts();
    static std::span<const TBuiltInList> Lists();

    // The entry of that section and key (or list), or null.
    static const TBuiltInText* FindText(QStringView section, QStringView key);
    static const TBuiltInList* FindList(QStringView section, QStringView list);
};
