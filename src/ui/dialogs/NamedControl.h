#pragma once

#include <QString>

class QWidget;

// A control made with the object name that relabelling and tests find it by.
template <class TControl> TControl* NewNamed(QWidget* parent, const char* name) {
    auto* control = new TControl(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
