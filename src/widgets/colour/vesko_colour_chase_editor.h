#pragma once

// The colour chase of a preset's colour property: clicking a step opens the
// shared colour picker in a popover under the step's button, and every
// colour picked there becomes that step's colour at once. The picker offers
// colour temperature only when the property allows it (the base's picker
// option); otherwise a picked colour keeps the step's temperature.

#include "widgets/colour_chase_editor.h"

class VeskoColourPickerWidget;

class VeskoColourChaseEditor : public ColourChaseEditor
{
    Q_OBJECT

public:
    using ColourChaseEditor::ColourChaseEditor;

    // Not owned; null opens nothing on a click.
    void setColourPicker(VeskoColourPickerWidget* picker) { m_picker = picker; }
    VeskoColourPickerWidget* colourPicker() const { return m_picker; }

protected:
    Popover::Handle createColourPicker(unsigned step, ColourButton* button) override;
    void updateColourPicker(const Popover::Handle& picker, const RGBData& colour) override;

private:
    VeskoColourPickerWidget* m_picker = nullptr;
};
