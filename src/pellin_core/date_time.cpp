#include "pellin_core/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdio>
#include <ctime>

DateTime::DateTime(std::chrono::system_clock::time_point time)
{
    reset();
    // Floor, so that an instant a fraction of a second before the range stays outside it.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    if (seconds < min || seconds > max)
        return;
    *this = localFromUTC(static_cast<long>(seconds));
}

DateTime DateTime::localFromUTC(long secondsSinceEpoch)
{
    DateTime result;
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return result;
    result.setFromLocal(local);
    return result;
}

void DateTime::reset()
{
    seconds_ = minutes_ = hours_ = Invalid;
    dayOfWeek_ = InvalidDayOfWeek;
    day_ = month_ = year_ = Invalid;
}

DateTime& DateTime::operator=(const tm& broken)
{
    setFromLocal(broken);
    return *this;
}

void DateTime::setFromLocal(const tm& local)
{
    seconds_ = static_cast<std::uint8_t>(local.tm_sec);
    minutes_ = static_cast<std::uint8_t>(local.tm_min);
    hours_ = static_cast<std::uint8_t>(local.tm_hour);
    dayOfWeek_ = static_cast<std::uint8_t>(local.tm_wday);
    day_ = static_cast<std::uint8_t>(local.tm_mday - 1);
    month_ = static_cast<std::uint8_t>(local.tm_mon);
    year_ = static_cast<std::uint8_t>(local.tm_year - 100);
}

long DateTime::toUTC() const
{
    // The system would happily normalise the invalid markers into some real
    // date; a record without a date and time has no instant.
    if (!isDateValid() || !isTimeValid())
        return -1;
    std::tm local{};
    local.tm_sec = seconds_;
    local.tm_min = minutes_;
    local.tm_hour = hours_;
    local.tm_mday = day_ + 1;
    local.tm_mon = month_;
    local.tm_year = year_ + 100;
    local.tm_isdst = -1; // let the system decide whether daylight saving applies
    return static_cast<long>(std::mktime(&local));
}

QDateTime DateTime::toQDateTime() const
{
    if (!isValid())
        return QDateTime();
    const QDate date(year_ + 2000, month_ + 1, day_ + 1);
    const QTime time(hours_, minutes_, seconds_);
    return QDateTime(date, time, Qt::LocalTime);
}

void DateTime::addMinutes(int n)
{
    const long utc = toUTC();
    if (utc == -1) {
        reset();
        return;
    }
    const std::time_t t = static_cast<std::time_t>(utc + 60L * n);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        reset();
        return;
    }
    setFromLocal(local);
}

std::int32_t DateTime::secsTo(const DateTime& other) const
{
    return static_cast<std::int32_t>(other.toUTC() - toUTC());
}

bool DateTime::isTimeValid() const
{
    return seconds_ <= 59 && minutes_ <= 59 && hours_ <= 23;
}

bool DateTime::isDateValid() const
{
    return day_ <= 30 && month_ <= 11 && year_ <= 254;
}

bool DateTime::isValid() const
{
    return isTimeValid() && isDateValid() && dayOfWeek_ <= 6;
}

bool DateTime::isSameDate(const DateTime& other) const
{
    return year_ == other.year_ && month_ == other.month_ && day_ == other.day_;
}

bool DateTime::operator==(const DateTime& other) const
{
    return key() == other.key();
}

std::uint64_t DateTime::key() const
{
    return (std::uint64_t(year_) << 40) | (std::uint64_t(month_) << 32) | (std::uint64_t(day_) << 24)
        | (std::uint64_t(hours_) << 16) | (std::uint64_t(minutes_) << 8) | std::uint64_t(seconds_);
}

std::string DateTime::timeString(bool withSeconds) const
{
    if (!isTimeValid())
        return {};
    char buffer[16];
    if (withSeconds)
        std::snprintf(buffer, sizeof buffer, "%.2d:%.2d:%.2d", hours_, minutes_, seconds_);
    else
        std::snprintf(buffer, sizeof buffer, "%.2d:%.2d", hours_, minutes_);
    return buffer;
}

std::string DateTime::dateString() const
{
    if (!isDateValid())
        return {};
    std::tm local{};
    local.tm_mday = day_ + 1;
    local.tm_mon = month_;
    local.tm_year = year_ + 100;
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%d %b %Y", &local);
    return std::string(buffer, n);
}
