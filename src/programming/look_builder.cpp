/*
 * Collects values, releases, references and sequences from several sources and merges them into
 * one Look. Values are grouped by channel, and within a channel by target, where a higher number
 * is stronger; addLkel() settles who keeps the channel by target, duration and type. Values also
 * cancel pending releases of their target, so the order of the add calls matters. build() copies
 * the result out and leaves the builder as it was. m_count follows the number of stored values, so
 * that build() can reserve room for them.
 */
#include "programming/look_builder.h"

#include <algorithm>

namespace {

constexpr std::uint32_t PixelMediaType = LKEL_PIXEL_MEDIA;

// Types a weaker target still holds its channel with: references and the
// transparency layers, which combine rather than replace.
bool isLayering(std::uint8_t type)
{
    // addLkel() tests for references separately, and just on the entry already stored.
    return type == LKEL_TRANSPARENCY || type == LKEL_TEXT_TRANSPARENCY;
}

} // namespace

std::uint32_t LookBuilder::channelKey(const Lkel& element)
{
    if (element.getType() == PixelMediaType)
        return element.getLayer();
    // The added 1 puts element keys at 32768 or above, clear of pixel-media layers below that
    // number. Element 2 with parameter 5 gives 3 * 32768 + 5 = 98309.
    return (std::uint32_t(element.getElementId()) + 1) * 32768u + element.getParameterId();
}

LookBuilder::Channel& LookBuilder::channel(std::uint32_t key)
{
    // Successive values often concern the same channel, so the last one found is tried before the
    // map is searched.
    if (m_last != m_elements.end() && m_last->first == key)
        return m_last->second;
    m_last = m_elements.try_emplace(key).first;
    return m_last->second;
}

void LookBuilder::addLkel(const Lkel& element, std::int32_t durationMs)
{
    const std::uint32_t target = element.getLayer();
    const std::uint8_t type = element.getType();
    Channel& entries = channel(channelKey(element));
    for (auto it = entries.begin(); it != entries.end();) {
        const std::uint32_t otherTarget = it->first;
        const std::uint8_t otherType = it->second.element.getType();
        const std::int32_t otherDuration = it->second.duration;
        // The same target's entry is replaced further down, and a release neither blocks the new
        // value nor gives way to it.
        if (otherTarget == target || otherType == LKEL_RELEASE) {
            ++it;
            continue;
        }
        if (target < otherTarget) {
            // A stronger target holds the channel unless it is shorter or only layers over it.
            if (otherDuration >= durationMs && otherType != LKEL_REFERENCE && !isLayering(otherType))
                return;
            ++it;
            continue;
        }
        // The weaker entry stays if it outlasts the new value, if the new value just layers over
        // it, or if it is a reference. Against target 3 with 2000 ms, a value of target 5 with
        // 1000 ms leaves it in place; one with 2000 ms erases it.
        if (durationMs < otherDuration || isLayering(type) || otherType == LKEL_REFERENCE) {
            ++it;
            continue;
        }
        it = entries.erase(it);
        --m_count;
    }

    if (type == PixelMediaType) {
        // Pixel media discards all pending releases of its target, whatever their time or
        // elements.
        m_releases.erase(target);
    } else if (element.getParameterId() == 0) {
        // An intensity value of a target takes its element out of that target's pending releases.
        const auto found = m_releases.find(target);
        if (found != m_releases.end()) {
            for (auto& [time, set] : found->second) {
                // An id past the end of the set has no bit to clear.
                if (element.getElementId() < set.size())
                    set.reset(element.getElementId());
            }
        }
    }

    // A later value of the same target overwrites the earlier one, and the count rises just for a
    // new entry.
    auto [slot, inserted] = entries.try_emplace(target);
    slot->second = Entry{element, durationMs};
    if (inserted)
        ++m_count;
}

// Skips the contest of addLkel(): other targets' entries and pending releases stay untouched, and
// a value this target already has is kept.
void LookBuilder::addLkelIfAbsent(const Lkel& element)
{
    Channel& entries = channel(channelKey(element));
    if (entries.try_emplace(element.getLayer(), Entry{element, 0}).second)
        ++m_count;
}

void LookBuilder::addRelease(std::uint32_t target, std::int32_t releaseTime, const Pellin::Bitvector& elements)
{
    Pellin::Bitvector& stored = m_releases[target][releaseTime];
    stored.resize(elements.size());
    stored |= elements;
}

void LookBuilder::addReference(const FixOrGroupKey& key, const TimelineEl& element, std::int32_t duration,
                               std::int32_t fade)
{
    // A second reference with the same key replaces the first.
    Reference& reference = m_references[key.toUInt64()];
    reference.element = element;
    reference.duration = duration;
    reference.fade = fade;
}

int LookBuilder::addSequence(const LookSequence& sequence)
{
    m_sequences.push_back(sequence);
    return static_cast<int>(m_sequences.size()) - 1;
}

void LookBuilder::addValue(std::uint32_t elementId, std::uint32_t target, DaliEl&& value)
{
    auto found = m_values.find(elementId);
    if (found == m_values.end()) {
        m_values.emplace(elementId, Value{std::move(value), target});
    } else if (found->second.target < target) {
        // The strict comparison keeps the first value when two come from the same target, whereas
        // addLkel() keeps the last.
        found->second.value = std::move(value);
        found->second.target = target;
    }
}

void LookBuilder::addLook(const Look& look)
{
    // Values go in before the look's releases, because addLkel() would otherwise clear releases
    // that belong to the same look. With duration 0 they cannot displace a weaker value that has a
    // longer one.
    for (const Lkel& element : look.elements)
        addLkel(element, 0);
    for (const auto& [target, entry] : look.releases) {
        for (const auto& [time, runs] : entry.runsByFade) {
            for (const Look::MaskRun& run : runs) {
                if (run.first < 0)
                    continue;
                // Moves the run back to absolute element ids: bit 3 of a run that starts at 64
                // becomes bit 67 of a 128-bit set when the run has 64 bits.
                Pellin::Bitvector set(std::size_t(run.first) + run.bits.size());
                for (std::size_t bit = run.bits.find_first(); bit != Pellin::Bitvector::npos;
                     bit = run.bits.find_next(bit))
                    set.set(std::size_t(run.first) + bit);
                addRelease(target, time, set);
            }
        }
    }
    for (const LookFragment& fragment : look.fragments) {
        // Fragments without linked rows share the default key, so the last of them is the one
        // kept.
        const FixOrGroupKey key =
            fragment.element.linkedRows.empty() ? FixOrGroupKey() : *fragment.element.linkedRows.begin();
        Reference& reference = m_references[key.toUInt64()];
        reference.element = fragment.element;
        reference.duration = fragment.first;
        reference.fade = fragment.second;
    }
    for (const LookSequence& sequence : look.sequences)
        m_sequences.push_back(sequence);
}

// Cuts a sparse set into word-aligned pieces, joining bits up to 128 apart. Bits 10, 100 and 300
// give two runs: one from 0 with 128 bits, and one from 256 with 64 bits, where 300 is bit 44. An
// empty set gives no call.
void LookBuilder::forEachRun(const Pellin::Bitvector& set,
                             const std::function<void(std::int32_t, const Pellin::Bitvector&)>& run)
{
    std::size_t start = set.find_first();
    while (start != Pellin::Bitvector::npos) {
        std::size_t last = start;
        std::size_t next = set.find_next(last);
        while (next != Pellin::Bitvector::npos && next - last <= 128) {
            last = next;
            next = set.find_next(last);
        }
        const std::size_t firstWord = start / 64;
        const std::size_t lastWord = last / 64;
        Pellin::Bitvector bits((lastWord - firstWord + 1) * 64);
        for (std::size_t bit = start; bit != Pellin::Bitvector::npos && bit <= last; bit = set.find_next(bit))
            bits.set(bit - firstWord * 64);
        run(static_cast<std::int32_t>(firstWord * 64), bits);
        start = next;
    }
}

// The look's fade time is the longest among its values, releases and references, and at least
// minimumFade; sequences do not count towards it.
Look& LookBuilder::build(Look& out, std::int32_t minimumFade) const
{
    out.clear();
    out.elements.reserve(m_count);
    std::int32_t fade = 0;
    for (const auto& [key, entries] : m_elements) {
        for (const auto& [target, entry] : entries) {
            out.addElement(entry.element);
            fade = std::max(fade, entry.element.getFadeTime());
        }
    }
    for (const auto& [target, times] : m_releases) {
        for (const auto& [time, set] : times) {
            // addLkel() can clear the last bit of a set and leave the set behind; its time must
            // not lengthen the fade.
            if (set.none())
                continue;
            // The bindings by init-capture: clang 14 cannot capture a structured binding.
            forEachRun(set, [&out, &target = target, &time = time](std::int32_t first, const Pellin::Bitvector& bits) {
                out.addRelease(target, time, first, bits);
            });
            fade = std::max(fade, time);
        }
    }
    for (const LookSequence& sequence : m_sequences)
        out.addSequence(sequence);
    for (const auto& [key, reference] : m_references) {
        LookFragment fragment;
        fragment.first = reference.duration;
        fragment.second = reference.fade;
        fragment.element = reference.element;
        // The key is the row under which the reference was stored, and it replaces whatever rows
        // the element carried.
        fragment.element.linkedRows = {FixOrGroupKey::fromUInt64(key)};
        out.addFragment(fragment);
        fade = std::max(fade, reference.fade);
    }
    out.setFadeTime(std::max(minimumFade, fade));
    for (const auto& [elementId, value] : m_values) {
        // The setter is given an rvalue, so a copy is moved in and the stored value remains for
        // another build.
        DaliEl copy = value.value;
        out.setDaliElement(elementId, std::move(copy));
    }
    return out;
}
