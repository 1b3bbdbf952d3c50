#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class QDateTime;
struct tm;

// A compact local date and time in seven bytes, as the engine and scripts use
// it: seconds, minutes, hours, day of week (0 Sunday), day of month - 1,
// month - 1, year - 2000. The invalid record holds 0xFF everywhere but the day
// of week, which holds 7.
class DateTime
{
public:
    static constexpr std::uint8_t Invalid = 0xFF;
    static constexpr std::uint8_t InvalidDayOfWeek = 7;
    static constexpr std::int64_t min = 946684800;  // 2000-01-01 00:00:00 UTC
    static constexpr std::int64_t max = 8962271999; // 2254-01-01 23:59:59 UTC

    DateTime() { reset(); }
    explicit DateTime(std::chrono::system_clock::time_point time);

    static DateTime localFromUTC(long secondsSinceEpoch);

    void reset();
    DateTime& operator=(const tm& broken);

    // Seconds since the epoch of the local time in the record; -1 when the
    // record holds no valid date and time.
    long toUTC() const;
    QDateTime toQDateTime() const;
    void addMinutes(int n);
    std::int32_t secsTo(const DateTime& other) const;

    bool isValid() const;
    bool isDateValid() const;
    bool isTimeValid() const;
    bool isSameDate(const DateTime& other) const;

    std::string timeString(bool withSeconds) const;
    std::string dateString() const;

    int year() const { return year_ + 2000; }
    int month() const { return month_ + 1; }
    int day() const { return day_ + 1; }

    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const { return !(*this == other); }
    bool operator<(const DateTime& other) const { return key() < other.key(); }
    bool operator<=(const DateTime& other) const { return key() <= other.key(); }
    bool operator>(const DateTime& other) const { return key() > other.key(); }
    bool operator>=(const DateTime& other) const { return key() >= other.key(); }

    // The seven fields in record order, as the streams write them.
    std::uint8_t seconds_ = Invalid;
    std::uint8_t minutes_ = Invalid;
    std::uint8_t hours_ = Invalid;
    std::uint8_t dayOfWeek_ = InvalidDayOfWeek;
    std::uint8_t day_ = Invalid;   // day of month - 1
    std::uint8_t month_ = Invalid; // month - 1
    std::uint8_t year_ = Invalid;  // year - 2000

private:
    std::uint64_t key() const;
    void setFromLocal(const tm& local);
};

static_assert(sizeof(DateTime) == 7, "DateTime is a seven-byte record");
