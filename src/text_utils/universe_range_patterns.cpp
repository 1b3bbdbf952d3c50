/*
 * Turns 0-based universe indexes into the numbers users see, and supplies the patterns that check
 * typed lists of such numbers. The single-number text feeds the Art-Net summary, while the sACN
 * summary collects its numbers in a set and leaves the folding into runs to a shared helper. The
 * list patterns are put together from one number pattern per protocol and kept in a table that
 * later calls only search.
 */
#include "text_utils/universe_range_patterns.h"

#include "pellin_core/number_ranges.h"
#include "text_utils/text_utils.h"
#include "text_utils/universe_selection.h"

#include <array>
#include <set>
#include <utility>

namespace TextUtils {

namespace {

constexpr std::uint32_t Dmx = 1;
constexpr std::uint32_t Wendlorn = 2;
constexpr std::uint32_t ArtNet = 4;
constexpr std::uint32_t Kinet = 8;
constexpr std::uint32_t Sacn = 16;
constexpr std::uint32_t QvnDmx = 64;
constexpr std::uint32_t JdzDmx = 128;
constexpr std::uint32_t JdzSdi = 256;

// The number pattern of each protocol that has one.
const char* numberPattern(std::uint16_t protocol)
{
    switch (protocol) {
    case Dmx:
    case Sacn:
    case QvnDmx: // 1 to 63999
        // The alternatives split the range by length and leading digits: 1-9999, 10000-59999,
        // 60000-63999. The outer brackets keep the alternation together when the list pattern
        // embeds it.
        return R"(([1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-3][0-9]{3}))";
    case Wendlorn: // 1 to 64
        return R"(([1-9]|[1-5][0-9]|6[0-4]))";
    case ArtNet: // 0 to 32767, leading zeros up to four digits
        return R"(([0-9]{1,4}|[1-2][0-9]{4}|3[0-1][0-9]{3}|32[0-6][0-9]{2}|327[0-5][0-9]|3276[0-7]))";
    case Kinet: // 1 to 65536
        return R"(([1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-6]))";
    case JdzDmx:
    case JdzSdi: // 1 to 20
        return "([1-9]|1[0-9]|20)";
    default:
        return nullptr;
    }
}

QString buildListPattern(std::uint16_t protocol)
{
    const char* number = numberPattern(protocol);
    if (!number)
        return QStringLiteral("*");
    // arg() replaces every %1 at once. In "1-4, 7, 10 - 12" the head takes "1-4" and the repeated
    // group takes ", 7" and then ", 10 - 12". Only the form is checked: "9-3" matches too, while a
    // trailing "," does not.
    return QStringLiteral(R"(^%1\s*(-\s*%1)?(,\s*%1\s*(-\s*%1)?)*$)").arg(QLatin1String(number));
}

} // namespace

QString universeNumberText(std::uint32_t protocol, std::uint16_t index)
{
    switch (protocol) {
    case Dmx:
    case Wendlorn:
    case Sacn:
        // 1u widens the sum beyond 16 bits, so index 65535 reads "65536" and does not wrap to 0.
        return QString::number(index + 1u);
    case ArtNet:
        // Seven bits of net, four of sub-net, four of universe: index 4660 (0x1234) gives
        // "18/3/4".
        return QStringLiteral("%1/%2/%3").arg((index >> 8) & 0x7F).arg((index >> 4) & 0xF).arg(index & 0xF);
    default:
        return {};
    }
}

QString universeSetText(const UniverseSelection& selection)
{
    const auto& bits = selection.universes;
    // Keeps every n within 16 bits for the casts below. With no bit left, find_first and find_next
    // return npos, which is never below this limit and so ends the loops.
    const std::size_t last = std::min<std::size_t>(bits.size(), 0x10000);
    switch (selection.protocol) {
    case Sacn: {
        std::set<std::uint16_t> numbers;
        // Index 65535 has no 16-bit number + 1.
        for (std::size_t n = bits.find_first(); n < last && n < 0xFFFF; n = bits.find_next(n))
            numbers.insert(static_cast<std::uint16_t>(n + 1));
        return outputProtocolName(Sacn) + QLatin1Char(' ') + numberSetToText(numbers);
    }
    case ArtNet: {
        QStringList numbers;
        for (std::size_t n = bits.find_first(); n < last; n = bits.find_next(n))
            numbers.append(universeNumberText(ArtNet, static_cast<std::uint16_t>(n)));
        return outputProtocolName(ArtNet) + QLatin1Char(' ') + numbers.join(QLatin1String(", "));
    }
    default:
        return {};
    }
}

QString universeListPattern(std::uint16_t protocol)
{
    static const std::array<std::pair<std::uint16_t, QString>, 9> patterns = [] {
        std::array<std::pair<std::uint16_t, QString>, 9> built;
        // Must hold exactly as many entries as the array above. The 0 stays last: it has no number
        // pattern, so its "*" is what the final return hands to unknown protocols.
        const std::uint16_t protocols[] = {Dmx, Wendlorn, ArtNet, Kinet, Sacn, QvnDmx, JdzDmx, JdzSdi, 0};
        for (std::size_t i = 0; i < built.size(); ++i)
            built[i] = {protocols[i], buildListPattern(protocols[i])};
        return built;
    }();
    for (const auto& [known, pattern] : patterns) {
        if (known == protocol)
            return pattern;
    }
    return patterns.back().second;
}

} // namespace TextUtils
