/*
 * Fills a MediaParameters record that plays one clip over its known length, then reads, sets or
 * randomises the direction and the two reflections. The settings live in the record the caller
 * passes in; the template holds just the ids and the provider it asks for length and thumbnail.
 * setDefaults replaces the whole record, so it has to run before setValue or randomise, not after.
 */
#include "programming/presets/media_preset_template.h"

#include "media/media_meta_data_provider.h"
#include "programming/presets/preset_template_values.h"

using namespace PresetTemplates;

namespace {

constexpr std::uint32_t DefaultLoopTime = 1000;

} // namespace

MediaPresetTemplate::MediaPresetTemplate(const Library& library, const QUuid& uuid, std::uint32_t clipId,
                                         MediaMetaDataProvider& provider)
    : PresetTemplate(library)
    , m_uuid(uuid)
    , m_clipId(clipId)
    , m_provider(provider)
{
}

const std::vector<Property>& MediaPresetTemplate::getProperties() const
{
    static const std::vector<Property> properties{
        DiscreteProperty{PropertyKind::Direction, {{0, "Forwards"}, {1, "Backwards"}, {2, "Bounce"}}},
        BooleanProperty{PropertyKind::ReflectHorizontally},
        BooleanProperty{PropertyKind::ReflectVertically},
    };
    return properties;
}

void MediaPresetTemplate::setDefaults(MediaParameters& record)
{
    // This length stands when the provider has no duration, or one that is not positive or does
    // not fit the signed 32-bit end below. A duration of 5000 gives timing 5000 and end 5000.
    std::uint32_t length = DefaultLoopTime;
    // Metadata that arrives later does not reach elements made before.
    if (const std::optional<MediaMetaData> info = m_provider.getMetaData(m_clipId, false);
        info && info->duration > 0 && info->duration <= std::int64_t(INT32_MAX))
        length = static_cast<std::uint32_t>(info->duration);
    // The fresh record also resets fields that are not named below.
    record = MediaParameters();
    record.clipId = m_clipId;
    record.timingFlag = true;
    record.timing = length;
    record.start = 0;
    record.end = static_cast<std::int32_t>(length);
    record.direction = 0;
    record.reflectVertically = 0;
    record.reflectHorizontally = 0;
}

QVariant MediaPresetTemplate::getValue(const MediaParameters& record, const PropertyKey& key) const
{
    switch (key.kind) {
    case PropertyKind::Direction:
        // A stored direction above 2 has no entry in getProperties and reads as an invalid
        // QVariant.
        return record.direction <= 2 ? QVariant(static_cast<unsigned int>(record.direction)) : QVariant();
    case PropertyKind::ReflectHorizontally:
        return QVariant(int(record.reflectHorizontally));
    case PropertyKind::ReflectVertically:
        return QVariant(int(record.reflectVertically));
    default:
        return QVariant();
    }
}

void MediaPresetTemplate::setValue(MediaParameters& record, const PropertyKey& key, const QVariant& value)
{
    switch (key.kind) {
    case PropertyKind::Direction:
        // toUInt gives 0 for a value it cannot convert, which means Forwards; a number above 2
        // leaves the record alone.
        if (const unsigned int direction = value.toUInt(); direction <= 2)
            record.direction = static_cast<std::uint8_t>(direction);
        break;
    case PropertyKind::ReflectHorizontally:
        record.reflectHorizontally = value.toBool() ? 1 : 0;
        break;
    case PropertyKind::ReflectVertically:
        record.reflectVertically = value.toBool() ? 1 : 0;
        break;
    default:
        break;
    }
}

void MediaPresetTemplate::randomise(MediaParameters& record)
{
    PresetRandom random;
    record.direction = static_cast<std::uint8_t>(random.uniform(0, 2));
    record.reflectHorizontally = random.uniform(0, 1) == 1 ? 1 : 0;
    record.reflectVertically = random.uniform(0, 1) == 1 ? 1 : 0;
}

QIcon MediaPresetTemplate::getIcon(const MediaParameters&, const QSize&) const
{
    // Record and size play no part; a missing icon and a null one both end as an empty QIcon.
    const std::optional<QIcon> icon = m_provider.getIcon(m_clipId, false);
    return icon && !icon->isNull() ? *icon : QIcon();
}
