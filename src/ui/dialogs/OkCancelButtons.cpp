/*
 * Creates the two named buttons and wires them to the dialog's accept and reject. It puts content
 * above a right-aligned button row, in a new top-level layout of the dialog.
 */
#include "ui/dialogs/OkCancelButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TOkCancelButtons TOkCancelButtons::Create(QDialog* dialog, QLayout* content, const QString& okName,
                                          const QString& cancelName) {
    TOkCancelButtons buttons;
    buttons.OK = new QPushButton(dialog);
    buttons.OK->setObjectName(okName);
    // OK as the default, with autoDefault off on Cancel, makes Enter press OK even while Cancel
    // has the focus.
    buttons.OK->setDefault(true);
    buttons.Cancel = new QPushButton(dialog);
    buttons.Cancel->setObjectName(cancelName);
    buttons.Cancel->setAutoDefault(false);
    QObject::connect(buttons.OK, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.OK);
    row->addWidget(buttons.Cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(content);
    layout->addSpacing(8);
    layout->addLayout(row);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return buttons;
}
