#pragma once

// The editor of a colour-temperature preset property: the temperature spin
// box and slider, laid out under its caption. A level of 256 or more (the
// selection's elements differ) shows an empty field.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "style/temperature_edit_widget.h"
#include "widgets/scene/abstract_property_editor.h"

class ColourTemperaturePropertyEditorWidget : public ProxyWidget<TemperatureEditWidget>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    ColourTemperaturePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                          const PresetTemplates::ColourTemperatureProperty& property);

    QWidget* widget() override { return this; }
    int placement() const override { return CaptionAbove; }
    void refresh() override;

    TemperatureEditWidget* temperature() const { return ProxyWidget<TemperatureEditWidget>::widget(); }
};
