/*
 * Builds the about dialog: an icon, the product name, the version and the library list, with an OK
 * button that closes it. The widgets are made once in the constructor. UpdateMsg fills their texts
 * now and after each language change, and the fixed-size layout refits the window to them.
 */
#include "ui/dialogs/FmAbout.h"

#include "app/FileAssociation.h"
#include "ui/texts/UiTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TFmAbout::TFmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmAbout"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    QPixmap picture;
    // The icon is an SVG resource drawn at most 64 by 64, keeping its aspect ratio.
    picture.loadFromData(TFileAssociation::Resource(QStringLiteral("kelvora.svg")), "SVG");
    icon->setPixmap(picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignTop);

    FLabelProduct = new QLabel(this);
    FLabelProduct->setObjectName(QStringLiteral("LabelProduct"));
    QFont bigger = FLabelProduct->font();
    // 1.4 times the label's default size, and bold: a 10 point font becomes 14 points.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.4);
    bigger.setBold(true);
    FLabelProduct->setFont(bigger);
    FLabelVersion = new QLabel(this);
    FLabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    FLabelLicense = new QLabel(this);
    FLabelLicense->setObjectName(QStringLiteral("LabelLicense"));
    // Selectable so the library list can be copied.
    FLabelLicense->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FbtOK = new QPushButton(this);
    FbtOK->setObjectName(QStringLiteral("btOK"));
    FbtOK->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(FLabelProduct);
    texts->addWidget(FLabelVersion);
    texts->addSpacing(8);
    texts->addWidget(FLabelLicense);
    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FbtOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The window takes its layout's size and cannot be resized; it refits when the texts change.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FbtOK, &QPushButton::clicked, this, &TFmAbout::accept);
    TUiTexts::Follow(this, [this] { UpdateMsg(); });
}

QString TFmAbout::Version() {
    // Comes from a macro the build defines, compiled in as a literal.
    return QStringLiteral(KELVORA_VERSION);
}

QStringList TFmAbout::Libraries() {
    return {
        QStringLiteral("Qt %1 (LGPL-3.0)").arg(QString::fromLatin1(qVersion())),
        QStringLiteral("zlib (zlib License)"),
        QStringLiteral("ICU (Unicode License)"),
        QStringLiteral("CUPS (Apache-2.0)"),
        QStringLiteral("libemf2svg (GPL-2.0)"),
    };
}

void TFmAbout::UpdateMsg() {
    setWindowTitle(TUiTexts::Text(u"FmAbout", u"Caption"));
    FLabelProduct->setText(QStringLiteral("Kelvora ") + TUiTexts::Text(u"Main", u"FormTitle"));
    FLabelVersion->setText(TUiTexts::Text(u"FmAbout", u"LabelVersion") + u' ' + Version());
    // The caption comes first, then each library on its own line, indented two spaces.
    FLabelLicense->setText(TUiTexts::Text(u"FmAbout", u"LabelLicense") + QStringLiteral("\n  ") +
                           Libraries().join(QStringLiteral("\n  ")));
    FbtOK->setText(TUiTexts::Text(u"FmAbout", u"btOK"));
}
