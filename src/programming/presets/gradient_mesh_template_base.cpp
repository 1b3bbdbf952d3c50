/*
 * Moves values between a gradient mesh record and the editor's property keys. Loop time is handled
 * here for derived presets, while other keys go on to ownValue and setOwnValue. A loop maximum of
 * 0 switches loop time off for reading, writing and randomising alike, and icons are rendered from
 * the record itself.
 */
#include "programming/presets/gradient_mesh_template_base.h"

#include "model/core/colour_generator.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/preset_template_values.h"

using namespace PresetTemplates;

GradientMeshTemplateBase::GradientMeshTemplateBase(const Library& library, std::int64_t loopMinimum,
                                                   std::int64_t loopMaximum)
    : PresetTemplate(library)
    , m_loopMinimum(loopMinimum)
    , m_loopMaximum(loopMaximum)
{
}

void GradientMeshTemplateBase::writeDefaults(GradientMeshParameters& record, const Defaults& defaults)
{
    record.colours = defaults.colours;
    // Set for each preset alike, as Defaults has no field for it.
    record.timingFlag = true;
    record.timing = defaults.loopTime;
    record.value1 = defaults.columns;
    record.value2 = defaults.rows;
    record.option1 = defaults.blend;
    record.value3 = defaults.stopsPerCell;
    record.value4 = defaults.firstSpread;
    record.value5 = defaults.secondSpread;
    record.option2 = defaults.secondFlag;
    record.value6 = defaults.meshValue;
    record.value7 = defaults.seed;
}

std::vector<RGBData> GradientMeshTemplateBase::randomColours(PresetRandom& random, int count)
{
    return ColourGenerator::generate(ColourGenerator::spreadHues(count, static_cast<int>(random.colourSeed())));
}

void GradientMeshTemplateBase::randomiseLoopTime(GradientMeshParameters& record, PresetRandom& random, int low,
                                                 int high)
{
    // A draw of 5 is passed on as 5000 ms. Going through setValue applies the preset's bounds;
    // with a loop maximum of 0 the draw is still taken from the generator, but the record keeps
    // its timing.
    setValue(record, {PropertyKind::LoopTime}, timeValue(std::chrono::milliseconds(random.uniform(low, high) * 1000)));
}

QVariant GradientMeshTemplateBase::getValue(const GradientMeshParameters& record, const PropertyKey& key) const
{
    // An invalid QVariant tells the caller that this preset has no loop time.
    if (key.kind == PropertyKind::LoopTime)
        return m_loopMaximum != 0 ? QVariant(static_cast<unsigned int>(record.timing)) : QVariant();
    return ownValue(record, key);
}

void GradientMeshTemplateBase::setValue(GradientMeshParameters& record, const PropertyKey& key, const QVariant& value)
{
    if (key.kind != PropertyKind::LoopTime)
        setOwnValue(record, key, value);
    else if (m_loopMaximum != 0)
        record.timing = static_cast<std::uint32_t>(millisecondsFrom(value, m_loopMinimum, m_loopMaximum));
}

QIcon GradientMeshTemplateBase::getIcon(const GradientMeshParameters& record, const QSize& size) const
{
    return QIcon(GradientMeshPreset::previewPixmap(record, size.width(), size.height()));
}
