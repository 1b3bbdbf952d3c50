#pragma once

// Collects what the elements of one cue contribute (look elements, releases,
// references, look sequences and per-element values), settles conflicts on
// each output channel and produces the cue's look. One builder serves one
// compilation on one build worker.

#include "model/core/dali_el.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class LookBuilder
{
public:
    // A direct value of one fixture element, with the target that set it.
    struct Value
    {
        DaliEl value;
        std::uint32_t target = 0;
    };
    struct Reference
    {
        TimelineEl element;
        std::int32_t duration = 0; // hundredths
        std::int32_t fade = 0; // hundredths
    };

    // The channel of a look element: its target for a pixel-media element,
    // else (element id + 1) x 32768 + layer.
    static std::uint32_t channelKey(const Lkel& element);

    // Adds the element unless a stronger one holds its channel; displaces weaker ones.
    void addLkel(const Lkel& element, std::int32_t durationMs);
    // Stores the element (duration 0) only when its channel and target are free.
    void addLkelIfAbsent(const Lkel& element);
    void addRelease(std::uint32_t target, std::int32_t releaseTime, const Pellin::Bitvector& elements);
    void addReference(const FixOrGroupKey& key, const TimelineEl& element, std::int32_t duration, std::int32_t fade);
    // The new sequence's id (its index).
    int addSequence(const LookSequence& sequence);
    // Kept unless a higher target already holds the element.
    void addValue(std::uint32_t elementId, std::uint32_t target, DaliEl&& value);
    // Every look element (duration 0), release, reference and sequence of the look.
    void addLook(const Look& look);

    // The look of everything added; the builder is unchanged.
    Look& build(Look& out, std::int32_t minimumFade) const;

    // ---- what tests and the cue filter read ----
    const std::map<std::uint32_t, std::map<std::int32_t, Pellin::Bitvector>>& releases() const { return m_releases; }
    const std::map<std::uint32_t, Value>& values() const { return m_values; }
    const std::map<std::uint64_t, Reference>& references() const { return m_references; }
    std::uint64_t elementCount() const { return m_count; }

    // Cuts a set into runs bridging gaps of at most 128 ids; each run becomes
    // (first id rounded down to 64, bits from there to the run's last id).
    static void forEachRun(const Pellin::Bitvector& set,
                           const std::function<void(std::int32_t first, const Pellin::Bitvector& bits)>& run);

private:
    struct Entry
    {
        Lkel element;
        std::int32_t duration = 0;
    };
    using Channel = std::map<std::uint32_t, Entry>;
    Channel& channel(std::uint32_t key);

    std::uint64_t m_count = 0;
    std::map<std::uint32_t, Channel> m_elements;
    std::map<std::uint32_t, Channel>::iterator m_last = m_elements.end();
    std::map<std::uint32_t, std::map<std::int32_t, Pellin::Bitvector>> m_releases;
    std::vector<LookSequence> m_sequences;
    std::map<std::uint64_t, Reference> m_references;
    std::map<std::uint32_t, Value> m_values;
};
