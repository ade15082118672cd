#pragma once

// What the dialog tests share: an application in a language, finding
// controls by their names, and checking that captions fit.

#include "app/KelvoraApp.h"
#include "ui/texts/UiTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace TDialogTest {

// The application of a Chinese desktop (its first start picks Chinese).
inline std::unique_ptr<TKelvoraApp> ChineseApp() {
    return std::make_unique<TKelvoraApp>(QLocale(QLocale::Chinese, QLocale::China));
}

// Switches the UI language and tells every window, as the main window does.
inline void SwitchLanguage(TKelvoraApp& app, const QString& language) {
    ASSERT_TRUE(app.ChangeLanguage(language));
    TUiTexts::Instance().NotifyLanguageChanged();
}

template <class TControl> TControl* Find(QWidget& window, const QString& name) {
    auto* control = window.findChild<TControl*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// Every visible caption shows its whole text: a label or button narrower
// than its text would cut it off.
inline void ExpectCaptionsFit(QWidget& window) {
    // Layouts follow new texts from the event loop.
    QApplication::processEvents();
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && !label->text().isEmpty())
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && !button->text().isEmpty())
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
}

// Saves a picture of the window into the folder KELVORA_SHOT_DIR names, for
// a developer to look at; nothing without it.
inline void Shot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KELVORA_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace TDialogTest
