/*
 * Holds the single notifier instance and forwards each text lookup to the current language.
 */
#include "ui/texts/UiTexts.h"

#include "app/GLang.h"

TUiTexts& TUiTexts::Instance() {
    static TUiTexts instance;
    return instance;
}

QString TUiTexts::Text(QStringView section, QStringView key) {
    return TGLang::Current().Text(section, key);
}
