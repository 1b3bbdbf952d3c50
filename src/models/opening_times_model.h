#pragma once

// The opening periods of the project's opening-times tag set as occurrences
// of one reference week (from 1 January of year 1), for the week views of
// the opening-times pages. Rebuilt only when the held tag set or its periods
// change; `itemsChanged` after every rebuild or emptying.

#include "archive/object_base.h"
#include "scheduling/views/event_instance.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <optional>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class OpenPeriod;
class OpeningTimesTagSet;
class TagSet;

class OpeningTimesModel : public QObject
{
    Q_OBJECT

public:
    explicit OpeningTimesModel(QObject* parent = nullptr);
    ~OpeningTimesModel() override;

    // The occurrence of one period in the reference week; the week starts
    // on `firstDay` (the system locale's first day of the week by default).
    static Scheduling::EventInstance itemOfPeriod(const OpenPeriod& period, std::optional<Qt::DayOfWeek> firstDay = {});

    // The first day of the shown week for the items built from now on; none:
    // the system locale's, read at each build.
    void setFirstDayOfWeek(std::optional<Qt::DayOfWeek> firstDay) { m_firstDay = firstDay; }

    // Valid until the next `itemsChanged`.
    const QList<Scheduling::EventInstance>& items() const { return m_items; }
    std::optional<Scheduling::EventInstance> findItem(std::uint32_t eventId) const;
    // The held tag set's id, -1 when none is held.
    std::int64_t tagSetId() const;

    // The project's first opening-times tag set (at activation).
    void reload();
    // No items and no tag set (a project closing).
    void clear();
    // Follow the open project's edits of the tag sets.
    void onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes);

signals:
    void itemsChanged();

private:
    void hold(const Archive::ConstObjectPtr<TagSet>& tagSet);
    void rebuild();

    QList<Scheduling::EventInstance> m_items;
    Archive::ConstObjectPtr<OpeningTimesTagSet> m_tagSet;
    std::optional<Qt::DayOfWeek> m_firstDay;
};
