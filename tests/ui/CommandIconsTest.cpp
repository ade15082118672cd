// The pictures of the main window's commands, as the menus and toolbars show
// them: every command has one that draws, each its own, and the bars show
// them as the window lays them out.
#include "ui/commands/CommandIcons.h"
#include "app/BuiltInTexts.h"
#include "app/KelvoraApp.h"
#include "items/ItemKinds.h"
#include "ui/MainDesign.h"
#include "ui/commands/CommandSet.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class CommandIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemKinds();
        App = std::make_unique<TKelvoraApp>(QLocale(QLocale::Chinese, QLocale::China));
        Window = std::make_unique<TFmMainDesign>(QStringList());
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
    }
    void TearDown() override {
        Window.reset();
        App.reset();
    }

    // The window's commands that carry a picture. The language choices are
    // left out: they are an exclusive list shown by name with a check mark.
    QList<QAction*> Commands() const {
        QList<QAction*> commands;
        for (QAction* action : Window->findChildren<QAction*>()) {
            if (!action->objectName().isEmpty() && qobject_cast<TCommandSet*>(action->parent()) &&
                !action->actionGroup())
                commands << action;
        }
        return commands;
    }

    // How many pixels of an image carry some paint.
    static int Painted(const QImage& image) {
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 64;
        return painted;
    }

    // How many pixels of a widget's picture are close to the icons' accent
    // blue or their dark grey, colours the window's own style does not use.
    static int IconColoured(QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool accent =
                    qAbs(c.red() - 0x19) < 40 && qAbs(c.green() - 0x76) < 40 && c.blue() > 170;
                const bool dark = qAbs(c.red() - 0x37) < 16 && qAbs(c.green() - 0x47) < 16 &&
                                  qAbs(c.blue() - 0x4f) < 16 && c.blue() > c.red() + 10;
                found += accent || dark;
            }
        }
        return found;
    }

    std::unique_ptr<TKelvoraApp> App;
    std::unique_ptr<TFmMainDesign> Window;
};

} // namespace

TEST_F(CommandIconsTest, EveryCommandHasItsOwnIconThatDraws) {
    const QList<QAction*> commands = Commands();
    ASSERT_GE(commands.size(), 50);
    QHash<QByteArray, QString> drawnBy;
    for (QAction* action : commands) {
        const QString key = action->objectName();
        SCOPED_TRACE(key.toStdString());
        ASSERT_FALSE(action->icon().isNull());
        for (int size : {16, 24}) {
            const QImage image = action->icon().pixmap(size, size).toImage();
            ASSERT_EQ(image.size(), QSize(size, size));
            // A few pixels would be a drawing that failed half-way.
            EXPECT_GT(Painted(image), size * size / 10) << size;
            if (size == 24) {
                const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()),
                                        qsizetype(image.sizeInBytes()));
                EXPECT_FALSE(drawnBy.contains(pixels))
                    << "draws the same as " << drawnBy[pixels].toStdString();
                drawnBy.insert(pixels, key);
            }
        }
    }
}

// A drawing under a misspelt name would never be shown. Commands of parts
// still to come already have their caption in the window's texts.
TEST_F(CommandIconsTest, EveryDrawingIsNamedAfterACommand) {
    const QStringList drawings = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    ASSERT_GE(drawings.size(), Commands().size());
    for (const QString& drawing : drawings)
        EXPECT_TRUE(TBuiltInTexts::FindText(u"Main", drawing.chopped(4))) << drawing.toStdString();
    for (const char16_t* key : {u"", u"NoSuchCommand", u"ActionEnglish", u"actionnew"})
        EXPECT_TRUE(TCommandIcons::For(QStringView(key)).isNull()) << QString::fromUtf16(key).toStdString();
}

TEST_F(CommandIconsTest, BarsShowIconsBesideTheirCaptionOrAloneWithATip) {
    struct TBar {
        const char* name;
        Qt::ToolButtonStyle style;
    };
    for (const TBar& bar :
         {TBar{"FileBar", Qt::ToolButtonTextBesideIcon}, TBar{"ItemBar", Qt::ToolButtonTextBesideIcon},
          TBar{"LayoutBar", Qt::ToolButtonIconOnly}, TBar{"DataBar", Qt::ToolButtonIconOnly}}) {
        SCOPED_TRACE(bar.name);
        auto* toolBar = Window->findChild<QToolBar*>(QString::fromLatin1(bar.name));
        ASSERT_TRUE(toolBar);
        EXPECT_EQ(toolBar->toolButtonStyle(), bar.style);
        for (QAction* action : toolBar->actions()) {
            SCOPED_TRACE(action->objectName().toStdString());
            auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
            ASSERT_TRUE(button);
            // The picture is on the button as the user sees it; enabled, as
            // a disabled one is drawn in the style's grey.
            action->setEnabled(true);
            EXPECT_GT(IconColoured(button), 12);
            const int iconWidth = toolBar->iconSize().width();
            if (bar.style == Qt::ToolButtonIconOnly)
                EXPECT_LT(button->width(), iconWidth * 2);
            else
                EXPECT_GT(button->width(),
                          iconWidth + button->fontMetrics().horizontalAdvance(action->text()));
            EXPECT_EQ(button->toolTip(), action->text());
        }
    }
    // The tip follows the language with the caption.
    Window->Action(u"ActionEnglish")->trigger();
    auto* layout = Window->findChild<QToolBar*>(QStringLiteral("LayoutBar"));
    auto* first = qobject_cast<QToolButton*>(layout->widgetForAction(Window->Action(u"ActionAlignLeft")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toolTip(), QStringLiteral("Align Left"));
}
