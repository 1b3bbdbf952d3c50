#pragma once

// The editor of a real-valued preset property: a spin box with the
// property's range, step and decimals. A typed number is written when the
// user finishes (Return or leaving the box), not digit by digit.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "widgets/scene/abstract_property_editor.h"

#include <QDoubleSpinBox>

class FloatingPointPropertyEditorWidget : public ProxyWidget<QDoubleSpinBox>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    FloatingPointPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                      const PresetTemplates::FloatingPointProperty& property);

    QWidget* widget() override { return this; }
    void refresh() override;

    QDoubleSpinBox* spinBox() const { return ProxyWidget<QDoubleSpinBox>::widget(); }
};
