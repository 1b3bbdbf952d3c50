/*
 * Keeps a flat list of output and target pairs, sorted by output and then target, with each target
 * present once. Loading fills the list from either of two stored forms and then normalises it;
 * assigning removes the target's old entry before inserting the new one in sorted place. The range
 * lookup depends on that order, and the count and index queries are built on it.
 */
#include "model/interfaces/corvane_outputs.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>
#include <set>

namespace {

// A stored target: its tag, kind and id.
constexpr quint64 MinTarget = 2 + 1 + 4;

// The one ordering used for both sorting and inserting; the two must agree. Output 2 comes before
// output 5 whatever the targets, and equal outputs fall back to kind, then id.
bool entryLess(const CorvaneOutputs::Entry& a, const CorvaneOutputs::Entry& b)
{
    if (a.output != b.output)
        return a.output < b.output;
    return a.target < b.target;
}

} // namespace

void CorvaneOutputs::Target::load(Archive::InStream& in)
{
    // The id travels unsigned: -1 is saved as 0xFFFFFFFF and comes back as -1.
    quint32 id = 0;
    in >> targetKind >> id;
    targetId = static_cast<std::int32_t>(id);
}

void CorvaneOutputs::Target::save(Archive::OutStream& out) const
{
    out << quint8(targetKind) << quint32(targetId);
}

void CorvaneOutputs::load(Archive::InStream& in)
{
    m_entries.clear();
    // In this form an element's position is its output: a target of nonzero kind at index 3
    // becomes an entry of output 3, and kind 0 marks an unused output.
    if (in.version <= 600) {
        in.beginTag(Archive::TagArray);
        const quint32 count = in.readCount(MinTarget);
        for (quint32 i = 0; i < count; ++i) {
            Target target;
            Archive::readRecord(in, target);
            // Only outputs 0..15 exist; further elements are read and dropped.
            if (i < OutputCount && target.targetKind != 0)
                m_entries.push_back({static_cast<std::uint8_t>(i), target});
        }
        in.endTag(Archive::TagArray);
    } else {
        in.beginTag(Archive::TagVector);
        const quint32 count = in.readCount(2 + 1 + MinTarget);
        m_entries.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            Entry entry;
            in.beginTag(Archive::TagPair);
            in >> entry.output;
            Archive::readRecord(in, entry.target);
            in.endTag(Archive::TagPair);
            m_entries.push_back(entry);
        }
        in.endTag(Archive::TagVector);
    }
    normalise();
}

void CorvaneOutputs::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    out << quint32(m_entries.size());
    for (const Entry& entry : m_entries) {
        out.beginTag(Archive::TagPair, true);
        out << quint8(entry.output);
        Archive::writeRecord(out, entry.target);
        out.endTag(Archive::TagPair);
    }
    out.endTag(Archive::TagVector);
}

std::unique_ptr<Archive::ObjectBase> CorvaneOutputs::clone() const
{
    return std::make_unique<CorvaneOutputs>(*this);
}

// The lookups rely on sorted entries with each target once; stored data that
// breaks this is brought back in order, the first entry of a target winning.
void CorvaneOutputs::normalise()
{
    std::vector<Entry> kept;
    kept.reserve(m_entries.size());
    // Duplicates are dropped before sorting, while the stored order still stands. A target stored
    // under output 5 and then under 2 stays on 5; sorting first would keep 2 instead.
    std::set<Target> seen;
    for (const Entry& entry : m_entries) {
        if (seen.insert(entry.target).second)
            kept.push_back(entry);
    }
    std::stable_sort(kept.begin(), kept.end(), entryLess);
    m_entries = std::move(kept);
}

void CorvaneOutputs::assignOutput(std::uint8_t output, const Target& target)
{
    if (target.targetKind == 0 || output >= OutputCount)
        return;
    // Removal comes first so that the target never has two entries, and because erasing would
    // invalidate an insert position found earlier.
    removeTarget(target);
    const Entry entry{output, target};
    m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), entry, entryLess), entry);
}

void CorvaneOutputs::removeTarget(const Target& target)
{
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.target == target; });
}

void CorvaneOutputs::removeTargetsIf(const std::function<bool(const Target&)>& predicate)
{
    std::erase_if(m_entries, [&](const Entry& entry) { return predicate(entry.target); });
}

std::span<const CorvaneOutputs::Entry> CorvaneOutputs::entriesOfOutput(std::uint8_t output) const
{
    // With entries on outputs 1, 1 and 4, asking for 1 gives positions 0 to 2, end excluded.
    // Asking for 2 stops both searches at position 2, giving an empty span. The span views the
    // member list, so changing the list can invalidate it.
    const auto first = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.output >= output; });
    const auto last =
        std::find_if(first, m_entries.end(), [&](const Entry& entry) { return entry.output != output; });
    return {first, last};
}

std::size_t CorvaneOutputs::targetCount(std::uint8_t output) const
{
    return entriesOfOutput(output).size();
}

std::pair<std::uint8_t, bool> CorvaneOutputs::outputOf(const Target& target) const
{
    for (const Entry& entry : m_entries) {
        if (entry.target == target)
            return {entry.output, true};
    }
    // Output 0 is a real output, so callers must check the bool.
    return {0, false};
}

std::pair<std::size_t, bool> CorvaneOutputs::indexInOutput(const Target& target, std::uint8_t output) const
{
    // The index counts from the start of this output's range, not of the whole list.
    const std::span<const Entry> entries = entriesOfOutput(output);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].target == target)
            return {i, true};
    }
    return {0, false};
}

bool CorvaneOutputs::anyTarget(const std::function<bool(const Target&)>& predicate) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return predicate(entry.target); });
}
