/*
 * Turns a numeric property kind into its translated row label through a fixed table. The literals
 * are only marked for translation where they stand, and each call looks the text up again, so a
 * label follows the translator installed at that moment.
 */
#include "programming/presets/preset_template_property.h"

#include <QCoreApplication>

#include <array>

namespace PresetTemplates {

QString propertyKindLabel(std::uint16_t kind)
{
    // A label's position is its PropertyKind number, so the order must match the enum: 7 gives
    // "Fade fraction", 21 gives "Width".
    static constexpr std::array<const char*, 22> Labels{
        QT_TRANSLATE_NOOP("PresetTemplates", "Angle"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Colour"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Colour count"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Temperature"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Count"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Density"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Direction"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Fade fraction"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Height"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Intensity"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Loop time"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Orientation"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Reflect horizontally"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Reflect vertically"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Repeat count"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Rotation direction"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Scale"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Speed"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Step time"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Strength"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Style"),
        QT_TRANSLATE_NOOP("PresetTemplates", "Width"),
    };
    // The argument is a raw number, so 22 and above end here instead of reading past the table.
    if (kind >= Labels.size())
        return QString();
    return QCoreApplication::translate("PresetTemplates", Labels[kind]);
}

} // namespace PresetTemplates
