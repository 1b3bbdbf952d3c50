#pragma once

// A schedule model over the scheduled events of one archive object array: it
// expands every event into the occurrences that touch the window's dates,
// follows committed changes of the array event by event, and lets a derived
// model filter events, decorate occurrences, give open-ended occurrences
// their length and look back before the window for occurrences that may
// still hold in it.
//
// The events are read from the committed view of the current database.
// Windows are whole UTC days; the base calls populate with the first date
// and the day after the last (exclusive).

#include "archive/array_change.h"
#include "archive/object_base.h"
#include "scheduling/views/abstract_model.h"

#include <QList>

#include <cstdint>
#include <optional>

class AstronomicalEventCalculator;

namespace Scheduling {

class Event;

class ArchiveModel : public AbstractModel
{
    Q_OBJECT

public:
    // The length an open end may take; longer ones (none in sight) are cut to it.
    static constexpr std::int64_t MaxOpenEndSeconds = 63072000000;
    static constexpr std::int64_t NoLimit = 9223372036854775807;

    ArchiveModel(Archive::ArrayId arrayId, AstronomicalEventCalculator& calculator, QObject* parent = nullptr);
    ~ArchiveModel() override;

    // One commit's changes of the event array, applied to the window.
    void processArchiveChanges(const Archive::ArrayChange<Event>& changes);
    // Adds the occurrences of the event that touch the dates [from, to];
    // true when one was added.
    bool addEventOccurrences(const Event& event, const QDate& from, const QDate& to);
    // The event's occurrences again, for the window's dates.
    bool refreshEvent(const Event& event);
    // Gives every open-ended occurrence its length; one that gets none goes.
    void resolveOpenEnds();
    // Whether the series' first date is listed even where the rule would not
    // list it; a change repopulates the window.
    bool setIncludeFirstDate(bool on);

    Archive::ArrayId getArrayId() const { return m_arrayId; }
    AstronomicalEventCalculator& getCalculator() const { return *m_calculator; }
    // The committed event with that id, or null.
    Archive::ConstObjectPtr<Event> findEvent(std::uint32_t eventId) const;

protected:
    void populate(const QDate& from, const QDate& to) override;

    virtual bool acceptsEvent(const Event& event) const;
    virtual EventInstance makeInstance(const QDateTime& start, std::int64_t seconds, const Event& event,
                                       const QDate& seriesDate) const;
    virtual std::int64_t openEndDuration(const EventInstance& occurrence) const;
    virtual bool hasOpenEnd(const EventInstance& occurrence) const;
    // Series dates before `from` whose occurrences may still reach into the window.
    virtual std::optional<QList<QDate>> lookBackDates(const Event& event, const QDate& from) const;
    // Whether a change that leaves the timing alone matters to what is shown.
    virtual bool propertiesChanged(const Event& before, const Event& after) const;
    virtual void afterArchiveChanges();
    virtual void afterPopulate();
    // Called before a pass over the open ends, so that a derived model may
    // cache what the pass asks many times.
    virtual void beforeOpenEnds();
    virtual void afterOpenEnds();

private:
    // The window's dates as addEventOccurrences takes them (both included).
    std::pair<QDate, QDate> windowDates() const;
    bool addOccurrence(const Event& event, const QDate& seriesDate);
    static bool timingEqual(const Event& a, const Event& b);

    bool m_includeFirstDate = false;
    Archive::ArrayId m_arrayId;
    AstronomicalEventCalculator* m_calculator;
};

} // namespace Scheduling
