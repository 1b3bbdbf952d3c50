/*
 * Maps template QUuids to 16-bit numbers and hands out new ones. nextNumber picks a candidate, the
 * one-argument numberTemplate stores it, and repairNumbers uses that form to renumber conflicting
 * entries. Loading takes numbers as stored, so duplicates can stay in the map until repairNumbers
 * is called.
 */
#include "model/programming/preset_template_state.h"

#include "archive/stream.h"

#include <algorithm>
#include <bitset>
#include <memory>

namespace {

// A stored entry: the QUuid's 16 bytes and the number.
constexpr quint64 MinStoredEntrySize = 16 + 2;
// One bit for every uint16 value, 0xFFFF included, so marking any stored number stays within the
// bitset.
constexpr std::size_t NumberCount = 65536;
// 0xFFFF names no template.
constexpr std::uint16_t LastNumber = 0xFFFE;

} // namespace

void PresetTemplateState::load(Archive::InStream& in)
{
    templateNumbers.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinStoredEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        QUuid uuid;
        in >> uuid;
        in >> templateNumbers[uuid];
    }
    in.endTag(Archive::TagMap);
}

void PresetTemplateState::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(templateNumbers.size());
    for (const auto& [uuid, number] : templateNumbers)
        out << uuid << number;
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> PresetTemplateState::clone() const
{
    return std::make_unique<PresetTemplateState>(*this);
}

std::optional<std::uint16_t> PresetTemplateState::getNumber(const QUuid& uuid) const
{
    const auto found = templateNumbers.find(uuid);
    if (found == templateNumbers.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::uint16_t> PresetTemplateState::nextNumber() const
{
    if (templateNumbers.empty())
        return 0;
    std::uint16_t highest = 0;
    for (const auto& entry : templateNumbers)
        highest = std::max(highest, entry.second);
    // A highest number of 41 gives 42 even when lower ones are free; 0xFFFD gives 0xFFFE, the last
    // usable number.
    if (highest < LastNumber)
        return static_cast<std::uint16_t>(highest + 1);
    // Counting on would reach 0xFFFF, which means none, and then wrap to 0,
    // which may be held: look for a gap instead.
    auto held = std::make_unique<std::bitset<NumberCount>>();
    for (const auto& entry : templateNumbers)
        held->set(entry.second);
    for (std::size_t number = 0; number <= LastNumber; ++number)
        if (!held->test(number))
            return static_cast<std::uint16_t>(number);
    return std::nullopt;
}

bool PresetTemplateState::numberTemplate(const QUuid& uuid, std::uint16_t number)
{
    // emplace leaves an existing entry and its number untouched.
    return templateNumbers.emplace(uuid, number).second;
}

std::vector<QUuid> PresetTemplateState::repairNumbers(const std::vector<QUuid>& preferred)
{
    // The first holder of a number keeps it: the preferred templates in their
    // order, then the others in QUuid order.
    std::vector<QUuid> holders;
    holders.reserve(templateNumbers.size());
    // Unknown templates are skipped so that the lookup below adds no entries. Repeats are skipped
    // because a second visit would find the template's own number already seen and renumber it.
    for (const QUuid& uuid : preferred)
        if (templateNumbers.count(uuid) != 0 && std::find(holders.begin(), holders.end(), uuid) == holders.end())
            holders.push_back(uuid);
    for (const auto& entry : templateNumbers)
        if (std::find(preferred.begin(), preferred.end(), entry.first) == preferred.end())
            holders.push_back(entry.first);
    auto seen = std::make_unique<std::bitset<NumberCount>>();
    std::vector<QUuid> repaired;
    for (const QUuid& uuid : holders) {
        const std::uint16_t number = templateNumbers[uuid];
        if (number <= LastNumber && !seen->test(number)) {
            seen->set(number);
            continue;
        }
        repaired.push_back(uuid);
        // The old entry must go first, since numberTemplate would otherwise return the existing
        // number unchanged.
        templateNumbers.erase(uuid);
    }
    // Renumbering waits until all conflicting entries are gone, so a leftover 0xFFFF cannot count
    // as the highest number. With A and B both at 5 and C at 0xFFFF, visited in that order, A
    // keeps 5, B gets 6 and C gets 7.
    for (const QUuid& uuid : repaired)
        numberTemplate(uuid);
    // This also lists templates that ended up without a number because none was free.
    return repaired;
}

std::optional<std::uint16_t> PresetTemplateState::numberTemplate(const QUuid& uuid)
{
    if (const auto existing = getNumber(uuid))
        return existing;
    // When no number is free, nothing is stored and the caller gets an empty optional.
    const std::optional<std::uint16_t> number = nextNumber();
    if (number)
        templateNumbers.emplace(uuid, *number);
    return number;
}

bool PresetTemplateState::removeTemplate(const QUuid& uuid)
{
    return templateNumbers.erase(uuid) != 0;
}
