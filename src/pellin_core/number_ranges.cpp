#include "pellin_core/number_ranges.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

bool toNumber(const QString& text, std::uint16_t& number)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10); // surrounding whitespace is allowed
    if (!ok || value > 65535)
        return false;
    number = static_cast<std::uint16_t>(value);
    return true;
}

bool parsePart(const QString& part, NumberRange& range)
{
    if (part.contains(QLatin1Char('-'))) {
        const QStringList ends = part.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        std::uint16_t first = 0;
        std::uint16_t second = 0;
        if (ends.size() != 2 || !toNumber(ends.at(0), first) || !toNumber(ends.at(1), second))
            return false;
        range = {std::min(first, second), std::max(first, second)};
        return true;
    }
    std::uint16_t number = 0;
    if (!toNumber(part, number))
        return false;
    range = {number, number};
    return true;
}

} // namespace

std::vector<NumberRange> parseNumberRanges(const QString& text, bool* ok)
{
    std::vector<NumberRange> ranges;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        NumberRange range;
        if (!parsePart(part, range)) {
            if (ok)
                *ok = false;
            return ranges;
        }
        ranges.push_back(range);
    }
    if (ok)
        *ok = true;
    return ranges;
}

std::set<std::uint16_t> numberRangesToSet(const std::vector<NumberRange>& ranges)
{
    std::set<std::uint16_t> numbers;
    for (const NumberRange& range : ranges) {
        for (unsigned n = range.first; n <= range.second; ++n)
            numbers.insert(numbers.end(), static_cast<std::uint16_t>(n));
    }
    return numbers;
}

QString numberSetToText(const std::set<std::uint16_t>& numbers)
{
    QString text;
    bool first = true;
    bool runOpen = false;
    unsigned previous = 0;
    for (const std::uint16_t n : numbers) {
        if (first) {
            text += QString::number(n);
            first = false;
        } else if (n == previous + 1) {
            runOpen = true;
        } else {
            if (runOpen)
                text += QLatin1Char('-') + QString::number(previous);
            runOpen = false;
            text += QLatin1String(", ") + QString::number(n);
        }
        previous = n;
    }
    if (runOpen)
        text += QLatin1Char('-') + QString::number(previous);
    return text;
}
