#pragma once

// The editor of a duration preset property: a natural time field. A time is
// written when the user finishes typing, kept within the property's range;
// when it had to be moved into the range, the field shows the stored time
// instead of the typed one.

#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/proxy_widget.h"
#include "programming/presets/preset_template_property.h"
#include "widgets/scene/abstract_property_editor.h"

#include <cstdint>

class TimePropertyEditorWidget : public ProxyWidget<NaturalTimeEditWidget>, public AbstractPropertyEditor
{
public:
    // The editor outlives the widget.
    TimePropertyEditorWidget(PresetTemplates::AbstractEditor* editor, const PresetTemplates::TimeProperty& property);

    QWidget* widget() override { return this; }
    void refresh() override;

    NaturalTimeEditWidget* timeField() const { return ProxyWidget<NaturalTimeEditWidget>::widget(); }
    // The time written for a typed one: within the range, the minimum when
    // the range is empty.
    static std::int64_t clamped(std::int64_t time, std::int64_t minimum, std::int64_t maximum);

private:
    void onEditingFinished();

    std::int64_t m_minimum;
    std::int64_t m_maximum;
};
