#pragma once

// The partner processor's configuration objects as an import delivers them:
// areas, zones, control stations, devices, buttons, button groups and area
// scenes, each with its own reference, and the kind numbers and names that
// travel with them.

#include "partner_integration/korv_integration_entry.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Korv {

// Odd, fixed values: they also order an import's collection.
enum class ObjectType : std::int32_t {
    Area = 1,
    Zone = 3,
    ControlStation = 5,
    Device = 9,
    Button = 11,
    ButtonGroup = 13,
    AreaScene = 17,
};

class Object
{
public:
    virtual ~Object() = default;
    virtual ObjectType kind() const = 0;

    QString reference;
};

struct Area final : Object
{
    ObjectType kind() const override { return ObjectType::Area; }
    QString name;
    QString parentAreaReference;
    bool isLeaf = false;
};

struct Zone final : Object
{
    ObjectType kind() const override { return ObjectType::Zone; }
    QString name;
    QString areaReference;
};

struct ControlStation final : Object
{
    ObjectType kind() const override { return ObjectType::ControlStation; }
    QString name;
    QString areaReference;
    std::map<std::int32_t, QString> devices;
};

struct Device final : Object
{
    ObjectType kind() const override { return ObjectType::Device; }
    QString name;
    QString areaReference;
};

struct Button final : Object
{
    ObjectType kind() const override { return ObjectType::Button; }
    std::int32_t number = 0;
    QString name;
    QString parentReference;
};

struct ButtonGroup final : Object
{
    ObjectType kind() const override { return ObjectType::ButtonGroup; }
    QString parentReference;
    std::set<QString> buttonReferences;
};

struct AreaScene final : Object
{
    ObjectType kind() const override { return ObjectType::AreaScene; }
    QString name;
    QString parentAreaReference;
};

using ObjectPtr = std::shared_ptr<Object>;
using ObjectPtrVec = std::vector<std::shared_ptr<Object>>;

// The JSON "type" of a kind; none outside the table.
std::optional<QString> objectTypeName(ObjectType type);
// Exact, case-sensitive lookup.
std::optional<ObjectType> objectTypeFromName(const QString& name);
// The href collection (1..7) of a kind; none outside the table.
std::optional<int> hrefCollection(ObjectType type);
// A new object of the kind with its defaults; null outside the table.
ObjectPtr makeObject(ObjectType type);

} // namespace Korv

namespace KorvIntegration {

// "/<collection name>/<lower-case reference>"; null for an empty reference
// or a collection outside 1..7.
HRef makeHRef(int collection, const QString& reference);
// The HRef of an object under its kind's collection; null for a null object.
HRef hrefOf(const Korv::Object& object);

} // namespace KorvIntegration

Q_DECLARE_METATYPE(Korv::ObjectPtrVec)
