#pragma once

// The row of a preset property whose kind this program does not know (a
// template newer than the program): its current value as read-only text.
// Nothing is ever written for it, so a property that cannot be edited
// correctly is never changed by guessing.

#include "pellin_widgets/input/proxy_widget.h"
#include "widgets/scene/abstract_property_editor.h"

#include <QLabel>

class ReadOnlyPropertyEditorWidget : public ProxyWidget<QLabel>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    ReadOnlyPropertyEditorWidget(PresetTemplates::AbstractEditor* editor, std::uint16_t propertyKind);

    QWidget* widget() override { return this; }
    void refresh() override;

    QLabel* label() const { return ProxyWidget<QLabel>::widget(); }
};
