#pragma once

// The interaction endpoints the open project offers, as keys sorted by
// direction: the sources a binding can read and the sinks a binding can
// drive; the interaction editors read it. A runtime-only object (array 37,
// object 33): nothing is stored, it lives only while the project is open, the
// activation starts it afresh and the operations that add or remove providers
// keep it current inside their edit transaction.
//
// Per direction, kinds stand in the order first added, each with its
// providing objects in the order first added, each with its ascending
// instance numbers; no kind, object or index list is left empty.

#include "archive/object_base.h"
#include "model/interfaces/interaction_property_key.h"

#include <QUuid>

#include <cstdint>
#include <vector>

class InteractionPropertyLibrary : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return 37; }
    static constexpr Archive::ObjectId SingletonId = 33;

    enum Direction : std::uint32_t { Sources = 0, Sinks = 1 };

    struct ObjectEntry
    {
        std::uint32_t array = 0;
        std::uint32_t objectId = 0;
        std::vector<std::uint32_t> indices;
        bool operator==(const ObjectEntry&) const = default;
    };
    struct KindEntry
    {
        QUuid kind;
        std::vector<ObjectEntry> objects;
        bool operator==(const KindEntry&) const = default;
    };
    using PropertyList = std::vector<KindEntry>;

    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Adding a listed key or removing an absent one changes nothing.
    void addSource(const QUuid& kind, std::uint32_t array, std::uint32_t objectId, std::uint32_t index);
    void addSink(const QUuid& kind, std::uint32_t array, std::uint32_t objectId, std::uint32_t index);
    void removeSource(const QUuid& kind, std::uint32_t array, std::uint32_t objectId, std::uint32_t index);
    void removeSink(const QUuid& kind, std::uint32_t array, std::uint32_t objectId, std::uint32_t index);
    // From every kind of both directions.
    void removeObject(std::uint32_t array, std::uint32_t objectId);
    // Both directions empty, as at the start of an activation.
    void clear();

    // The active-tag endpoints of a set; an emergency set offers the
    // project's emergency endpoint instead.
    void addTagSet(std::uint32_t tagSetId, bool emergency);
    void removeTagSet(std::uint32_t tagSetId, bool emergency);

    // A space's active scene and intensity master, both ways.
    void addSpace(std::uint32_t spaceId);

    // Empty for a direction other than 0 and 1.
    const PropertyList& propertyList(std::uint32_t direction) const;
    bool contains(std::uint32_t direction, const InteractionPropertyKey& key) const;

private:
    PropertyList m_sources;
    PropertyList m_sinks;
};
