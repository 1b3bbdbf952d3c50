#pragma once

// The editor of a preset property held as a fraction (1.0 is 100 %): a spin
// box of percentages with the property's range, step and decimals scaled by
// 100. A typed number is written when the user finishes, as its fraction.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "widgets/scene/abstract_property_editor.h"

#include <QDoubleSpinBox>

class PercentPropertyEditorWidget : public ProxyWidget<QDoubleSpinBox>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    PercentPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                const PresetTemplates::PercentProperty& property);

    QWidget* widget() override { return this; }
    void refresh() override;

    QDoubleSpinBox* spinBox() const { return ProxyWidget<QDoubleSpinBox>::widget(); }
};
