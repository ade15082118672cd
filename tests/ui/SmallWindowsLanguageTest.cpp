// Every small window labels itself from its section: the Chinese built-in
// texts at first, the English file's texts after a switch, with nothing left
// over in the other language. KELVORA_SHOT_DIR keeps a picture of each.
#include "ui/dialogs/FmAbout.h"
#include "ui/dialogs/FmFileLink.h"
#include "ui/dialogs/FmLog.h"
#include "ui/dialogs/FmPaperName.h"
#include "ui/dialogs/FmPaperProperty.h"
#include "ui/dialogs/FmPathItemEdit.h"
#include "ui/dialogs/FmPathItemList.h"
#include "ui/dialogs/FmSetting.h"

#include "app/GSet.h"
#include "app/KelvoraApp.h"
#include "ui/texts/UiTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool HasCjk(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2e80; });
}

// The texts a user reads in the window: its title, its named buttons that
// show (a tab bar keeps hidden scroll buttons) and labels, and the headings
// of its tables.
QStringList VisibleTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (auto* button : window->findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty() && button->isVisibleTo(window))
            texts << button->text();
    for (auto* label : window->findChildren<QLabel*>())
        if (!label->objectName().isEmpty() && label->pixmap().isNull())
            texts << label->text();
    for (auto* table : window->findChildren<QTableView*>())
        for (int column = 0; column < table->model()->columnCount(); ++column)
            texts << table->model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}

void Shoot(QWidget* window, const QString& language) {
    const QString folder = qEnvironmentVariable("KELVORA_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The layout takes the new texts' sizes in its next event.
    QCoreApplication::processEvents();
    window->grab().save(folder + u'/' + window->objectName() + u'-' + language + QStringLiteral(".png"));
}

struct TWindowCase {
    const char* Name;
    std::function<std::unique_ptr<QWidget>()> Create;
};

// The case by its window's name in test listings.
void PrintTo(const TWindowCase& c, std::ostream* os) {
    *os << c.Name;
}

class SmallWindowsLanguageTest : public ::testing::TestWithParam<TWindowCase> {};

TEST_P(SmallWindowsLanguageTest, TheWindowShowsChineseThenEnglish) {
    TKelvoraApp app(QLocale::c());
    app.ChangeLanguage(QStringLiteral("CHINESE"));
    TUiTexts::Instance().NotifyLanguageChanged();
    TKelvoraApp::GSet()->PathItems = {{"Line 1", "/srv/labels/carton.mpt"}};
    const std::unique_ptr<QWidget> window = GetParam().Create();
    window->show();

    for (const QString& text : VisibleTexts(window.get()))
        EXPECT_FALSE(text.isEmpty()) << GetParam().Name << ": a control without its text";
    EXPECT_TRUE(HasCjk(window->windowTitle()));
    Shoot(window.get(), "zh");

    ASSERT_TRUE(app.ChangeLanguage(QStringLiteral("ENGLISH")));
    TUiTexts::Instance().NotifyLanguageChanged();
    for (const QString& text : VisibleTexts(window.get())) {
        EXPECT_FALSE(text.isEmpty()) << GetParam().Name;
        EXPECT_FALSE(HasCjk(text)) << GetParam().Name << ": \"" << text.toStdString() << "\" stays Chinese";
    }
    Shoot(window.get(), "en");
}

const TWindowCase Windows[] = {
    {"FmAbout", [] { return std::make_unique<TFmAbout>(); }},
    {"FmFileLink", [] { return std::make_unique<TFmFileLink>(); }},
    {"FmLog",
     [] {
         auto log = std::make_unique<TFmLog>();
         log->AddMsg(QStringLiteral("Print service listening on port 10086"));
         log->AddMsg(QStringLiteral("Scanned 6901234567892"));
         return log;
     }},
    {"FmSetting", [] { return std::make_unique<TFmSetting>(*TKelvoraApp::GSet()); }},
    {"FmPathItemList", [] { return std::make_unique<TFmPathItemList>(*TKelvoraApp::GSet()); }},
    {"TFmPathItemEdit",
     [] {
         return std::make_unique<TFmPathItemEdit>(TFmPathItemEdit::TMode::Add,
                                                  TPathItem{"Line 1", "/srv/labels/carton.mpt"});
     }},
    {"FmPaperName", [] { return std::make_unique<TFmPaperName>(); }},
    {"FmPaperProperty", [] { return std::make_unique<TFmPaperProperty>(); }},
};

INSTANTIATE_TEST_SUITE_P(Windows, SmallWindowsLanguageTest, ::testing::ValuesIn(Windows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
