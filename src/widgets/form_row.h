#pragma once

// Shows or hides a property field of a form together with its label, so a
// hidden property leaves no orphaned title behind.

#include <QFormLayout>
#include <QWidget>

inline void showFormRow(QFormLayout* form, QWidget* field, bool visible)
{
    field->setVisible(visible);
    if (QWidget* label = form->labelForField(field))
        label->setVisible(visible);
}
