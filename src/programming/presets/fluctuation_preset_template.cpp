/*
 * Offers a gradient mesh record as a list of three to ten colours with a loop time. The active
 * colours live in the record, while m_memory keeps a list beside it that can be longer. Each
 * change of a colour or of the count therefore has to reach both, and updateDerived takes the
 * record's colours into the memory again.
 */
#include "programming/presets/fluctuation_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

using namespace PresetTemplates;

QString FluctuationPresetTemplate::getName()
{
    return QCoreApplication::translate("FluctuationPresetTemplate", "Fluctuation");
}

QStringList FluctuationPresetTemplate::categories()
{
    return translatedTags({"Uniform"});
}

const QUuid& FluctuationPresetTemplate::staticUuid()
{
    static const QUuid uuid("{407BBB7C-5670-46B5-8D55-63E2BFE30AA3}");
    return uuid;
}

// The same two numbers bound LoopTime in getProperties, so change them together.
FluctuationPresetTemplate::FluctuationPresetTemplate(const Library& library)
    : GradientMeshTemplateBase(library, 16000, 300000)
{
}

const std::vector<Property>& FluctuationPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        UnsignedIntegerProperty{PropertyKind::ColourCount, 3, 10, false},
        TimeProperty{PropertyKind::LoopTime, 16000, 300000},
    };
    return properties;
}

void FluctuationPresetTemplate::setDefaults(GradientMeshParameters& record)
{
    // The values are positional. Three colours match the lower limit of ColourCount.
    writeDefaults(record, {{fullColour(84, 255, 45), fullColour(54, 255, 185), fullColour(62, 106, 255)},
                           64000,
                           1,
                           1,
                           0,
                           32,
                           14641,
                           62175,
                           0,
                           1,
                           15611});
}

QVariant FluctuationPresetTemplate::ownValue(const GradientMeshParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // An index past the active colours gives an invalid value, even if the memory still holds
        // a colour there.
        return key.index < record.colours.size() ? colourValue(record.colours[key.index]) : QVariant();
    case PropertyKind::ColourCount:
        return QVariant(static_cast<unsigned int>(record.colours.size()));
    default:
        return QVariant();
    }
}

void FluctuationPresetTemplate::setOwnValue(GradientMeshParameters& record, const PropertyKey& key,
                                            const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // The two lists can differ in length, so both bounds are checked. Writing to both keeps
        // the memory from bringing back the old colour later.
        if (key.index < record.colours.size() && key.index < m_memory.size())
            record.colours[key.index] = m_memory[key.index] = colourFrom(value);
        break;
    case PropertyKind::ColourCount:
        // The memory does the resizing because it knows the colours beyond the current count.
        m_memory.resize(record.colours, value.toUInt());
        break;
    default:
        break;
    }
}

void FluctuationPresetTemplate::randomise(GradientMeshParameters& record)
{
    PresetRandom random;
    m_memory.resize(record.colours, static_cast<unsigned int>(random.uniform(3, 10)));
    // Needs the resize above: the number of colours drawn is the size the record now has.
    record.colours = randomColours(random, static_cast<int>(record.colours.size()));
    // The new list was assigned past the memory, so it is handed over here to keep the two in
    // step.
    m_memory.replace(record.colours);
    randomiseLoopTime(record, random, 16, 120);
}

void FluctuationPresetTemplate::updateDerived(GradientMeshParameters& record)
{
    // setOwnValue ignores a colour index the memory does not hold, so the memory has to know the
    // record's colours before they are edited.
    m_memory.remember(record.colours);
}
