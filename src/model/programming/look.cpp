/*
 * Holds the content of a look: its elements, releases, sequences, fragments and DALI entries, with
 * the fade and skew settings that spread element times. applySkew ranks the fixture elements by
 * fixture number and position, then turns each rank into a fade and delay through skewTiming, with
 * shuffledSteps giving the order for the shuffled direction. Several methods need the elements
 * ordered by element id, so that entries of one element lie together. save writes one fixed
 * layout, and load reads the same order, leaving out parts that an older version does not have.
 */
#include "model/programming/look.h"

#include "archive/access.h"
#include "archive/stream.h"
#include "model/core/skew_direction.h"
#include "model/core/skew_type.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/packed_time.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <random>

namespace {

// The smallest stored forms, for checking counts before reserving: a look
// element with its tag, a release run, a release key with its tags and count,
// a sequence and a fragment with their tags, a DALI entry.
constexpr quint64 MinElementSize = 2 + 25;
constexpr quint64 MinRunSize = 4 + 2 + 4;
constexpr quint64 MinReleaseSize = 4 + 2;
constexpr quint64 MinFadeSize = 4 + 4;
constexpr quint64 MinSequenceSize = 2 + 2 + 4;
constexpr quint64 MinFragmentSize = 2 + 8 + 2;
constexpr quint64 MinDaliSize = 4 + 2;

constexpr std::uint16_t WholeScene = 0xFFFF;

// Together with hasReleases this means that versions 112 and 125 to 131 store a single fade per
// release, while 113 to 119 and those from 132 on store a counted list.
bool isOlderReleaseForm(quint16 v) { return v < 113 || (v >= 120 && v <= 131); }

bool hasReleases(quint16 v) { return v >= 112 && !(v >= 120 && v <= 124); }

// Turns a failed lookup into an empty pointer, so that a look naming a deleted element can still
// be skewed.
template <class T>
Archive::ConstObjectPtr<T> lookUp(Archive::ObjectId objectId)
{
    try {
        return Archive::ConstObjectPtr<T>(Archive::getFromContext(T::_getArrayId(), objectId));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

// The sort key of a fixture element: its fixture's user number, then its
// place in the fixture's element list, as 16-bit numbers. Elements or
// fixtures that do not exist sort after all others.
std::uint32_t sortKey(std::uint16_t elementId, Archive::ObjectId& cachedFixtureId,
                      Archive::ConstObjectPtr<Fixture>& cachedFixture)
{
    constexpr std::uint32_t Missing = 0xFFFFFFFFu;
    const auto element = lookUp<FixtureElement>(elementId);
    if (!element)
        return Missing;
    const Archive::ObjectId fixtureId = element->getFixtureId();
    // Neighbouring elements often share a fixture, so the last one is kept between calls. A failed
    // lookup is kept as well, as an empty pointer.
    if (fixtureId != cachedFixtureId) {
        cachedFixture = fixtureId == Archive::INVALID_OBJECT ? Archive::ConstObjectPtr<Fixture>()
                                                             : lookUp<Fixture>(fixtureId);
        cachedFixtureId = fixtureId;
    }
    if (!cachedFixture)
        return Missing;
    // Fixture number 3 and position 2 give 0x00030002, so the fixture number decides first and the
    // position only within one fixture.
    const std::uint16_t number = static_cast<std::uint16_t>(cachedFixture->getUserId().userNumber);
    const std::uint16_t position = static_cast<std::uint16_t>(cachedFixture->indexOfElement(elementId));
    return (std::uint32_t(number) << 16) | position;
}

// A uniform draw from 0 to m, written out so that every platform draws the
// same: the low bits of the next generator output that can hold m, drawn
// again while above m.
std::uint32_t uniformDraw(std::mt19937& generator, std::uint32_t m)
{
    // Returns without drawing, so the generator does not advance.
    if (m == 0)
        return 0;
    int bits = 0;
    // The test for 32 comes first because shifting a 32-bit value by 32 is undefined.
    while (bits < 32 && (m >> bits) != 0)
        ++bits;
    const std::uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    std::uint32_t value;
    // For m = 5 three bits are kept, and a 6 or 7 is drawn again. Taking a remainder instead would
    // favour the small numbers. As m has its top kept bit set, more than half of the possible
    // values are accepted.
    do {
        value = static_cast<std::uint32_t>(generator()) & mask;
    } while (value > m);
    return value;
}

} // namespace

// ---- release entries ----

void Look::ReleaseEntry::load(Archive::InStream& in)
{
    runsByFade.clear();
    // The older form has no fade count: one fade and its runs follow directly.
    const quint32 fades = isOlderReleaseForm(in.version) ? 1 : in.readCount(MinFadeSize);
    for (quint32 f = 0; f < fades; ++f) {
        qint32 fade = 0;
        in >> fade;
        std::vector<MaskRun>& runs = runsByFade[fade];
        // If the stream names a fade twice, the later list replaces the earlier one instead of
        // adding to it.
        runs.clear();
        const quint32 count = in.readCount(MinRunSize);
        runs.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            MaskRun run;
            in >> run.first >> run.bits;
            runs.push_back(std::move(run));
        }
    }
}

void Look::ReleaseEntry::save(Archive::OutStream& out) const
{
    // The count is written even for one fade, which is the newer of the two forms that load reads.
    out << quint32(runsByFade.size());
    for (const auto& [fade, runs] : runsByFade) {
        out << qint32(fade) << quint32(runs.size());
        for (const MaskRun& run : runs)
            out << qint32(run.first) << run.bits;
    }
}

// ---- the look ----

void Look::clear() { *this = Look(); }

std::int32_t Look::getFadeTime() const { return unpackTime(fadeTime); }

std::uint16_t Look::setFadeTime(std::int32_t hundredths)
{
    fadeTime = packTime(hundredths);
    return fadeTime;
}

// Erases from the first entry with this id up to the first with a greater id. This needs the
// elements in ascending id order; otherwise entries with smaller ids in between would go too.
bool Look::removeElement(std::uint16_t elementId)
{
    const auto first = std::find_if(elements.begin(), elements.end(),
                                    [elementId](const Lkel& e) { return e.getElementId() == elementId; });
    if (first == elements.end())
        return false;
    const auto last =
        std::find_if(first, elements.end(), [elementId](const Lkel& e) { return e.getElementId() > elementId; });
    elements.erase(first, last);
    return true;
}

void Look::removeElementsIn(const Pellin::Bitvector& mask)
{
    // References to a whole scene belong to no single element, so they stay whatever the mask
    // holds.
    std::erase_if(elements, [&mask](const Lkel& e) {
        return e.getElementId() != WholeScene && Pellin::safeBitvectorTest(mask, e.getElementId());
    });
}

bool Look::usesAnyElement(const Pellin::Bitvector& mask) const
{
    return std::any_of(elements.begin(), elements.end(), [&mask](const Lkel& e) {
        return e.getElementId() != WholeScene && Pellin::safeBitvectorTest(mask, e.getElementId());
    });
}

Pellin::Bitvector Look::elementMask() const
{
    // Sizes the mask to the highest id used. A reference to a whole scene counts here, unlike in
    // the two methods above, and makes the mask 65536 bits long; an empty look gives an empty
    // mask.
    std::uint32_t highest = 0;
    for (const Lkel& e : elements)
        highest = std::max<std::uint32_t>(highest, e.getElementId());
    Pellin::Bitvector mask(elements.empty() ? 0 : highest + 1);
    for (const Lkel& e : elements)
        mask.set(e.getElementId());
    return mask;
}

void Look::setLayer(std::uint16_t layer)
{
    for (Lkel& e : elements)
        e.setLayer(layer);
}

// Overwrites the fade and delay of every element from the look's own fade time and skew settings.
// Elements with the same id get the same times.
void Look::applySkew()
{
    const std::uint32_t fade = static_cast<std::uint32_t>(getFadeTime());
    if (skewType == SkewTypeNone) {
        for (Lkel& e : elements) {
            e.setFadeTime(static_cast<std::int32_t>(fade));
            e.setDelayTime(0);
        }
        return;
    }
    if (elements.empty())
        return;

    // One entry per run of equal element ids, with its sort key.
    std::vector<std::uint16_t> runIds;
    std::vector<std::uint32_t> keys;
    std::uint16_t highest = 0;
    Archive::ObjectId cachedFixtureId = Archive::INVALID_OBJECT;
    Archive::ConstObjectPtr<Fixture> cachedFixture;
    // Without a current database all keys are equal, so every run gets rank 0 and the same timing.
    const bool haveDatabase = Archive::getCurrentDatabase() != Archive::NO_ID;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::uint16_t id = elements[i].getElementId();
        highest = std::max(highest, id);
        // Only neighbours are compared, so entries of one element must lie together, or the
        // element would count as several runs and enlarge the step count.
        if (i != 0 && id == elements[i - 1].getElementId())
            continue;
        runIds.push_back(id);
        keys.push_back(haveDatabase ? sortKey(id, cachedFixtureId, cachedFixture) : 0xFFFFFFFFu);
    }

    // A run's rank is the number of runs with a smaller key: its place in
    // the sorted keys, equal keys sharing the first place.
    std::vector<std::uint32_t> sorted = keys;
    // Keys 30, 10, 10, 20 sort to 10, 10, 20, 30 and give the ranks 3, 0, 0 and 2.
    std::sort(sorted.begin(), sorted.end());
    // Indexed by element id, so that the loop at the end finds a rank without searching; slots of
    // unused ids stay 0.
    std::vector<std::uint32_t> ranks(std::size_t(highest) + 1, 0);
    for (std::size_t r = 0; r < runIds.size(); ++r)
        ranks[runIds[r]] =
            static_cast<std::uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), keys[r]) - sorted.begin());
    const std::uint32_t count = static_cast<std::uint32_t>(runIds.size());

    std::vector<std::uint16_t> shuffled;
    // The seed is slot 0 of the ranks, which is 0 when the look has no element with id 0. It comes
    // from the look itself, so skewing an unchanged look again gives the same order.
    if (skewDirection == SkewDirectionShuffled)
        shuffled = shuffledSteps(count, ranks[0], skewSteps, skewGroupSize);

    for (Lkel& e : elements) {
        const Timing t = skewTiming(skewType, skewDirection, fade, ranks[e.getElementId()], count, shuffled,
                                    skewSteps, skewGroupSize);
        e.setFadeTime(static_cast<std::int32_t>(t.fade));
        e.setDelayTime(static_cast<std::int32_t>(t.delay));
    }
}

// Turns a rank into a step a of s steps, lets the direction rearrange the steps, and then computes
// the times from a, s and the fade. The result starts as the full fade without delay, and the
// early returns give just that.
Look::Timing Look::skewTiming(std::uint32_t type, std::uint32_t direction, std::uint32_t fade, std::uint32_t rank,
                              std::uint32_t count, const std::vector<std::uint16_t>& shuffled, std::uint32_t steps,
                              std::uint32_t groupSize)
{
    Timing t{fade, 0};
    // A group size of 0 counts as 1, which also keeps the divisions valid.
    const std::uint32_t g = std::max<std::uint32_t>(groupSize, 1);
    std::uint32_t a = rank / g;
    std::uint32_t s;
    // With a step count of 2 or more the groups repeat in cycles: for 3 steps, rank 4 in groups of
    // one falls on step 1. Otherwise each group is a step, rounded up, so 7 runs in groups of 2
    // make 4 steps.
    if (steps >= 2) {
        s = steps;
        a %= s;
    } else {
        s = (count + g - 1) / g;
    }
    if (s == 0)
        return t;

    // The number of distinct steps when both halves mirror each other, with the middle one counted
    // for an odd s: 3 for s = 5.
    const std::uint32_t h = (s + 1) / 2;
    switch (direction) {
    case SkewDirectionBackwards:
        a = s - 1 - a;
        break;
    case SkewDirectionIn:
        // With one or two steps both ends coincide, so nothing is left to spread and the full fade
        // applies whatever the skew type.
        if (h == 1)
            return t;
        // Five steps become 0, 1, 2, 1, 0: the outer ones start first and the middle one last.
        if (a > h - 1)
            a = s - 1 - a;
        s = h;
        break;
    case SkewDirectionOut: {
        if (h == 1)
            return t;
        const std::uint32_t g2 = a <= h - 1 ? a : s - 1 - a;
        // The same folding, turned round: five steps become 2, 1, 0, 1, 2, so the middle starts
        // first.
        a = h - 1 - g2;
        s = h;
        break;
    }
    case SkewDirectionShuffled:
        // shuffledSteps computes its length as s is computed here, so the steps fit when both get
        // the same arguments. A step beyond the table keeps its place.
        if (a < shuffled.size())
            a = shuffled[a];
        break;
    default:
        break;
    }

    // Products in 64 bits: a long fade over many steps must not wrap.
    const std::uint64_t f = fade;
    auto share = [](std::uint64_t numerator, std::uint64_t denominator) {
        return static_cast<std::uint32_t>(numerator / denominator);
    };
    switch (type) {
    case SkewTypeSnaps:
        t.fade = 0;
        // A fade of 300 over 4 steps gives delays 0, 100, 200 and 300. Dividing by s - 1 puts the
        // last step at the full time, and the test for s < 2 avoids a division by zero.
        t.delay = s < 2 ? 0 : share(a * f, s - 1);
        break;
    case SkewTypeIndividually:
        // The steps follow one another: a fade of 400 over 4 steps gives fades of 100 with delays
        // 0, 100, 200 and 300.
        t.fade = share(f, s);
        t.delay = share(a * f, s);
        break;
    case SkewTypeWave:
        t.fade = fade >> 2;
        // Each step fades for a quarter of the time and the starts spread over the rest: 400 over
        // 3 steps gives delays 0, 150 and 300, so the last ends at 400.
        t.delay = s < 2 ? 0 : share(a * (f - f / 4), s - 1);
        break;
    case SkewTypeSpread:
        t.fade = fade / 2;
        t.delay = s < 2 ? 0 : share(a * (f / 2), s - 1);
        break;
    case SkewTypeStaggered:
        // Later steps start later but fade faster, so all end together: for a fade of 400 and 4
        // steps, step 1 waits 100 and fades for 300.
        t.fade = share((s - std::uint64_t(a)) * f, s);
        t.delay = share(a * f, s);
        break;
    case SkewTypeMultispeed:
        // All steps start together and later ones finish sooner: 400 over 4 steps gives fades of
        // 400, 300, 200 and 100.
        t.fade = share((s - std::uint64_t(a)) * f, s);
        t.delay = 0;
        break;
    default:
        break;
    }
    return t;
}

std::vector<std::uint16_t> Look::shuffledSteps(std::uint32_t count, std::uint32_t seed, std::uint32_t steps,
                                               std::uint32_t groupSize)
{
    const std::uint32_t g = std::max<std::uint32_t>(groupSize, 1);
    // Must stay the same formula as in skewTiming, which looks up its steps in this table.
    const std::uint32_t n = steps >= 2 ? steps : (count + g - 1) / g;
    std::vector<std::uint16_t> order(n);
    for (std::uint32_t i = 0; i < n; ++i)
        order[i] = static_cast<std::uint16_t>(i);
    // Fewer than three steps stay in order. The return also keeps n - 2 below from wrapping for n
    // of 0 or 1.
    if (n < 3)
        return order;
    std::mt19937 generator(seed);
    for (std::uint32_t i = 0; i < n - 2; ++i) {
        // The swap partner i + j is at most n - 2, so the last step keeps its place: with n = 4
        // only steps 0 to 2 trade places.
        const std::uint32_t j = uniformDraw(generator, n - 2 - i);
        if (j != 0)
            std::swap(order[i], order[i + j]);
    }
    return order;
}

void Look::addRelease(std::uint32_t key, std::int32_t fade, std::int32_t first, const Pellin::Bitvector& bits)
{
    // Creates the entry and its fade list when needed. Runs are appended as given, without merging
    // overlaps.
    releases[key].runsByFade[fade].push_back(MaskRun{first, bits});
}

std::uint32_t Look::addSequence(const LookSequence& sequence)
{
    sequences.push_back(sequence);
    // The result is the index that getSequence takes. It holds only while the order of the
    // sequences is left alone, and equal sequences are not shared.
    return static_cast<std::uint32_t>(sequences.size() - 1);
}

const LookSequence& Look::getSequence(std::uint32_t index) const
{
    PELLIN_ASSERT(index < sequences.size());
    return sequences[index];
}

void Look::setDaliElement(std::uint32_t key, DaliEl&& element) { daliElements[key] = std::move(element); }

// Writes the parts in the order in which load reads them, without asking for a version. Any change
// to the layout here needs a matching version test in load.
void Look::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    out << quint32(elements.size());
    for (const Lkel& e : elements) {
        out.beginTag(Lkel::_getClassTag(), true);
        e.save(out);
        out.endTag(Lkel::_getClassTag());
    }
    out.endTag(Archive::TagVector);

    out << quint16(fadeTime) << quint16(skewType) << quint16(skewDirection) << quint16(skewSteps)
        << quint16(skewGroupSize);

    out.beginTag(Archive::TagMap, true);
    out << quint32(releases.size());
    for (const auto& [key, entry] : releases) {
        out << quint32(key);
        out.beginTag(ReleaseEntry::_getClassTag(), true);
        entry.save(out);
        out.endTag(ReleaseEntry::_getClassTag());
    }
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagVector, true);
    out << quint32(sequences.size());
    for (const LookSequence& sequence : sequences) {
        out.beginTag(LookSequence::_getClassTag(), true);
        sequence.save(out);
        out.endTag(LookSequence::_getClassTag());
    }
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagVector, true);
    out << quint32(fragments.size());
    for (const LookFragment& fragment : fragments) {
        out.beginTag(LookFragment::_getClassTag(), true);
        fragment.save(out);
        out.endTag(LookFragment::_getClassTag());
    }
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagMap, true);
    out << quint32(daliElements.size());
    for (const auto& [key, element] : daliElements) {
        out << quint32(key);
        out.beginTag(DaliEl::_getClassTag(), true);
        element.save(out);
        out.endTag(DaliEl::_getClassTag());
    }
    out.endTag(Archive::TagMap);
}

void Look::load(Archive::InStream& in)
{
    const quint16 v = in.version;

    elements.clear();
    in.beginTag(Archive::TagVector);
    const quint32 elementCount = in.readCount(MinElementSize);
    elements.reserve(elementCount);
    for (quint32 i = 0; i < elementCount; ++i) {
        Lkel e;
        in.beginTag(Lkel::_getClassTag());
        e.load(in);
        in.endTag(Lkel::_getClassTag());
        elements.push_back(e);
    }
    in.endTag(Archive::TagVector);

    in >> fadeTime >> skewType >> skewDirection;
    // Below version 184 these two fields are not in the stream and keep the values they had before
    // the call.
    if (v >= 184)
        in >> skewSteps >> skewGroupSize;

    releases.clear();
    if (hasReleases(v)) {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinReleaseSize);
        for (quint32 i = 0; i < count; ++i) {
            quint32 key = 0;
            in >> key;
            in.beginTag(ReleaseEntry::_getClassTag());
            // Loading clears the entry first, so a repeated key leaves only the last one read.
            releases[key].load(in);
            in.endTag(ReleaseEntry::_getClassTag());
        }
        in.endTag(Archive::TagMap);
    }

    sequences.clear();
    in.beginTag(Archive::TagVector);
    const quint32 sequenceCount = in.readCount(MinSequenceSize);
    sequences.reserve(sequenceCount);
    for (quint32 i = 0; i < sequenceCount; ++i) {
        LookSequence sequence;
        in.beginTag(LookSequence::_getClassTag());
        sequence.load(in);
        in.endTag(LookSequence::_getClassTag());
        // Stream order must be kept, since sequences are found by their index.
        sequences.push_back(std::move(sequence));
    }
    in.endTag(Archive::TagVector);

    fragments.clear();
    if (v >= 62) {
        in.beginTag(Archive::TagVector);
        const quint32 count = in.readCount(MinFragmentSize);
        fragments.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            LookFragment fragment;
            in.beginTag(LookFragment::_getClassTag());
            fragment.load(in);
            in.endTag(LookFragment::_getClassTag());
            fragments.push_back(std::move(fragment));
        }
        in.endTag(Archive::TagVector);
    }

    daliElements.clear();
    // Static scenes of versions 92 to 501 kept their DALI elements beside the look, so from 502 on
    // they are read here.
    if (v >= 502) {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinDaliSize);
        for (quint32 i = 0; i < count; ++i) {
            quint32 key = 0;
            in >> key;
            DaliEl element;
            in.beginTag(DaliEl::_getClassTag());
            element.load(in);
            in.endTag(DaliEl::_getClassTag());
            daliElements[key] = std::move(element);
        }
        in.endTag(Archive::TagMap);
    }
}
