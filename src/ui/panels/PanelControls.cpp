/*
 * Factory helpers that create and name the panels' shared widgets, plus list helpers for font
 * faces and for swapping entries, and a check of the current language.
 */
#include "ui/panels/PanelControls.h"

#include "app/GLang.h"
#include "ui/panels/VecCurrenceEdit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QToolButton>

namespace {
// Marks the list entry of a face that is not installed.
constexpr int MissingFace = Qt::UserRole + 1;
} // namespace

QToolButton* TPanelControls::StateButton(QWidget* parent, const char* name, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIconSize(QSize(18, 18));
    return button;
}

QComboBox* TPanelControls::List(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(2);
    return list;
}

TVecCurrenceEdit* TPanelControls::LengthField(QWidget* parent, const char* name) {
    auto* edit = new TVecCurrenceEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The minimum width is the width of the sample -000.0000 in the field's own font, plus 12
    // pixels of margin.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-000.0000")) + 12);
    return edit;
}

void TPanelControls::ShowFontName(QComboBox& list, const QString& face) {
    if (list.count() == 0)
        list.addItems(QFontDatabase::families());
    // The loop walks backwards so that a removal never shifts an entry it has not yet checked. An
    // absent face kept from before stays, and is found below rather than inserted twice.
    for (int i = list.count() - 1; i >= 0; --i)
        if (list.itemData(i, MissingFace).toBool() && list.itemText(i) != face)
            list.removeItem(i);
    int at = list.findText(face, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // An empty face that is found nowhere leaves at at -1, so no entry is selected.
    if (at < 0 && !face.isEmpty()) {
        list.insertItem(0, face);
        list.setItemData(0, true, MissingFace);
        at = 0;
    }
    list.setCurrentIndex(at);
}

void TPanelControls::SetEntries(QComboBox& list, const QStringList& entries) {
    const int at = list.currentIndex();
    list.clear();
    list.addItems(entries);
    // For example, position 4 with three new entries is out of range and becomes -1, meaning no
    // selection.
    list.setCurrentIndex(at < list.count() ? at : -1);
}

bool TPanelControls::ChineseLanguage() {
    const int id = TGLang::Current().langID;
    // Compares against the first row of the language table and against its TRADITIONAL row.
    return id == TGLang::Languages[0].LangID || id == TGLang::LanguageRow(u"TRADITIONAL").LangID;
}
