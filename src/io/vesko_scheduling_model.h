#pragma once

// The project's schedule model over its scheduled events (object array 52):
// an event with an open end holds until the schedule next asks for another
// tag of the same tag set or another scene of the same space, or until the
// tag set's timeout; a tag event looks back over that timeout for an
// occurrence begun before the window; and the gaps between scheduled tags of
// day/night and opening-times tag sets that show their default tag on the
// schedule are filled with occurrences of that default tag.
//
// Default-tag occurrences carry the id 1001 + tag set id; a project holds at
// most 1000 events, so the ids never meet.

#include "scheduling/views/archive_model.h"

#include <QList>

#include <cstdint>
#include <optional>
#include <unordered_map>

class ProjectProperties;

namespace Vesko {
class SchedulingEvent;
}

// Conversions between tag set ids and the ids of default-tag occurrences.
constexpr std::int32_t defaultTagEventId(std::int32_t tagSetId)
{
    return 1001 + tagSetId;
}
constexpr bool isDefaultTagEventId(std::int64_t eventId)
{
    return eventId > 1000;
}
constexpr std::int32_t defaultTagEventTagSet(std::int64_t eventId)
{
    return isDefaultTagEventId(eventId) && eventId <= 0x7FFFFFFF ? static_cast<std::int32_t>(eventId - 1001) : -1;
}

class VeskoSchedulingModel : public Scheduling::ArchiveModel
{
public:
    static constexpr std::uint32_t TagKind = 47;
    static constexpr std::uint32_t SceneKind = 48;

    explicit VeskoSchedulingModel(AstronomicalEventCalculator& calculator, QObject* parent = nullptr);
    ~VeskoSchedulingModel() override;

    // A change of the project's geographic location repopulates the window:
    // sun times move with it. Null objects are no location.
    void processProjectPropertiesChange(const ProjectProperties* before, const ProjectProperties* after);

    // The timeout of the tag set a tag event targets, in seconds; 0 for
    // none, for other events and for an absent event.
    std::int64_t tagTimeout(const Scheduling::Event& event) const;
    std::int64_t tagTimeout(std::uint32_t eventId) const;
    // The first date an occurrence may start and still hold on `date`;
    // invalid without a timeout.
    QDate lookBackStart(const Scheduling::Event& event, const QDate& date) const;
    // Both exist, have the same kind, and target the same tag set (tags) or
    // the same space (scenes).
    bool conflicts(std::uint32_t eventA, std::uint32_t eventB) const;
    // -1 for an absent scene.
    std::int32_t sceneSpace(std::uint32_t sceneId) const;
    // Seconds from its start to the start of the next conflicting
    // occurrence; NoLimit when none follows.
    std::int64_t secondsToNextConflict(const Scheduling::EventInstance& occurrence) const;

    // The committed scheduled event, or null.
    Archive::ConstObjectPtr<Vesko::SchedulingEvent> findSchedulingEvent(std::uint32_t eventId) const;

    // The tag set listing the tag, -1 for none.
    virtual std::int32_t tagSetOfTag(std::uint32_t tagId) const = 0;

protected:
    Scheduling::EventInstance makeInstance(const QDateTime& start, std::int64_t seconds,
                                           const Scheduling::Event& event, const QDate& seriesDate) const override;
    std::int64_t openEndDuration(const Scheduling::EventInstance& occurrence) const override;
    bool hasOpenEnd(const Scheduling::EventInstance& occurrence) const override;
    std::optional<QList<QDate>> lookBackDates(const Scheduling::Event& event, const QDate& from) const override;
    void afterArchiveChanges() override;
    void afterPopulate() override;
    void beforeOpenEnds() override;
    void afterOpenEnds() override;

    virtual void decorateInstance(Scheduling::EventInstance& occurrence, const Scheduling::Event& event) const;

private:
    // What decides whether two events conflict: kind and tag set or space.
    struct ConflictKey
    {
        bool exists = false;
        std::uint32_t kind = 0;
        std::int32_t group = -1;
        bool conflictsWith(const ConflictKey& other) const
        {
            return exists && other.exists && kind == other.kind && (kind == TagKind || kind == SceneKind)
                && group == other.group;
        }
    };
    ConflictKey conflictKey(std::uint32_t eventId) const;
    void addDefaultTagOccurrences();

    // Filled during a pass over the open ends; empty otherwise.
    mutable std::unordered_map<std::uint32_t, ConflictKey> m_keys;
    bool m_cacheKeys = false;
};
