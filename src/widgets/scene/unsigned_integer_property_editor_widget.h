#pragma once

// The editor of a whole-number preset property: a spin box with the
// property's range, wrapping from one end to the other when the property
// says so. A typed number is written when the user finishes.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "widgets/scene/abstract_property_editor.h"

#include <QSpinBox>

class UnsignedIntegerPropertyEditorWidget : public ProxyWidget<QSpinBox>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    UnsignedIntegerPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                        const PresetTemplates::UnsignedIntegerProperty& property);

    QWidget* widget() override { return this; }
    void refresh() override;

    QSpinBox* spinBox() const { return ProxyWidget<QSpinBox>::widget(); }
};
