/*
 * Narrows a widget down to a usable button of four accepted kinds, subclasses included. Check
 * boxes and radio buttons are abstract buttons too, but match none of the four casts and give
 * null.
 */
#include "style/return_pressable_button.h"

#include "pellin_widgets/progressive_disclosure_button.h"
#include "style/switch_control.h"

#include <QPushButton>
#include <QToolButton>

QAbstractButton* returnPressableButton(QWidget* widget)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || !button->isVisible() || !button->isEnabled())
        return nullptr;
    if (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button) || qobject_cast<SwitchControl*>(button)
        || qobject_cast<ProgressiveDisclosureButton*>(button))
        return button;
    return nullptr;
}
