/*
 * Picks the editor widget for a preset property in two stages. The numeric kind is checked first,
 * and an unknown one ends in a read-only label; otherwise the type of descriptor held by the
 * variant decides which widget is built. Each editor gets the address of the caller's preset
 * editor, and the caller owns the result.
 */
#include "widgets/scene/preset_property_editor_factory.h"

#include "widgets/scene/boolean_property_editor_widget.h"
#include "widgets/scene/colour_property_editor_widget.h"
#include "widgets/scene/colour_temperature_property_editor_widget.h"
#include "widgets/scene/discrete_property_editor_widget.h"
#include "widgets/scene/floating_point_property_editor_widget.h"
#include "widgets/scene/intensity_property_editor_widget.h"
#include "widgets/scene/percent_property_editor_widget.h"
#include "widgets/scene/read_only_property_editor_widget.h"
#include "widgets/scene/time_property_editor_widget.h"
#include "widgets/scene/unsigned_integer_property_editor_widget.h"

#include <type_traits>

namespace {

using namespace PresetTemplates;

// Takes every number up to Width as known, so a kind numbered above Width gets the read-only label
// until this bound is moved.
bool isKnownKind(PropertyKind kind)
{
    return std::uint16_t(kind) <= std::uint16_t(PropertyKind::Width);
}

} // namespace

std::unique_ptr<AbstractPropertyEditor> makePresetPropertyEditor(AbstractEditor& editor, const Property& property,
                                                                 VeskoColourPickerWidget* picker)
{
    // Tested before the visit, because the variant always holds some descriptor type and would
    // yield an editable widget even for an unknown kind.
    const PropertyKind kind = kindOf(property);
    if (!isKnownKind(kind))
        return std::make_unique<ReadOnlyPropertyEditorWidget>(&editor, std::uint16_t(kind));
    // The return type is spelled out because the branches make different unique_ptr types, while
    // std::visit needs one type for all alternatives.
    return std::visit(
        [&editor, picker](const auto& descriptor) -> std::unique_ptr<AbstractPropertyEditor> {
            using Descriptor = std::decay_t<decltype(descriptor)>;
            // Resolved at compile time, so each constructor only has to accept its own descriptor.
            // The last branch takes whatever alternative is not named above it; a new descriptor
            // type needs its own branch, or it lands there.
            if constexpr (std::is_same_v<Descriptor, BooleanProperty>)
                return std::make_unique<BooleanPropertyEditorWidget>(&editor, descriptor);
            else if constexpr (std::is_same_v<Descriptor, ColourProperty>)
                return std::make_unique<ColourPropertyEditorWidget>(&editor, descriptor, picker);
            else if constexpr (std::is_same_v<Descriptor, ColourTemperatureProperty>)
                return std::make_unique<ColourTemperaturePropertyEditorWidget>(&editor, descriptor);
            else if constexpr (std::is_same_v<Descriptor, DiscreteProperty>)
                return std::make_unique<DiscretePropertyEditorWidget>(&editor, descriptor);
            else if constexpr (std::is_same_v<Descriptor, FloatingPointProperty>)
                return std::make_unique<FloatingPointPropertyEditorWidget>(&editor, descriptor);
            else if constexpr (std::is_same_v<Descriptor, IntensityProperty>)
                return std::make_unique<IntensityPropertyEditorWidget>(&editor, descriptor);
            else if constexpr (std::is_same_v<Descriptor, PercentProperty>)
                return std::make_unique<PercentPropertyEditorWidget>(&editor, descriptor);
            else if constexpr (std::is_same_v<Descriptor, TimeProperty>)
                return std::make_unique<TimePropertyEditorWidget>(&editor, descriptor);
            else
                return std::make_unique<UnsignedIntegerPropertyEditorWidget>(&editor, descriptor);
        },
        property);
}
