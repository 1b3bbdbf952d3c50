#pragma once

// Opening times: a tag set whose "Open" tag is on during weekly periods, each
// represented on the schedule by one scheduling event.

#include "archive/record_code.h"
#include "model/core/tag_set.h"

#include <QTime>

#include <cstdint>
#include <utility>
#include <vector>

// A weekly period from an opening weekday and time to a closing weekday and
// time (weekdays 0 Sunday to 6 Saturday). A period that closes when it opens
// lasts a whole week.
class OpenPeriod
{
public:
    ARCHIVE_RECORD_CODE(OpenPeriod, 513)

    static constexpr std::uint32_t NoEvent = 0xFFFFFFFFu;
    static constexpr std::int64_t SecondsPerDay = 86400;

    OpenPeriod() = default;
    OpenPeriod(std::uint8_t openDay, const QTime& openTime, std::uint8_t closeDay, const QTime& closeTime);

    bool operator==(const OpenPeriod& other) const;
    bool operator!=(const OpenPeriod& other) const { return !(*this == other); }

    // Whole days and the signed seconds between the two times of day.
    std::pair<int, int> getLength() const;
    std::int64_t getLengthSeconds() const;
    // Opens at the given weekday and time and closes as long after as before,
    // across midnights and around the week.
    void moveOpening(std::uint8_t day, const QTime& time);

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    std::uint8_t openDay = 0;
    QTime openTime;
    std::uint8_t closeDay = 0;
    QTime closeTime;
    // The scheduling event (object array 52) of the period.
    std::uint32_t eventId = NoEvent;
};

class OpeningTimesTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(512)
    OpeningTimesTagSet();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return OpeningTimes; }
    bool isCalendarEditable() const override { return true; }

    const std::vector<OpenPeriod>& getOpenPeriods() const { return periods; }
    // Appends a period without an event; the caller makes its event.
    OpenPeriod& addOpenPeriod(std::uint8_t openDay, const QTime& openTime, std::uint8_t closeDay,
                              const QTime& closeTime);
    // Removes the first period of that event; whether there was one.
    bool removeOpenPeriod(std::uint32_t eventId);
    const OpenPeriod* findOpenPeriod(std::uint32_t eventId) const;
    OpenPeriod* findOpenPeriod(std::uint32_t eventId);
    // The first period opening on that day at that time.
    const OpenPeriod* findOpenPeriodAt(std::uint8_t day, const QTime& openTime) const;
    OpenPeriod* findOpenPeriodAt(std::uint8_t day, const QTime& openTime);

private:
    std::vector<OpenPeriod> periods;
};
