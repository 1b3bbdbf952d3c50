#include "controller_messages/set_clock_message.h"

#include "controller_messages/net_message.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace {

constexpr std::size_t ClockAt = 12;
constexpr std::size_t ClockSize = 7;

} // namespace

DateTime controllerClockValue(std::int64_t utcSeconds, int utcOffsetMinutes)
{
    const QDateTime wall =
        QDateTime::fromSecsSinceEpoch(utcSeconds + std::int64_t(utcOffsetMinutes) * 60, QTimeZone::utc());
    DateTime clock;
    const QDate date = wall.date();
    const QTime time = wall.time();
    if (!date.isValid() || !time.isValid())
        return clock;
    clock.seconds_ = static_cast<std::uint8_t>(time.second());
    clock.minutes_ = static_cast<std::uint8_t>(time.minute());
    clock.hours_ = static_cast<std::uint8_t>(time.hour());
    clock.dayOfWeek_ = static_cast<std::uint8_t>(date.dayOfWeek() % 7); // Qt counts Monday 1 .. Sunday 7
    clock.day_ = static_cast<std::uint8_t>(date.day() - 1);
    clock.month_ = static_cast<std::uint8_t>(date.month() - 1);
    clock.year_ = static_cast<std::uint8_t>(std::clamp(date.year() - 2000, 0, 255));
    return clock;
}

void buildSetClock(NetMessage& message, const DateTime& clock)
{
    static_assert(sizeof(DateTime) == ClockSize);
    NetMessageWriter writer(message, MessageType::SET_CLOCK);
    const std::uint8_t bytes[ClockSize] = {clock.seconds_, clock.minutes_, clock.hours_, clock.dayOfWeek_,
                                           clock.day_,     clock.month_,   clock.year_};
    writer.block(bytes, ClockSize);
    writer.finish();
}

DateTime readSetClock(const NetMessageView& message)
{
    DateTime clock;
    if (!message.is(MessageType::SET_CLOCK) || !message.has(ClockAt, ClockSize))
        return clock;
    const std::uint8_t* bytes = message.bytes(ClockAt, ClockSize);
    clock.seconds_ = bytes[0];
    clock.minutes_ = bytes[1];
    clock.hours_ = bytes[2];
    clock.dayOfWeek_ = bytes[3];
    clock.day_ = bytes[4];
    clock.month_ = bytes[5];
    clock.year_ = bytes[6];
    return clock;
}
