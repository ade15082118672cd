/*
 * Builds one checkable action per UI language in an exclusive group. Choosing one asks the
 * application to switch, and only a switch that succeeds notifies TUiTexts. UpdateAvailability
 * checks the action whose stored setting matches the current one.
 */
#include "ui/commands/LanguageCommands.h"

#include "app/GLang.h"
#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "ui/texts/UiTexts.h"

#include <QActionGroup>

namespace {

struct TLanguageAction {
    const char16_t* Key;
    const char16_t* Setting;
};

constexpr TLanguageAction LanguageActions[] = {
    {u"ActionChinese", u"CHINESE"}, {u"ActionEnglish", u"ENGLISH"},         {u"ActionPortugal", u"PORTUGAL"},
    {u"ActionKorean", u"KOREAN"},   {u"ActionTraditional", u"TRADITIONAL"},
};

} // namespace

TLanguageCommands::TLanguageCommands(TFmMainDesign& window) : TCommandSet(window) {
    auto* group = new QActionGroup(this);
    for (const TLanguageAction& language : LanguageActions) {
        QAction* action =
            Add(QStringView(language.Key), TGuard::None, [setting = QStringView(language.Setting)] {
                if (TKelvoraApp* app = TKelvoraApp::Instance();
                    app && app->ChangeLanguage(setting.toString()))
                    TUiTexts::Instance().NotifyLanguageChanged();
            });
        action->setCheckable(true);
        // The setting is kept on the action so that UpdateAvailability can compare it with the
        // current language.
        action->setProperty("setting", QString::fromUtf16(language.Setting));
        group->addAction(action);
    }
}

void TLanguageCommands::UpdateAvailability() {
    const TGSET* set = TKelvoraApp::GSet();
    // Any setting the table does not know is Chinese.
    const QStringView current = TGLang::LanguageRow(set ? QStringView(set->Language) : QStringView()).Setting;
    for (QAction* action : Actions())
        action->setChecked(action->property("setting").toString() == current);
}
