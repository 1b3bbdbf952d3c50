#pragma once

// The editor of an on/off preset property: a check box without text whose
// every toggle is written at once.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "widgets/scene/abstract_property_editor.h"

#include <QCheckBox>

class BooleanPropertyEditorWidget : public ProxyWidget<QCheckBox>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    BooleanPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                const PresetTemplates::BooleanProperty& property);

    QWidget* widget() override { return this; }
    void refresh() override;

    QCheckBox* checkBox() const { return ProxyWidget<QCheckBox>::widget(); }
};
