/*
 * Links a temperature control to one preset property: a user's change is written as an int level,
 * and refresh() shows the current value.
 */
#include "widgets/scene/colour_temperature_property_editor_widget.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

ColourTemperaturePropertyEditorWidget::ColourTemperaturePropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, const PresetTemplates::ColourTemperatureProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    temperature()->spinBox()->setKeyboardTracking(false);
    QObject::connect(temperature(), &TemperatureEditWidget::valueChanged, this,
                     [this](std::uint16_t level) { write(QVariant(int(level))); });
}

void ColourTemperaturePropertyEditorWidget::refresh()
{
    // Without the blocker, showing a value would emit valueChanged and write that value straight
    // back to the property.
    const QSignalBlocker blocker(temperature());
    // Kept at or above 256 however large, so that it never wraps to a level.
    temperature()->setValue(std::uint16_t(std::min(currentValue().toUInt(), 0xFFFFu)));
}
