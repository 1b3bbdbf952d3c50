#include "partner_integration/korv_object.h"

#include <array>
#include <utility>

namespace {

struct KindEntry
{
    Korv::ObjectType type;
    const char* name;
    int collection;
};

// Scanned in order; the names compared exactly.
constexpr std::array<KindEntry, 7> Kinds{{
    {Korv::ObjectType::Area, "area", 1},
    {Korv::ObjectType::Zone, "zone", 7},
    {Korv::ObjectType::ControlStation, "control_station", 2},
    {Korv::ObjectType::Device, "device", 3},
    {Korv::ObjectType::Button, "button", 5},
    {Korv::ObjectType::ButtonGroup, "button_group", 4},
    {Korv::ObjectType::AreaScene, "area_scene", 6},
}};

constexpr std::array<const char*, 7> CollectionNames{"area",   "controlstation", "device", "buttongroup",
                                                     "button", "areascene",      "zone"};

const KindEntry* entryOf(Korv::ObjectType type)
{
    for (const KindEntry& entry : Kinds) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

} // namespace

namespace Korv {

std::optional<QString> objectTypeName(ObjectType type)
{
    const KindEntry* entry = entryOf(type);
    if (!entry)
        return std::nullopt;
    return QString::fromLatin1(entry->name);
}

std::optional<ObjectType> objectTypeFromName(const QString& name)
{
    for (const KindEntry& entry : Kinds) {
        if (name == QLatin1String(entry.name))
            return entry.type;
    }
    return std::nullopt;
}

std::optional<int> hrefCollection(ObjectType type)
{
    const KindEntry* entry = entryOf(type);
    if (!entry)
        return std::nullopt;
    return entry->collection;
}

ObjectPtr makeObject(ObjectType type)
{
    switch (type) {
    case ObjectType::Area: return std::make_shared<Area>();
    case ObjectType::Zone: return std::make_shared<Zone>();
    case ObjectType::ControlStation: return std::make_shared<ControlStation>();
    case ObjectType::Device: return std::make_shared<Device>();
    case ObjectType::Button: return std::make_shared<Button>();
    case ObjectType::ButtonGroup: return std::make_shared<ButtonGroup>();
    case ObjectType::AreaScene: return std::make_shared<AreaScene>();
    }
    return nullptr;
}

} // namespace Korv

namespace KorvIntegration {

HRef makeHRef(int collection, const QString& reference)
{
    if (reference.isEmpty() || collection < 1 || collection > static_cast<int>(CollectionNames.size()))
        return HRef{};
    return HRef{QLatin1Char('/') + QLatin1String(CollectionNames[static_cast<std::size_t>(collection - 1)]) +
                QLatin1Char('/') + reference.toLower()};
}

HRef hrefOf(const Korv::Object& object)
{
    const std::optional<int> collection = Korv::hrefCollection(object.kind());
    return collection ? makeHRef(*collection, object.reference) : HRef{};
}

} // namespace KorvIntegration
