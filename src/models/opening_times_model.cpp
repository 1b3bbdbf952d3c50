/*
 * Turns the weekly open periods of the held opening-times tag set into event items of one
 * reference week. A reload picks the set from the archive, while array changes replace, drop or
 * update it; either can lead to a rebuild, which converts the periods one by one and announces the
 * new list. The held set must be in place before a rebuild, because the rebuild reads its periods
 * from there. The conversion itself is static and uses no model state.
 */
#include "models/opening_times_model.h"

#include "archive/access.h"
#include "archive/array_change.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/tag_set.h"
#include "pellin_core/calendar.h"

#include <QLocale>

namespace {

// Every item lies relative to this date.
const QDate OpeningTimesReferenceDate(1, 1, 1);

// Compares position by position, so the same periods in another order count as a change. If a cast
// fails, the sets count as equal only when both casts failed.
bool sameOpenPeriods(const TagSet& before, const TagSet& after)
{
    const auto* old = dynamic_cast<const OpeningTimesTagSet*>(&before);
    const auto* now = dynamic_cast<const OpeningTimesTagSet*>(&after);
    if (!old || !now)
        return old == now;
    const auto& a = old->getOpenPeriods();
    const auto& b = now->getOpenPeriods();
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].openDay != b[i].openDay || a[i].closeDay != b[i].closeDay || a[i].openTime != b[i].openTime
            || a[i].closeTime != b[i].closeTime || a[i].eventId != b[i].eventId)
            return false;
    }
    return true;
}

QDate openingWeekday(std::uint8_t day, const QDate& from)
{
    return Pellin::firstDayOfWeekAfterDate(Pellin::Day(day), from);
}

} // namespace

OpeningTimesModel::OpeningTimesModel(QObject* parent)
    : QObject(parent)
{
}

OpeningTimesModel::~OpeningTimesModel() = default;

Scheduling::EventInstance OpeningTimesModel::itemOfPeriod(const OpenPeriod& period, std::optional<Qt::DayOfWeek> firstDay)
{
    QDate startDate = openingWeekday(period.openDay, OpeningTimesReferenceDate);
    const std::int64_t s = period.openTime.secsTo(period.closeTime);
    const bool sameDay = period.openDay == period.closeDay;
    std::int64_t duration;
    // Times on one day that do not run forward wrap round the week: 18:00 to 09:00 gives s =
    // -32400 and 572400 seconds, and equal times give the full 604800. Otherwise, adding 7 before
    // the modulo keeps the day distance from going negative: day 7 at 22:00 to day 1 at 02:00
    // gives 86400 - 72000 = 14400.
    if (sameDay && s <= 0)
        duration = 604800 + s; // the period spans the whole week
    else
        duration = std::int64_t((int(period.closeDay) - int(period.openDay) + 7) % 7) * 86400 + s;

    // A period that would end after the shown week starts before it instead.
    const QDate endDate = openingWeekday(period.closeDay, startDate);
    const Qt::DayOfWeek first = firstDay.value_or(QLocale().firstDayOfWeek());
    const QDate weekStart = Pellin::firstDayOfWeekAfterDate(first, OpeningTimesReferenceDate);
    const qint64 d = weekStart.daysTo(endDate);
    const bool moveBack = sameDay ? (period.closeTime <= period.openTime || d >= 7) : d >= 7;
    // The duration is already fixed, so moving the start takes the end back by the same seven
    // days.
    if (moveBack)
        startDate = startDate.addDays(-7);
    // UTC has no clock changes, so a length in seconds agrees with the wall-clock times of the
    // period.
    Scheduling::EventInstance item(QDateTime(startDate, period.openTime, Qt::UTC), duration, period.eventId, startDate);
    item.flag = 1;
    return item;
}

std::optional<Scheduling::EventInstance> OpeningTimesModel::findItem(std::uint32_t eventId) const
{
    for (const Scheduling::EventInstance& item : m_items)
        if (item.eventId == eventId)
            return item;
    return std::nullopt;
}

std::int64_t OpeningTimesModel::tagSetId() const
{
    return m_tagSet ? std::int64_t(m_tagSet->getObjectId()) : -1;
}

void OpeningTimesModel::hold(const Archive::ConstObjectPtr<TagSet>& tagSet)
{
    // Only a real opening-times set is held, whatever type another class reports.
    m_tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>(tagSet);
}

// Signals even when no set is held, so that removing the set also empties what listeners show.
void OpeningTimesModel::rebuild()
{
    m_items.clear();
    if (m_tagSet) {
        for (const OpenPeriod& period : m_tagSet->getOpenPeriods())
            m_items.append(itemOfPeriod(period, m_firstDay));
    }
    emit itemsChanged();
}

void OpeningTimesModel::reload()
{
    m_items.clear();
    m_tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>();
    Archive::ArrayIterator it = Archive::getIterator(TagSet::_getArrayId(), 0);
    while (it.next()) {
        const Archive::ConstObjectPtr<TagSet> tagSet = it.getAs<TagSet>();
        if (tagSet && tagSet->getType() == TagSet::OpeningTimes) {
            hold(tagSet);
            break;
        }
    }
    if (m_tagSet)
        rebuild();
}

void OpeningTimesModel::clear()
{
    m_items.clear();
    emit itemsChanged();
    m_tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>();
}

void OpeningTimesModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes)
{
    bool changed = false;
    for (const auto& tagSet : changes.added) {
        if (tagSet->getType() == TagSet::OpeningTimes) {
            hold(tagSet);
            changed = true;
            break;
        }
    }
    // Read after the added sets: removals are matched against a newly held set, and removing the
    // one it replaced has no effect.
    const std::int64_t held = tagSetId();
    if (held >= 0) {
        for (const auto& tagSet : changes.removed) {
            if (std::int64_t(tagSet->getObjectId()) == held) {
                m_tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>();
                changed = true;
                break;
            }
        }
    }
    // `held` keeps its value when the set was dropped just above, hence the second test.
    if (held >= 0 && m_tagSet) {
        for (const auto& [before, after] : changes.modified) {
            if (std::int64_t(before->getObjectId()) != held)
                continue;
            // Done even for equal periods, so that a later rebuild reads the current object; only
            // the rebuild and its signal are saved.
            hold(after);
            if (!sameOpenPeriods(*before, *after))
                changed = true;
            break;
        }
    }
    if (changed)
        rebuild();
}
