/*
 * Presents a gradient mesh as bars of one editable colour with a speed and an orientation. The
 * colour occupies two neighbouring list entries, speed is an inverted form of the record's timing,
 * and orientation is held in a pair of values. Randomising goes through the same setters as
 * editing, so those encodings are written in one place.
 */
#include "programming/presets/barcode_preset_template.h"

#include "model/core/colour_generator.h"
#include "programming/presets/preset_template_values.h"

#include <QCoreApplication>

#include <algorithm>

using namespace PresetTemplates;

QString BarcodePresetTemplate::getName()
{
    return QCoreApplication::translate("BarcodePresetTemplate", "Barcode");
}

QStringList BarcodePresetTemplate::categories()
{
    return translatedTags({"Abstract", "Linear"});
}

const QUuid& BarcodePresetTemplate::staticUuid()
{
    static const QUuid uuid("{8A8BDF62-5AD0-42A5-8494-3E839BB442DF}");
    return uuid;
}

BarcodePresetTemplate::BarcodePresetTemplate(const Library& library)
    : GradientMeshTemplateBase(library, 0, 0)
{
}

const std::vector<Property>& BarcodePresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        ColourProperty{PropertyKind::Colour, false},
        PercentProperty{PropertyKind::Speed, 0.02, 1, 0.1, 2},
        DiscreteProperty{PropertyKind::Orientation, {{1, "Horizontal"}, {2, "Vertical"}}},
    };
    return properties;
}

void BarcodePresetTemplate::setDefaults(GradientMeshParameters& record)
{
    // Three black entries come before two white ones; the white pair, positions 3 and 4, is what
    // the Colour property replaces.
    writeDefaults(record, {{fullColour(0, 0, 0), fullColour(0, 0, 0), fullColour(0, 0, 0), fullColour(255, 255, 255),
                            fullColour(255, 255, 255)},
                           60000,
                           10,
                           1,
                           1,
                           32,
                           65536,
                           65536,
                           1,
                           16,
                           1});
}

QVariant BarcodePresetTemplate::ownValue(const GradientMeshParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Colour:
        // Reading needs position 3 alone, while the setter asks for more than four entries because
        // it writes position 4 too.
        return record.colours.size() > 3 ? colourValue(record.colours[3]) : QVariant();
    case PropertyKind::ColourCount:
        return QVariant(1);
    case PropertyKind::Orientation:
        return QVariant(record.value1 < 2 ? 1 : 2);
    case PropertyKind::Speed:
        // A shorter timing means a higher speed: 60000 reads as 0.6, 20000 as 1 and 118000 as
        // 0.02.
        return QVariant((120000.0 - record.timing) / 100000.0);
    default:
        return QVariant();
    }
}

void BarcodePresetTemplate::setOwnValue(GradientMeshParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Colour:
        if (record.colours.size() > 4)
            record.colours[3] = record.colours[4] = colourFrom(value);
        break;
    case PropertyKind::Orientation:
        // Qt::Vertical is 2, matching the property's list; other values select horizontal.
        setVertical(record, value.toInt() == Qt::Vertical);
        break;
    case PropertyKind::Speed: {
        const double x = value.toDouble();
        // Negating the comparison also sends NaN to the slowest timing, 118000, before any
        // conversion to an integer. Speeds above 1 count as 1, giving 20000; 0.5 gives 70000.
        record.timing =
            !(x >= 0.02)
                ? 118000
                : static_cast<std::uint32_t>(truncatedWithin(std::min(x, 1.0) * -100000.0 + 120000.0, 20000, 118000));
        break;
    }
    default:
        break;
    }
}

void BarcodePresetTemplate::randomise(GradientMeshParameters& record)
{
    PresetRandom random;
    const std::vector<RGBData> colours = randomColours(random, 1);
    if (!colours.empty())
        setOwnValue(record, {PropertyKind::Colour}, colourValue(colours.front()));
    // Steps of 0.05 with a lowest value of 0.05, above the 0.02 limit.
    setOwnValue(record, {PropertyKind::Speed}, QVariant(random.uniform(1, 20) / 20.0));
    setVertical(record, random.uniform(0, 1) == 1);
}

void BarcodePresetTemplate::setVertical(GradientMeshParameters& record, bool vertical)
{
    // The two values swap between 1 and 10; ownValue recognises vertical from value1 being at
    // least 2.
    record.value1 = vertical ? 10 : 1;
    record.value2 = vertical ? 1 : 10;
}
