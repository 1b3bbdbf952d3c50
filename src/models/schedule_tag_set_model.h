#pragma once

// The scheduling model behind the project's calendar: the occurrences of the
// project's scheduled events (object array 52) in a window, keeping only the
// events of the tag sets and spaces the user chose to see. The chosen sets
// come from the project's schedule view state; every change of a set
// recalculates at most once, and only when the set really changed.

#include "io/vesko_scheduling_model.h"
#include "pellin_core/id_set.h"

#include <QDate>

#include <functional>

class TagSet;

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

class ScheduleTagSetModel : public VeskoSchedulingModel
{
    Q_OBJECT

public:
    explicit ScheduleTagSetModel(AstronomicalEventCalculator& calculator, QObject* parent = nullptr);
    ~ScheduleTagSetModel() override;

    // The project's chosen tag sets and spaces, and today's occurrences (at activation).
    void reload();
    // What "today" is for reload; the computer's date by default.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // The window a day: that day from 00:00 UTC to the next day's 00:00 UTC.
    void setDate(const QDate& date);

    const Pellin::Bitvector& visibleTagSets() const { return m_visibleTagSets; }
    const Pellin::Bitvector& visibleSpaces() const { return m_visibleSpaces; }
    void setVisibleTagSets(const Pellin::Bitvector& ids);
    void setVisibleSpaces(const Pellin::Bitvector& ids);
    void setTagSetVisible(std::uint32_t tagSetId, bool visible);
    void setSpaceVisible(std::uint32_t spaceId, bool visible);

    std::int32_t tagSetOfTag(std::uint32_t tagId) const override;

    // Follow the open project's edits.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal);
    void onEventArrayChanged(const Archive::ArrayChange<Scheduling::Event>& changes);
    // A set switched on or off, or changing what of it the calendar shows or
    // edits, brings its events in or takes them out at once.
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes);

protected:
    bool acceptsEvent(const Scheduling::Event& event) const override;
    // A changed target (array or id) matters even when the timing stays.
    bool propertiesChanged(const Scheduling::Event& before, const Scheduling::Event& after) const override;
    // Occurrences of events a tag owns (made from the tag's own settings) are
    // not edited in the calendar; other tag events as their set allows.
    void decorateInstance(Scheduling::EventInstance& occurrence, const Scheduling::Event& event) const override;

private:
    Pellin::Bitvector m_visibleTagSets;
    Pellin::Bitvector m_visibleSpaces;
    std::function<QDate()> m_today;
};
