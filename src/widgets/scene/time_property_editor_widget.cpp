/*
 * Links a time field to one preset property: refresh loads the current value, and a finished edit
 * is clamped and written as milliseconds.
 */
#include "widgets/scene/time_property_editor_widget.h"

#include <QSignalBlocker>

#include <algorithm>
#include <chrono>

TimePropertyEditorWidget::TimePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                   const PresetTemplates::TimeProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
    , m_minimum(property.minimum)
    , m_maximum(property.maximum)
{
    QObject::connect(timeField(), &QLineEdit::editingFinished, this, [this] { onEditingFinished(); });
}

std::int64_t TimePropertyEditorWidget::clamped(std::int64_t time, std::int64_t minimum, std::int64_t maximum)
{
    // For a range of 100 to 500, a time of 700 becomes 500 and 20 becomes 100.
    return std::max(minimum, std::min(maximum, time));
}

void TimePropertyEditorWidget::refresh()
{
    // Keeps a value loaded from the property from being announced as a change of the field.
    const QSignalBlocker blocker(timeField());
    timeField()->setTime(millisecs(currentValue().toUInt()));
}

void TimePropertyEditorWidget::onEditingFinished()
{
    const millisecs typed = timeField()->time();
    const std::int64_t stored = clamped(typed, m_minimum, m_maximum);
    write(QVariant::fromValue(std::chrono::milliseconds(stored)));
    if (stored != typed)
        refresh();
}
