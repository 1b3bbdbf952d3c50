/*
 * Reads a leap-second list from text and answers how many leap seconds, net of removed ones, lie
 * before an instant. Each line is parsed on its own, and one that doesn't fit the format is
 * skipped without affecting the rest. A file that can't be opened or is too large yields an empty
 * table, for which the count is 0. The system's table is loaded on first use and then shared.
 */
#include "scheduling/astro/leap_second_table.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>

#include <array>
#include <cstring>
#include <optional>

namespace Astro::TimeTypes {

namespace {

// Days from 1970-01-01 to the proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, so a leap day falls at the end of its year and needs no
    // special case below.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so the 399 makes negative years round down: January of year
    // 0 counts as year -1, era -1, year 399 of that era.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // March becomes month 0 and February 11. The -3 wraps as unsigned, but the sum wraps back to
    // the right value.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isValidDate(int year, int month, int day)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes the array.
    if (month < 1 || month > 12 || day < 1)
        return false;
    const int last = days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= last;
}

// A cursor over one line that takes the fields of
// "Leap<TAB>YYYY<TAB>Mon<TAB>D<TAB>H:M:S<TAB>+/-" from its start.
class LineReader
{
public:
    // Only the pointer and size are kept, so the line must outlive the reader.
    explicit LineReader(const QByteArray& line)
        : m_data(line.constData())
        , m_size(line.size())
    {
    }

    bool literal(const char* text)
    {
        const auto length = static_cast<qsizetype>(std::strlen(text));
        // The length test keeps memcmp inside the line; on a mismatch the position stays put.
        if (m_size - m_pos < length || std::memcmp(m_data + m_pos, text, static_cast<std::size_t>(length)) != 0)
            return false;
        m_pos += length;
        return true;
    }

    // Between minDigits and maxDigits decimal digits, as many as there are.
    std::optional<int> number(int minDigits, int maxDigits)
    {
        int value = 0;
        int count = 0;
        // Stopping at maxDigits leaves surplus digits for the next literal to reject: "123" as an
        // hour reads 12, then fails on ":". With the four digits used here at most, the value
        // can't overflow.
        while (count < maxDigits && m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
            value = value * 10 + (m_data[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        if (count < minDigits)
            return std::nullopt;
        return value;
    }

    // Exactly three word characters.
    std::optional<QByteArray> word3()
    {
        if (m_size - m_pos < 3)
            return std::nullopt;
        for (int i = 0; i < 3; ++i) {
            const char c = m_data[m_pos + i];
            const bool wordChar = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            if (!wordChar)
                return std::nullopt;
        }
        QByteArray result(m_data + m_pos, 3);
        m_pos += 3;
        return result;
    }

    std::optional<char> sign()
    {
        if (m_pos >= m_size || (m_data[m_pos] != '+' && m_data[m_pos] != '-'))
            return std::nullopt;
        return m_data[m_pos++];
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// The English abbreviation as the C locale names months; 0 for anything else.
int monthFromAbbreviation(const QByteArray& name)
{
    static constexpr std::array<const char*, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name.compare(QByteArray(names[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

struct LeapLine
{
    std::int64_t instant = 0;
    bool inserted = true;
};

// Fields are taken strictly in order, and the first mismatch gives up the line; comment lines
// already fail at "Leap". Text after the sign is ignored.
std::optional<LeapLine> parseLine(const QByteArray& line)
{
    LineReader reader(line);
    if (!reader.literal("Leap\t"))
        return std::nullopt;
    const auto year = reader.number(4, 4);
    if (!year || !reader.literal("\t"))
        return std::nullopt;
    const auto monthName = reader.word3();
    if (!monthName || !reader.literal("\t"))
        return std::nullopt;
    const auto day = reader.number(1, 2);
    if (!day || !reader.literal("\t"))
        return std::nullopt;
    const auto hour = reader.number(1, 2);
    if (!hour || !reader.literal(":"))
        return std::nullopt;
    const auto minute = reader.number(1, 2);
    if (!minute || !reader.literal(":"))
        return std::nullopt;
    const auto second = reader.number(1, 2);
    if (!second || !reader.literal("\t"))
        return std::nullopt;
    const auto sign = reader.sign();
    if (!sign)
        return std::nullopt;

    const int month = monthFromAbbreviation(*monthName);
    if (month == 0 || !isValidDate(*year, month, *day))
        return std::nullopt;

    // For 2016 Dec 31 23:59:60 this is 17166 * 86400 + 86400 = 1483228800, the first second of
    // 2017.
    LeapLine result;
    // Second 60 (an inserted 23:59:60) lands on 00:00:00 of the next day.
    result.instant = daysFromCivil(*year, static_cast<unsigned>(month), static_cast<unsigned>(*day)) * 86400
        + std::int64_t{*hour} * 3600 + std::int64_t{*minute} * 60 + *second;
    result.inserted = *sign == '+';
    return result;
}

} // namespace

LeapSecondTable LeapSecondTable::readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte beyond the limit is requested, so an oversized file shows itself without being read
    // whole.
    const QByteArray text = file.read(MaxFileSize + 1);
    if (text.size() > MaxFileSize)
        return {};
    return parse(text);
}

LeapSecondTable LeapSecondTable::parse(const QByteArray& text)
{
    LeapSecondTable table;
    qsizetype start = 0;
    while (start < text.size()) {
        // The last line may lack a newline; it then runs to the end of the text.
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(start, end - start);
        start = end + 1;
        const auto parsed = parseLine(line);
        if (!parsed)
            continue;
        // A later line for the same instant replaces the earlier sign.
        const auto existing = table.m_entries.find(parsed->instant);
        if (existing != table.m_entries.end()) {
            existing->second = parsed->inserted;
            continue;
        }
        // Tested after the lookup, so a full table still accepts a changed sign for an instant it
        // holds.
        if (table.m_entries.size() >= MaxEntries)
            continue;
        table.m_entries.emplace(parsed->instant, parsed->inserted);
    }
    return table;
}

const LeapSecondTable& LeapSecondTable::system()
{
    // Initialised once, even with concurrent first calls; later changes to the file aren't seen by
    // the running process.
    static const LeapSecondTable table = readFile(SystemPath);
    return table;
}

int LeapSecondTable::leapSecondsBefore(std::int64_t secondsSince1970) const
{
    int count = 0;
    for (const auto& [instant, inserted] : m_entries) {
        // Stopping early relies on entries in ascending order. The comparison is strict: an entry
        // at 1483228800 isn't counted for that second, but is from 1483228801 on.
        if (instant >= secondsSince1970)
            break;
        count += inserted ? 1 : -1;
    }
    return count;
}

} // namespace Astro::TimeTypes
