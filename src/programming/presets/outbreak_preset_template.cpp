/*
 * Edits the three colours, loop time and density of a FirefliesParameters record. Colour steps are
 * numbered differently from the record's fields, and getValue and setValue both go through
 * stepColour so that they agree on the mapping. Density is a fraction outside and thousandths
 * inside. randomise draws two colours as a pair and derives the third from them, then picks a loop
 * time and a density within the listed ranges.
 */
#include "programming/presets/outbreak_preset_template.h"

#include "model/core/colour_generator.h"
#include "pellin_core/colour_conversion.h"
#include "programming/presets/fireflies_preset.h"
#include "programming/presets/preset_template_values.h"
#include "programming/presets/preset_utils.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString OutbreakPresetTemplate::getName()
{
    return QCoreApplication::translate("OutbreakPresetTemplate", "Outbreak");
}

QStringList OutbreakPresetTemplate::categories()
{
    return translatedTags({"Abstract"});
}

const QUuid& OutbreakPresetTemplate::staticUuid()
{
    static const QUuid uuid("{AC7FAD51-130E-41D8-9656-671885BB4AF3}");
    return uuid;
}

const std::vector<Property>& OutbreakPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        TimeProperty{PropertyKind::LoopTime, 1000, 300000},
        PercentProperty{PropertyKind::Density, 0.05, 1, 0.01, 0},
    };
    return properties;
}

void OutbreakPresetTemplate::setDefaults(FirefliesParameters& record)
{
    record.colourA = fullColour(255, 0, 0);
    record.colourB = fullColour(255, 128, 0);
    record.colourC = fullColour(0, 0, 0);
    record.timingFlag = true;
    record.timing = 2000;
    // Thousandths, so this reads back as 0.1.
    record.density = 100;
    record.value1 = 1.0f;
    record.value2 = 2.2f;
    record.value3 = 4000;
    record.option = 0;
    record.value4 = 56750;
}

namespace {

// Colour step 0 is the third colour of the record, 1 the first, 2 the second.
template <class Record>
auto stepColour(Record& record, std::uint16_t step) -> decltype(&record.colourA)
{
    // Being a template, this serves the const record of getValue and the writable one of setValue;
    // the pointer returned is const when the record is. A step above 2 gives null, which both
    // callers check.
    switch (step) {
    case 0:
        return &record.colourC;
    case 1:
        return &record.colourA;
    case 2:
        return &record.colourB;
    default:
        return nullptr;
    }
}

// Across the colour circle from the colour, a sixth of a turn either way.
RGBData nearComplement(const RGBData& colour, float offset)
{
    // These stay 0 for a colour that lacks red, green or blue, and a value of 0 is black at any
    // hue.
    float h = 0;
    float s = 0;
    float v = 0;
    const std::uint8_t rgb = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
    if ((colour.mask & rgb) == rgb)
        rgbToHsvF(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, h, s, v);
    // The half turn follows the sign of the offset. From hue 0.2, offset 0.1 gives 0.8 and offset
    // -0.1 gives -0.4, the same point on the circle as 0.6.
    const float hue = offset >= 0.0f ? h + offset + 0.5f : h + offset - 0.5f;
    return hsvColour(hue, s, v);
}

} // namespace

QVariant OutbreakPresetTemplate::getValue(const FirefliesParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour: {
        const RGBData* colour = stepColour(record, key.index);
        return colour ? colourValue(*colour) : QVariant();
    }
    case PropertyKind::ColourCount:
        return QVariant(3);
    case PropertyKind::Density:
        return QVariant(record.density / 1000.0);
    case PropertyKind::LoopTime:
        return QVariant(static_cast<unsigned int>(record.timing));
    default:
        return QVariant();
    }
}

void OutbreakPresetTemplate::setValue(FirefliesParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        if (RGBData* colour = stepColour(record, key.index))
            *colour = colourFrom(value);
        break;
    case PropertyKind::Density:
        // The limits are those of the 16-bit field, not of the listed range: 0.25 is stored as
        // 250.
        record.density = static_cast<std::uint16_t>(truncatedWithin(value.toDouble() * 1000.0, 0, 0xFFFF));
        break;
    case PropertyKind::LoopTime:
        // The limits repeat those of LoopTime in getProperties; change them together.
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, 1000, 300000));
        break;
    default:
        break;
    }
}

void OutbreakPresetTemplate::randomise(FirefliesParameters& record)
{
    PresetRandom random;
    const auto [first, second] = randomColourPair(random.colourSeed());
    record.colourC = first;
    record.colourA = second;
    // The second swarm colour is, by equal chance, a near complement of colourA, the even blend of
    // the other two, or colourA itself.
    switch (random.uniform(0, 2)) {
    case 1:
        record.colourB = PresetUtils::blendColours(record.colourC, record.colourA, 0.5);
        break;
    case 2:
        record.colourB = record.colourA;
        break;
    default:
        // Maps a fraction of 0 to an offset of about -1/6, 0.5 to about 0 and 1 to about 1/6.
        record.colourB = nearComplement(record.colourA, rawFraction(random.raw()) * 0.33333334f - 0.16666667f);
        break;
    }
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(1, 120) * 1000)));
    // Draws 5 to 100 percent, stored as 50 to 1000, which matches the 0.05 to 1 of getProperties.
    record.density = static_cast<std::uint16_t>((random.uniform(5, 100) / 100.0) * 1000);
}

QIcon OutbreakPresetTemplate::getIcon(const FirefliesParameters& record, const QSize& size) const
{
    return QIcon(FirefliesPreset::previewPixmap(record, size.width(), size.height()));
}
