#pragma once

// The look: the programmed content shared by static scenes, cues and
// timelines. A list of look elements kept in ascending element id order, a
// look-wide fade time with the skew that spreads fades and delays over the
// fixture elements, the fixture elements to release, the value sequences that
// sequence elements step through, timeline elements carried as fragments, and
// DALI content.

#include "archive/record_code.h"
#include "model/core/dali_el.h"
#include "model/programming/lkel.h"
#include "model/programming/look_fragment.h"
#include "model/programming/look_sequence.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <vector>

class Look
{
public:
    ARCHIVE_RECORD_CODE(Look, 173)

    // Fixture elements first + i for every set bit i; first is a multiple of 64.
    struct MaskRun
    {
        std::int32_t first = 0;
        Pellin::Bitvector bits;
        bool operator==(const MaskRun&) const = default;
    };

    // What one release key releases: per fade time, the runs of fixture elements.
    class ReleaseEntry
    {
    public:
        ARCHIVE_RECORD_CODE(ReleaseEntry, 298)

        // Older archives hold exactly one fade time and no count of them.
        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const ReleaseEntry&) const = default;

        std::map<std::int32_t, std::vector<MaskRun>> runsByFade;
    };

    // ---- the fields, with the defaults of a new look and of clear() ----
    std::vector<Lkel> elements;
    std::map<std::uint32_t, ReleaseEntry> releases;
    std::uint16_t fadeTime = 0xFFFF; // packed
    std::uint16_t skewType = 0;      // SkewType
    std::uint16_t skewDirection = 1; // SkewDirection
    std::uint16_t skewSteps = 0;     // 0 or 1: one step per group
    std::uint16_t skewGroupSize = 1; // fixture elements per step
    std::vector<LookSequence> sequences;
    std::vector<LookFragment> fragments;
    std::map<std::uint32_t, DaliEl> daliElements;

    void clear();

    std::int32_t getFadeTime() const;
    std::uint16_t setFadeTime(std::int32_t hundredths);

    // Appends; the caller keeps the element order.
    void addElement(const Lkel& element) { elements.push_back(element); }
    // Removes the first element of that id and the ones after it up to that id.
    bool removeElement(std::uint16_t elementId);
    // Elements of whole-scene references (id 0xFFFF) always stay.
    void removeElementsIn(const Pellin::Bitvector& mask);
    bool usesAnyElement(const Pellin::Bitvector& mask) const;
    Pellin::Bitvector elementMask() const;
    void setLayer(std::uint16_t layer);

    // Fills every element's fade and delay from the look's fade time and skew.
    // Ranks the fixture elements by fixture user number and position in the
    // fixture, as the current transaction sees them.
    void applySkew();

    void addRelease(std::uint32_t key, std::int32_t fade, std::int32_t first, const Pellin::Bitvector& bits);
    std::uint32_t addSequence(const LookSequence& sequence);
    const LookSequence& getSequence(std::uint32_t index) const;
    void addFragment(const LookFragment& fragment) { fragments.push_back(fragment); }
    void setDaliElement(std::uint32_t key, DaliEl&& element);

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // ---- the skew arithmetic ----
    struct Timing
    {
        std::uint32_t fade = 0;
        std::uint32_t delay = 0;
        bool operator==(const Timing&) const = default;
    };
    // The fade and delay of the fixture element of that rank among `count`.
    // A group size of 0 counts as 1.
    static Timing skewTiming(std::uint32_t type, std::uint32_t direction, std::uint32_t fade, std::uint32_t rank,
                             std::uint32_t count, const std::vector<std::uint16_t>& shuffled, std::uint32_t steps,
                             std::uint32_t groupSize);
    // The random step order of a shuffled skew; the last step stays last.
    static std::vector<std::uint16_t> shuffledSteps(std::uint32_t count, std::uint32_t seed, std::uint32_t steps,
                                                    std::uint32_t groupSize);
};
