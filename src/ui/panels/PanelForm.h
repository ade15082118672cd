#pragma once

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>

// Building the groups of a panel's own controls: a titled group holding a
// form of captioned rows, every control named as the language table and the
// tests know it.
namespace TPanelForm {

// A caption too long for the dock beside its field puts the field below it.
inline QFormLayout* Group(QGroupBox*& group, QWidget* parent, const char* name) {
    group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* form = new QFormLayout(group);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// Adds field, named fieldName, under a caption named labelName.
template <class TField>
TField* Row(QFormLayout& form, QLabel*& label, const char* labelName, TField* field, const char* fieldName) {
    field->setObjectName(QString::fromLatin1(fieldName));
    // A field keeps a readable width rather than the caption squeezing it,
    // and a list does not grow to its longest entry.
    if (auto* list = qobject_cast<QComboBox*>(field)) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(6);
    } else {
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-000.0000")) + 12);
    }
    label = new QLabel(form.parentWidget());
    label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(field);
    form.addRow(label, field);
    return field;
}

} // namespace TPanelForm
