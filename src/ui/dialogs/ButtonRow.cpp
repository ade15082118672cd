/*
 * Creates named push buttons in a layout and later captions them from the UI texts. Add returns
 * the buttons in the order given, so the caller can keep them and pass them to Relabel whenever
 * the language changes.
 */
#include "ui/dialogs/ButtonRow.h"

#include "ui/texts/UiTexts.h"

#include <QBoxLayout>
#include <QPushButton>

std::vector<QPushButton*> TButtonRow::Add(QWidget* parent, QBoxLayout* row,
                                          std::initializer_list<const char*> names) {
    std::vector<QPushButton*> buttons;
    for (const char* name : names) {
        auto* button = new QPushButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        row->addWidget(button);
        buttons.push_back(button);
    }
    return buttons;
}

void TButtonRow::Relabel(QStringView section, const std::vector<QPushButton*>& buttons) {
    for (QPushButton* button : buttons)
        button->setText(TUiTexts::Text(section, button->objectName()));
}
