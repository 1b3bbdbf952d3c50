/*
 * Fills either the text or the placeholder of a line edit and clears the other, so no earlier name
 * stays behind when the kind of name changes.
 */
#include "widgets/name_field.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

void showObjectName(QLineEdit* field, const QVariant& name, bool placeholder)
{
    const QSignalBlocker blocker(field);
    if (placeholder) {
        field->clear();
        field->setPlaceholderText(name.toString());
    } else {
        field->setText(name.toString());
        field->setPlaceholderText(QString());
    }
}
