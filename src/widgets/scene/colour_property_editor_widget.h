#pragma once

// The editor of a preset's colour property: a colour chase of as many steps
// as the preset's "Colour count" (one when it has none), laid out under its
// caption. Each step opens the panel's shared colour picker, and each colour
// picked for a step is written with that step as the key's index.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "widgets/colour/vesko_colour_chase_editor.h"
#include "widgets/scene/abstract_property_editor.h"

class VeskoColourPickerWidget;

class ColourPropertyEditorWidget : public ProxyWidget<VeskoColourChaseEditor>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget; the picker (not owned, may be null) is
    // shared by the panel's colour editors.
    ColourPropertyEditorWidget(PresetTemplates::AbstractEditor* editor, const PresetTemplates::ColourProperty& property,
                               VeskoColourPickerWidget* picker);

    QWidget* widget() override { return this; }
    int placement() const override { return CaptionAbove; }
    void refresh() override;

    VeskoColourChaseEditor* chase() const { return ProxyWidget<VeskoColourChaseEditor>::widget(); }
};
