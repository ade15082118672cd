// The shape, picture and table panels and the picture library as a user
// sees them: every caption whole in each language, each panel
// narrow enough for the dock, pictures in place of words in the style
// lists. KELVORA_SHOT_DIR keeps a picture of each.
#include "DialogTestSupport.h"
#include "app/GLang.h"
#include "items/ItemKinds.h"
#include "model/ItemFactory.h"
#include "model/LabelPrint.h"
#include "ui/dialogs/FmImageStore.h"
#include "ui/panels/PropertyPanel.h"
#include "ui/panels/PropertyPanels.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// The width of the dock the panels live in.
constexpr int DockWidth = 260;
// One panel is built per kind, in this order, so Panel(0) belongs to the line and Panel(1) to the
// rectangle.
constexpr const char16_t* Kinds[] = {u"TLabelLine", u"TLabelRect", u"TLabelPic",
                                     u"TLabelPdf",  u"TLabelGrid", u"TLabelConvert"};

// Any character at or above 0x2e80 counts; the tests only use the result for English, Portuguese
// and Chinese.
bool HasCjk(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2e80; });
}

// Collects the texts a user reads as words; buttons and combo entries with an icon are left out,
// since their picture takes the place of words.
QStringList Captions(QWidget& panel) {
    QStringList texts;
    for (auto* label : panel.findChildren<QLabel*>())
        texts << label->text();
    for (auto* box : panel.findChildren<QGroupBox*>())
        texts << box->title();
    for (auto* button : panel.findChildren<QAbstractButton*>())
        if (button->icon().isNull())
            texts << button->text();
    for (auto* list : panel.findChildren<QComboBox*>())
        for (int i = 0; i < list->count(); ++i)
            if (list->itemIcon(i).isNull())
                texts << list->itemText(i);
    return texts;
}

// Renders the icon at one fixed size so that two icons can be compared as images.
QImage Look(const QIcon& icon) {
    return icon.pixmap(QSize(80, 18)).toImage();
}

class ItemPanelsLookTest : public ::testing::Test {
protected:
    // Each item is handed to Doc before its panel shows it. The panel is created without a parent,
    // sized to the dock width, pointed at the item through OwnerObj and shown, and UpdateShow is
    // called last.
    void SetUp() override {
        RegisterItemKinds();
        App = TDialogTest::ChineseApp();
        for (const char16_t* kind : Kinds) {
            auto item = TItemFactory::Create(QStringView(kind), &Doc);
            TLabelItem* shown = item.get();
            Doc.AddItem(std::move(item));
            auto& panel = Panels.emplace_back(CreatePropertyPanel(QStringView(kind), nullptr));
            panel->OwnerObj = shown;
            panel->resize(DockWidth, 720);
            panel->show();
            panel->UpdateShow();
        }
    }
    void ExpectReadable(const char* language) {
        for (const auto& panel : Panels) {
            SCOPED_TRACE(panel->Section().toStdString() + ' ' + language);
            TDialogTest::ExpectCaptionsFit(*panel);
            // Nothing is cut at the dock's edge: the panel has no horizontal scroll bar.
            EXPECT_LE(panel->widget()->minimumSizeHint().width(), panel->viewport()->width());
            for (const QString& text : Captions(*panel)) {
                EXPECT_FALSE(text.isEmpty());
                // Latin-script languages show no Chinese word left over.
                const bool latin = language == std::string("en") || language == std::string("pt");
                if (latin || language == std::string("zh"))
                    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
                        EXPECT_EQ(HasCjk(text), !latin) << text.toStdString();
            }
            TDialogTest::Shot(
                *panel, QStringLiteral("%1-%2").arg(panel->OwnerObj->KindName(), QLatin1String(language)));
        }
    }
    TPropertyPanel* Panel(int index) const { return Panels[size_t(index)].get(); }

    std::unique_ptr<TKelvoraApp> App;
    TLabelPrint Doc;
    std::vector<std::unique_ptr<TPropertyPanel>> Panels;
};

TEST_F(ItemPanelsLookTest, EveryPanelReadsWholeInEveryLanguage) {
    ExpectReadable("zh");
    // The panels are checked in Chinese first, then after each switch in turn; English comes last,
    // so the closing check reads the English entry text.
    for (const auto& [setting, language] : {std::pair{"PORTUGAL", "pt"}, std::pair{"KOREAN", "ko"},
                                            std::pair{"TRADITIONAL", "tw"}, std::pair{"ENGLISH", "en"}}) {
        TDialogTest::SwitchLanguage(*App, QString::fromLatin1(setting));
        ExpectReadable(language);
    }
    auto* capEnd = Panel(0)->findChild<QComboBox*>(QStringLiteral("cmbCapEnd"));
    EXPECT_EQ(capEnd->itemText(8), QStringLiteral("Arrow anchor"));
}

// A fresh store is built after each switch, so its texts come from the current language.
TEST_F(ItemPanelsLookTest, TheLibraryReadsWholeInChineseAndInEnglish) {
    for (const char* language : {"zh", "en"}) {
        if (language == std::string("en"))
            TDialogTest::SwitchLanguage(*App, QStringLiteral("ENGLISH"));
        TFmImageStore store;
        store.show();
        store.SetCategory(12);
        TDialogTest::ExpectCaptionsFit(store);
        EXPECT_EQ(HasCjk(store.windowTitle()), language == std::string("zh"));
        TDialogTest::Shot(store, QStringLiteral("FmImageStore-%1").arg(QLatin1String(language)));
    }
}

// Panel(1) is the rectangle's panel. Every pair of entries must render differently; the shape list
// has 3 entries and the pen list 5.
TEST_F(ItemPanelsLookTest, StyleListsShowADifferentPictureForEachEntry) {
    for (const char* name : {"cmbPenStyle", "cmbShape"}) {
        auto* list = Panel(1)->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        ASSERT_EQ(list->count(), name == std::string("cmbShape") ? 3 : 5);
        for (int i = 0; i < list->count(); ++i)
            for (int j = i + 1; j < list->count(); ++j)
                EXPECT_NE(Look(list->itemIcon(i)), Look(list->itemIcon(j))) << name << ' ' << i << ' ' << j;
    }
}

// Loads a language file whose cap start list has only two entries. The combo box keeps its 9
// entries: the ones the file lists take the file's text, the rest keep their built-in text, and
// the cap dash list, which the file does not mention, stays built-in.
TEST_F(ItemPanelsLookTest, ACapListShorterThanTheControlLeavesTheBuiltInRest) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("short.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Language><PropertyLine><CapStartItem>"
               "<Item>Flat</Item><Item>Box</Item></CapStartItem></PropertyLine></Language>");
    file.close();
    ASSERT_TRUE(TKelvoraApp::GLang()->LoadFile(path));
    // The loaded file only reaches the open panels after this notice.
    TUiTexts::Instance().NotifyLanguageChanged();
    auto* capStart = Panel(0)->findChild<QComboBox*>(QStringLiteral("cmbCapStart"));
    ASSERT_EQ(capStart->count(), 9);
    EXPECT_EQ(capStart->itemText(1), QStringLiteral("Box"));
    EXPECT_EQ(capStart->itemText(2), QString::fromUtf8("圆形"));
    EXPECT_EQ(capStart->itemText(8), QString::fromUtf8("箭头锚点"));
    EXPECT_EQ(Panel(0)->findChild<QComboBox*>(QStringLiteral("cmbCapDash"))->itemText(2),
              QString::fromUtf8("三角形"));
}

} // namespace
