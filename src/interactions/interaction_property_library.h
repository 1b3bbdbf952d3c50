#pragma once

// The interaction endpoints the open project offers, as keys sorted by
// direction: the sources a binding can read and the sinks a binding can
// drive; the interaction editors read it and the binding clean-up asks it
// whether a key still exists. A runtime-only object (array 37, object 33):
// nothing is stored, it lives only while the project is open, the activation
// fills it (rebuild) and the operations that add or remove providers keep it
// current inside their edit transaction, so undo takes it back with them.
//
// Per direction, kinds stand in the order first added, each with its
// providing objects in the order first added, each with its ascending
// instance numbers; no kind, object or index list is left empty.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/interaction_property_key.h"

#include <QUuid>

#include <cstdint>
#include <utility>
#include <vector>

class InteractionPropertyLibrary : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::UsageTracker; }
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
    using ObjectRef = std::pair<std::uint32_t, std::uint32_t>; // array, object id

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

    // ---- what the project offers; these read the current database ----

    // Adds what the project offers now: controller 0, every DALI interface,
    // space and tag set (enabled or not). Keys already listed stay as they are.
    void rebuild();
    // Inputs 0 and 1 of controller 0 (digital or analog by their configured
    // type), its push button, digital outputs and the schedule suppression.
    // Nothing without controller 0.
    void addControllerProperties();
    // The five DALI kinds as sources and DALI Scene and Direct Level as sinks
    // for every group, and the broadcast address (Direct Level only as sink).
    void addDaliInterface(std::uint32_t interfaceId);
    void removeDaliInterface(std::uint32_t interfaceId);
    // A space's active scene and intensity master, both ways.
    void addSpace(std::uint32_t spaceId);
    void removeSpace(std::uint32_t spaceId);
    // The active-tag endpoints of a set; the emergency set offers the
    // project's emergency endpoint instead. The set's type is read as this
    // edit sees it, else as last committed, so a set already removed in the
    // running transaction is still told apart.
    void addTagSet(std::uint32_t tagSetId);
    void removeTagSet(std::uint32_t tagSetId);

    // A controller input is a Digital Input or an Analog Input source.
    static const QUuid& inputKind(bool digital);
    void addControllerInput(std::uint32_t controllerId, std::uint32_t input, bool digital);
    void removeControllerInput(std::uint32_t controllerId, std::uint32_t input, bool digital);
    void updateControllerInput(std::uint32_t controllerId, std::uint32_t input, bool wasDigital, bool isDigital);

    // ---- queries; a direction other than 0 and 1 gives an empty answer ----

    const PropertyList& propertyList(std::uint32_t direction) const;
    std::size_t kindCount(std::uint32_t direction) const;
    // A null QUuid beyond the end.
    QUuid kindAt(std::uint32_t direction, std::size_t position) const;
    // The providers of a kind in the order first added.
    std::vector<ObjectRef> objectsOf(std::uint32_t direction, const QUuid& kind) const;
    // One key per index of that provider under that kind, ascending.
    std::vector<InteractionPropertyKey> keysOf(std::uint32_t direction, const QUuid& kind, std::uint32_t array,
                                               std::uint32_t objectId) const;
    bool contains(std::uint32_t direction, const InteractionPropertyKey& key) const;

private:
    PropertyList m_sources;
    PropertyList m_sinks;
};
