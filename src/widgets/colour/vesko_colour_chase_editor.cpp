/*
 * Connects the steps of the chase to a shared picker in both directions: a pick sets the step, and
 * a step's new colour is shown in the picker without being reported back.
 */
#include "widgets/colour/vesko_colour_chase_editor.h"

#include "pellin_widgets/colour/colour_button.h"
#include "widgets/colour/vesko_colour_picker_widget.h"

#include <QPointer>

Popover::Handle VeskoColourChaseEditor::createColourPicker(unsigned step, ColourButton* button)
{
    if (!m_picker || !button)
        return {};
    // The chase may go while the picker is still open; then nothing is set.
    QPointer<VeskoColourChaseEditor> chase(this);
    return m_picker->showInPopover(
        *button, Qt::BottomEdge,
        [chase, step](const RGBData& colour) {
            if (chase)
                chase->setStepColour(step, colour);
        },
        {}, pickerOption());
}

void VeskoColourChaseEditor::updateColourPicker(const Popover::Handle& picker, const RGBData& colour)
{
    // The cast gives null for no widget or one of another type, and then nothing is shown.
    if (auto* shown = qobject_cast<VeskoColourPickerWidget*>(picker.widget()))
        shown->setColour(colour);
}
