#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

// The texts a window shows, from its section of the language table, and the
// one signal that tells every open window the language has changed.
class TUiTexts : public QObject {
    Q_OBJECT
public:
    static TUiTexts& Instance();

    // The translation of a key of a window's section, or its built-in text.
    static QString Text(QStringView section, QStringView key);

    // Calls relabel now and again after every language change, for as long
    // as the window lives: the one way a window follows the language.
    template <class TWindow, class TRelabel> static void Follow(TWindow* window, TRelabel relabel) {
        relabel();
        QObject::connect(&Instance(), &TUiTexts::LanguageChanged, window, relabel);
    }

    // Tells every window following the language to relabel itself.
    void NotifyLanguageChanged() { emit LanguageChanged(); }

signals:
    void LanguageChanged();
};
