#pragma once

// The editor of an intensity preset property: the intensity spin box and
// slider, laid out under its caption. A level above the control's maximum
// (the selection's elements differ) shows an empty field.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "style/intensity_edit_widget.h"
#include "widgets/scene/abstract_property_editor.h"

class IntensityPropertyEditorWidget : public ProxyWidget<IntensityEditWidget>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    IntensityPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                  const PresetTemplates::IntensityProperty& property);

    QWidget* widget() override { return this; }
    int placement() const override { return CaptionAbove; }
    void refresh() override;

    IntensityEditWidget* intensity() const { return ProxyWidget<IntensityEditWidget>::widget(); }
};
