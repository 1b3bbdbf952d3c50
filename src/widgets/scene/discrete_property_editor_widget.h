#pragma once

// The editor of a preset property with a fixed list of choices: a combo box
// of the translated option texts, each item holding its option's value. A
// value that is no option shows no choice; choosing an item writes its value
// even when it is the item already shown.

#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "widgets/scene/abstract_property_editor.h"

#include <QComboBox>

class DiscretePropertyEditorWidget : public ProxyWidget<QComboBox>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    DiscretePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                 const PresetTemplates::DiscreteProperty& property);

    QWidget* widget() override { return this; }
    void refresh() override;

    QComboBox* comboBox() const { return ProxyWidget<QComboBox>::widget(); }
};
