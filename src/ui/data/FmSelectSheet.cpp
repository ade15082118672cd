/*
 * Shows a modal sheet picker: a combo box filled with the names, and two icon-only buttons that
 * accept or reject. SelectSheet runs it and turns the outcome into a 1-based sheet number, with 0
 * for a cancel.
 */
#include "ui/data/FmSelectSheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

TFmSelectSheet::TFmSelectSheet(const QStringList& names, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmSelectSheet"));
    auto* layout = new QHBoxLayout(this);
    FcbSheet = new QComboBox(this);
    FcbSheet->setObjectName(QStringLiteral("cbSheet"));
    FcbSheet->addItems(names);
    // With no names nothing is selected, so Chosen gives 0, the same as a cancel.
    FcbSheet->setCurrentIndex(names.isEmpty() ? -1 : 0);
    FcbSheet->setMinimumWidth(220);
    FcbSheet->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(FcbSheet, 1);
    const auto button = [this, layout](const char* name, QStyle::StandardPixmap picture) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(picture));
        b->setIconSize(QSize(20, 20));
        layout->addWidget(b);
        return b;
    };
    QPushButton* ok = button("btOK", QStyle::SP_DialogApplyButton);
    QPushButton* cancel = button("btCancel", QStyle::SP_DialogCancelButton);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The window is fixed at the size its content asks for.
    setFixedSize(sizeHint());
}

int TFmSelectSheet::Chosen() const {
    // Index 0 becomes sheet 1; no selection, index -1, becomes 0.
    return FcbSheet->currentIndex() + 1;
}

int TFmSelectSheet::SelectSheet(const QStringList& names, QWidget* parent) {
    TFmSelectSheet dialog(names, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : 0;
}
