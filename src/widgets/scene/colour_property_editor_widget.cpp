/*
 * Connects a colour chase to the indexed colours of one preset property. A colour picked for a
 * step is written under that step's index, and refresh() reads the step count first and then each
 * step's colour.
 */
#include "widgets/scene/colour_property_editor_widget.h"

#include "programming/presets/preset_template_values.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

// Far beyond any preset's colour count (ten at most); a damaged count never
// makes millions of buttons.
constexpr unsigned MaximumSteps = 256;

// Takes a stored RGBData as it is and tries a registered conversion for other types. An invalid
// value gives a default-made colour.
RGBData stepColourFrom(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<RGBData>())
        return value.value<RGBData>();
    RGBData colour;
    if (value.isValid())
        QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<RGBData>(), &colour);
    return colour;
}

} // namespace

ColourPropertyEditorWidget::ColourPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                       const PresetTemplates::ColourProperty& property,
                                                       VeskoColourPickerWidget* picker)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    chase()->setColourPicker(picker);
    chase()->setPickerOption(property.temperatureAllowed);
    QObject::connect(chase(), &ColourChaseEditor::colourChanged, this, [this](unsigned step, RGBData colour) {
        const PropertyKey key{PropertyKind(propertyKind()), std::uint16_t(step)};
        this->editor()->setValue(key, QVariant::fromValue(colour));
    });
}

void ColourPropertyEditorWidget::refresh()
{
    // Setting the steps below must not send colourChanged and write the colours back while they
    // are being read.
    const QSignalBlocker blocker(chase());
    // The count is the preset's own "Colour count", whatever this property's kind.
    const QVariant count = editor()->value(PropertyKey{PropertyKind::ColourCount, 0});
    // A count of 4 gives 4 steps, 300 is cut to 256, and a preset without a count gets one.
    const unsigned steps = count.isValid() ? std::min(count.toUInt(), MaximumSteps) : 1u;
    // The steps are set up before the loop gives them colours.
    chase()->setStepCount(steps);
    for (unsigned step = 0; step < steps; ++step) {
        const PropertyKey key{PropertyKind(propertyKind()), std::uint16_t(step)};
        chase()->setStepColour(step, stepColourFrom(editor()->value(key)));
    }
}
