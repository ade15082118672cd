#pragma once

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>

// Building the groups of a panel's own controls: a titled group holding a
// form of captioned rows, every control named as the language table and the
// tests know it.
namespace TPanelForm {

inline QFormLayout* Group(QGroupBox*& group, QWidget* parent, const char* name) {
    group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    return new QFormLayout(group);
}

// Adds field, named fieldName, under a caption named labelName.
template <class TField>
TField* Row(QFormLayout& form, QLabel*& label, const char* labelName, TField* field, const char* fieldName) {
    field->setObjectName(QString::fromLatin1(fieldName));
    label = new QLabel(form.parentWidget());
    label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(field);
    form.addRow(label, field);
    return field;
}

} // namespace TPanelForm
