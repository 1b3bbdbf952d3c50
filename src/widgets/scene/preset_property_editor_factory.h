#pragma once

// Makes the typed editor of one preset property from its descriptor: a
// check box, a colour chase, a temperature, a combo box of choices, a real
// number, an intensity, a percentage, a time or a whole number. A property
// of a kind this program does not know gets a read-only label.

#include "editor/abstract_preset_template_editor.h"
#include "programming/presets/preset_template_property.h"

#include <memory>

class AbstractPropertyEditor;
class VeskoColourPickerWidget;

// Without parent: the panel's layout takes the widget. The editor outlives
// the result; the picker is shared by every colour editor of a panel and may
// be null (a colour step then opens nothing).
std::unique_ptr<AbstractPropertyEditor> makePresetPropertyEditor(PresetTemplates::AbstractEditor& editor,
                                                                 const PresetTemplates::Property& property,
                                                                 VeskoColourPickerWidget* picker);
