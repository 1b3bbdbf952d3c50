#pragma once

// A weekly period from an opening weekday and time to a closing weekday and
// time (weekdays 0 Sunday to 6 Saturday). A period that closes when it opens
// lasts a whole week.

#include "archive/record_code.h"
#include "model/core/tag_set.h"

#include <QTime>

#include <cstdint>
#include <utility>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
