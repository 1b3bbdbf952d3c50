/*
 * Describes a four-colour chase template and converts its angle and direction between the editor's
 * values and the record's. The reading and writing switches must stay inverses of each other,
 * since randomising also stores its angle through the writing one. Kinds they do not list read as
 * invalid and write nothing.
 */
#include "programming/presets/acid_symmetry_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString AcidSymmetryPresetTemplate::getName()
{
    return QCoreApplication::translate("AcidSymmetryPresetTemplate", "Acid Symmetry");
}

QStringList AcidSymmetryPresetTemplate::categories()
{
    return translatedTags({"Abstract", "Linear", "Rotatable", "Tunable White", "Vertical"});
}

const QUuid& AcidSymmetryPresetTemplate::staticUuid()
{
    static const QUuid uuid("{15458E19-3BDC-4973-86D9-C1AD488CAC65}");
    return uuid;
}

// The fixed count of 4 has to agree with the four default colours and the four hues that randomise
// asks for.
AcidSymmetryPresetTemplate::AcidSymmetryPresetTemplate(const Library& library)
    : Chase2DTemplateBase(library, {.fade = Chase2DFeatures::Fade::WholeStep, .fixedCount = 4})
{
}

const std::vector<Property>& AcidSymmetryPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, true},
        PercentProperty{PropertyKind::FadeFraction, 0, 1, 0.1, 2},
        UnsignedIntegerProperty{PropertyKind::Angle, 0, 359, true},
        DiscreteProperty{PropertyKind::Direction, {{0, "In"}, {1, "Out"}}},
    };
    return properties;
}

void AcidSymmetryPresetTemplate::setDefaults(Chase2DParameters& record)
{
    writeDefaults(record,
                  {{fullColour(255, 0, 174), fullColour(255, 120, 0), fullColour(18, 255, 0), fullColour(0, 255, 217)},
                   5000,
                   625,
                   contour(ContourParameters::Bilinear, 90, 0, 65536, ContourParameters::RepeatTriangle),
                   1});
}

QVariant AcidSymmetryPresetTemplate::ownValue(const Chase2DParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Angle:
        // The band stands upright at a shown 0.
        return QVariant((450u - record.contour.angle) % 360u);
    case PropertyKind::Direction:
        // Option 1 reads as 0, \"In\"; whatever else the record holds reads as 1, \"Out\".
        return QVariant(record.option == 1 ? 0 : 1);
    default:
        return QVariant();
    }
}

void AcidSymmetryPresetTemplate::setOwnValue(Chase2DParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Angle:
        // The mapping is its own inverse: a shown 100 stores 350, and 350 reads back as 100.
        // Subtracting from 450 instead of 90 keeps the unsigned result from wrapping for 0 to 359.
        record.contour.angle = static_cast<std::uint16_t>((450u - value.toUInt()) % 360u);
        break;
    case PropertyKind::Direction:
        record.option = value.toUInt() == 0 ? 1 : 0;
        break;
    default:
        break;
    }
}

void AcidSymmetryPresetTemplate::randomise(Chase2DParameters& record)
{
    PresetRandom random;
    replaceColours(record,
                   ColourGenerator::generate(ColourGenerator::spreadHues(4, static_cast<int>(random.colourSeed()))));
    setFadeFraction(record, random.uniform(0, 2) * 0.5);
    // The draw is a shown angle in steps of 45, at most 315, so it goes through the conversion:
    // 135 is stored as 315.
    setOwnValue(record, {PropertyKind::Angle}, QVariant(45u * static_cast<unsigned int>(random.uniform(0, 7))));
    record.option = random.uniform(0, 1) == 0 ? 1 : 0;
}
