/*
 * Keeps one bit set per calendar field and tests a moment by looking up one bit in each. The
 * setters check their arguments before they alter a set, so a throw leaves the mask as it was; the
 * test itself treats an out-of-range field as no match. Date, time and weekday are set separately,
 * and a new mask matches nothing until all three have put bits in their sets. Loading and saving
 * pack the sets into raw bytes in one shared order.
 */
#include "model/core/date_time_mask.h"

#include "archive/stream.h"
#include "pellin_core/date_time.h"

#include <array>
#include <stdexcept>

namespace {

constexpr const char* SetOutOfRange = "bitset set argument out of range";
constexpr const char* ResetOutOfRange = "bitset reset argument out of range";

template <std::size_t N>
void setBit(std::bitset<N>& bits, int index, bool value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        throw std::out_of_range(value ? SetOutOfRange : ResetOutOfRange);
    bits[static_cast<std::size_t>(index)] = value;
}

template <std::size_t N>
bool testBit(const std::bitset<N>& bits, std::uint8_t index)
{
    // The range test must come first, because the bitset's operator[] does no bounds check.
    return index < N && bits[index];
}

// -1 (or the extra "all" value) selects every bit; otherwise the value minus
// the base must name a bit.
template <std::size_t N>
bool checkSingle(int value, int base, int allValue)
{
    if (value == -1 || value == allValue)
        return true;
    // Year 2024 with base 2000 gives bit 24; 2100 would give bit 100 and throws.
    const int bit = value - base;
    if (bit < 0 || static_cast<std::size_t>(bit) >= N)
        throw std::out_of_range(SetOutOfRange);
    return false;
}

// Relies on checkSingle having accepted the value: by the time set() could throw, the old bits
// would already be gone.
template <std::size_t N>
void makeSingle(std::bitset<N>& bits, int value, int base, bool all)
{
    if (all) {
        bits.set();
    } else {
        bits.reset();
        bits.set(static_cast<std::size_t>(value - base));
    }
}

template <std::size_t N>
QString listText(const std::bitset<N>& bits, int base)
{
    if (bits.all())
        return QStringLiteral("*");
    if (bits.none())
        return QStringLiteral("?");
    QString text;
    std::size_t n = 0;
    while (n < N) {
        if (!bits[n]) {
            ++n;
            continue;
        }
        // Finds the end of the run that starts at n. With base 1, bits 0, 1, 2 and 4 give 1-3,5,
        // and a run of two prints as 1-2.
        std::size_t last = n;
        while (last + 1 < N && bits[last + 1])
            ++last;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(static_cast<int>(n) + base);
        if (last > n)
            text += QLatin1Char('-') + QString::number(static_cast<int>(last) + base);
        n = last + 1;
    }
    return text;
}

template <std::size_t N>
void writeBits(Archive::OutStream& out, const std::bitset<N>& bits)
{
    std::array<char, (N + 7) / 8> bytes{};
    for (std::size_t n = 0; n < N; ++n) {
        // Bit 10 lands in byte 1 as bit 2; unused high bits of the last byte stay 0.
        if (bits[n])
            bytes[n / 8] = static_cast<char>(static_cast<unsigned char>(bytes[n / 8]) | (1u << (n % 8)));
    }
    out.writeRaw(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Bits beyond the set's width are ignored.
template <std::size_t N>
void readBits(Archive::InStream& in, std::bitset<N>& bits)
{
    std::array<char, (N + 7) / 8> bytes{};
    in.readRaw(bytes.data(), static_cast<qint64>(bytes.size()));
    bits.reset();
    for (std::size_t n = 0; n < N; ++n)
        bits[n] = (static_cast<unsigned char>(bytes[n / 8]) >> (n % 8)) & 1u;
}

} // namespace

void DateTimeMask::setWeekday(int weekday, bool value, bool exclusive)
{
    if (weekday < 0 || weekday > AllWeekdays)
        throw std::out_of_range(value ? SetOutOfRange : ResetOutOfRange);
    // With value false this leaves no weekday set, whichever one was named.
    if (exclusive)
        weekdays.reset();
    if (weekday == AllWeekdays) {
        if (value)
            weekdays.set();
        else
            weekdays.reset();
    } else {
        setBit(weekdays, weekday, value);
    }
}

void DateTimeMask::setDate(int year, int month, int day)
{
    const bool allYears = checkSingle<100>(year, 2000, 1999);
    const bool allMonths = checkSingle<12>(month, 1, 0);
    const bool allDays = checkSingle<31>(day, 1, 0);
    makeSingle(years, year, 2000, allYears);
    makeSingle(months, month, 1, allMonths);
    makeSingle(days, day, 1, allDays);
}

void DateTimeMask::setTime(int hour, int minute, int second)
{
    // Only -1 selects all here, because 0 is a real hour, minute and second.
    const bool allHours = checkSingle<24>(hour, 0, -1);
    const bool allMinutes = checkSingle<60>(minute, 0, -1);
    const bool allSeconds = checkSingle<60>(second, 0, -1);
    makeSingle(hours, hour, 0, allHours);
    makeSingle(minutes, minute, 0, allMinutes);
    makeSingle(seconds, second, 0, allSeconds);
}

bool DateTimeMask::matches(const DateTime& moment) const
{
    return testBit(seconds, moment.seconds_) && testBit(minutes, moment.minutes_) && testBit(hours, moment.hours_)
        && testBit(weekdays, moment.dayOfWeek_) && testBit(days, moment.day_) && testBit(months, moment.month_)
        && testBit(years, moment.year_);
}

bool DateTimeMask::isWeekdaysOnly() const
{
    // 0x3E is binary 0111110: bits 1 to 5 set, Sunday (0) and Saturday (6) clear.
    return weekdays.to_ulong() == 0x3Eu;
}

QString DateTimeMask::describe() const
{
    return QStringLiteral("(%1 - %2 - %3 - %4 - %5 - %6 - %7)")
        .arg(listText(years, 2000), listText(months, 1), listText(days, 1), listText(weekdays, 0),
             listText(hours, 0), listText(minutes, 0), listText(seconds, 0));
}

void DateTimeMask::load(Archive::InStream& in)
{
    // The groups are read without tags or lengths, so their order and each set's width must stay
    // in step with save().
    readBits(in, seconds);
    readBits(in, minutes);
    readBits(in, hours);
    readBits(in, weekdays);
    readBits(in, days);
    readBits(in, months);
    readBits(in, years);
}

void DateTimeMask::save(Archive::OutStream& out) const
{
    writeBits(out, seconds);
    writeBits(out, minutes);
    writeBits(out, hours);
    writeBits(out, weekdays);
    writeBits(out, days);
    writeBits(out, months);
    writeBits(out, years);
}
