/*
 * Defines a noise preset whose look is fixed by its defaults, leaving the loop time as the one
 * editable property. setDefaults fills the gradient here and leaves the remaining fields to the
 * base class, whose helpers also read, write and randomise the loop time.
 */
#include "programming/presets/cold_water_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString ColdWaterPresetTemplate::getName()
{
    return QCoreApplication::translate("ColdWaterPresetTemplate", "Cold Water");
}

QStringList ColdWaterPresetTemplate::categories()
{
    return translatedTags({"Nature", "Organic", "Water"});
}

const QUuid& ColdWaterPresetTemplate::staticUuid()
{
    static const QUuid uuid("{1D84CC2D-9025-4F49-ACE6-AFFDBCD1727E}");
    return uuid;
}

ColdWaterPresetTemplate::ColdWaterPresetTemplate(const Library& library)
    : PerlinNoiseTemplateBase(library)
{
}

const std::vector<Property>& ColdWaterPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        TimeProperty{PropertyKind::LoopTime, 30000, 300000},
    };
    return properties;
}

void ColdWaterPresetTemplate::setDefaults(PerlinNoiseParameters& record)
{
    // Clearing first matters: stops from an earlier gradient at other positions would otherwise
    // remain among the new ones.
    record.gradient.clear();
    record.gradient.insertStop(0, fullColour(0, 17, 255));
    record.gradient.insertStop(16383, fullColour(37, 142, 255));
    record.gradient.insertStop(32767, fullColour(59, 203, 255));
    record.gradient.insertStop(45874, fullColour(40, 137, 255));
    record.gradient.insertStop(58981, fullColour(255, 255, 255));
    // The first value is the loop time; 60000 lies within the 30000 to 300000 that getProperties
    // offers.
    writeDefaults(record, {60000, 2.0f, 2.0f, 8.0f, 2, 1, 7463});
}

QVariant ColdWaterPresetTemplate::getValue(const PerlinNoiseParameters& record, const PropertyKey& key) const
{
    // Any other key gets an invalid QVariant, and setValue ignores it.
    return key.kind == PropertyKind::LoopTime ? loopValue(record) : QVariant();
}

void ColdWaterPresetTemplate::setValue(PerlinNoiseParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind == PropertyKind::LoopTime)
        setLoopTime(record, value);
}

void ColdWaterPresetTemplate::randomise(PerlinNoiseParameters& record)
{
    PresetRandom random;
    // Leaves the gradient and the noise settings alone, so the preset keeps its colours.
    randomiseLoopTime(record, random);
}
