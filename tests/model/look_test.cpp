/*
 * Checks a container of element records with its releases, sequences and fragments, the skew that
 * spreads its fade over the elements, and the arrays of frame names. The skew is tested twice:
 * first as plain arithmetic on ranks, then through a small database from which the ranks are
 * derived. For the streams, one sample object is paired with a builder that writes its bytes as
 * each archive version stored them, so that saving and loading can both be compared with it. Frame
 * arrays get the same treatment with hand-built older layouts.
 */
#include "archive/access.h"
#include "model/core/skew_direction.h"
#include "model/core/skew_type.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/frame_array.h"
#include "model/programming/look.h"
#include "pellin_core/diagnostics.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace LookTestFile {

// Leaves the type at its default, a plain value element, which is what the mask and skew tests
// work on.
Lkel element(std::uint16_t id, std::uint8_t parameter = 0)
{
    Lkel e;
    e.setElementId(id);
    e.setParameterId(parameter);
    return e;
}

std::vector<std::uint16_t> ids(const Look& look)
{
    std::vector<std::uint16_t> out;
    for (const Lkel& e : look.elements)
        out.push_back(e.getElementId());
    return out;
}

// ---- defaults and element operations ----

TEST(LookTest, DefaultsAndClear)
{
    Look look;
    // Used on a new look and again after clear, so both states are held to the same list.
    auto expectDefaults = [](const Look& l) {
        EXPECT_EQ(l.fadeTime, 0xFFFF);
        EXPECT_EQ(l.skewType, SkewTypeNone);
        EXPECT_EQ(l.skewDirection, SkewDirectionBackwards);
        EXPECT_EQ(l.skewSteps, 0);
        EXPECT_EQ(l.skewGroupSize, 1);
        EXPECT_TRUE(l.elements.empty() && l.releases.empty() && l.sequences.empty() && l.fragments.empty()
                    && l.daliElements.empty());
    };
    expectDefaults(look);
    // Every container and skew field is changed before clear, so a member that clear forgets would
    // fail the second check.
    look.addElement(element(3));
    look.addRelease(1, 100, 0, Pellin::Bitvector(64));
    look.addSequence(LookSequence());
    look.addFragment(LookFragment());
    look.setDaliElement(4, DaliEl());
    look.skewType = SkewTypeWave;
    look.skewDirection = SkewDirectionIn;
    look.skewSteps = 4;
    look.skewGroupSize = 3;
    EXPECT_EQ(look.setFadeTime(8192), 0x2000);
    // 8192 falls into the range with steps of ten, which starts at 8190, so the getter returns
    // less than was set.
    EXPECT_EQ(look.getFadeTime(), 8190);
    look.clear();
    expectDefaults(look);
}

TEST(LookTest, RemovesAndMasksElements)
{
    Look look;
    for (std::uint16_t id : {2, 3, 3, 5, 7, 0xFFFF})
        look.addElement(element(id));
    EXPECT_FALSE(look.removeElement(4));
    // Both elements with id 3 go in one call. For an id that isn't there, the call above returns
    // false and changes nothing.
    EXPECT_TRUE(look.removeElement(3));
    EXPECT_EQ(ids(look), (std::vector<std::uint16_t>{2, 5, 7, 0xFFFF}));

    const Pellin::Bitvector mask = look.elementMask();
    // The mask is as long as the highest id plus one, so 0xFFFF makes it 0x10000 bits, and a look
    // without elements gives an empty one.
    EXPECT_EQ(mask.size(), 0x10000u);
    EXPECT_TRUE(mask.test(2) && mask.test(5) && mask.test(0xFFFF) && !mask.test(3));

    Pellin::Bitvector hit(6);
    hit.set(5);
    EXPECT_TRUE(look.usesAnyElement(hit));
    // Bits 0 to 4 exist here. Element 2 is inside but not set, and ids beyond the end count as not
    // set instead of being read.
    EXPECT_FALSE(look.usesAnyElement(Pellin::Bitvector(5))); // 7 lies beyond the mask
    Pellin::Bitvector all(0x10000);
    all.set();
    look.removeElementsIn(hit);
    EXPECT_EQ(ids(look), (std::vector<std::uint16_t>{2, 7, 0xFFFF}));
    look.removeElementsIn(all); // whole-scene references stay
    EXPECT_EQ(ids(look), (std::vector<std::uint16_t>{0xFFFF}));
    // Bit 0xFFFF is set in the mask too, yet a whole-scene reference does not count as use of an
    // element.
    EXPECT_FALSE(look.usesAnyElement(all));

    Look small;
    EXPECT_EQ(small.elementMask().size(), 0u);
    small.addElement(element(3));
    small.addElement(element(5));
    const Pellin::Bitvector m = small.elementMask();
    EXPECT_EQ(m.size(), 6u);
    EXPECT_EQ(m.count(), 2u);
    EXPECT_TRUE(m.test(3) && m.test(5));
    small.setLayer(0x1234);
    // The layer has 12 bits, so 0x1234 keeps 0x234.
    EXPECT_EQ(small.elements[0].getLayer(), 0x234);
    EXPECT_EQ(small.elements[1].getLayer(), 0x234);
}

TEST(LookTest, SequencesByIndex)
{
    LookSequence sequence;
    sequence.append(4, 10);
    sequence.append(4, 11);
    sequence.append(2, 7);
    EXPECT_EQ(sequence.find(9), nullptr);
    ASSERT_NE(sequence.find(4), nullptr);
    sequence.closeLoops();
    // Closing a loop repeats the first value at the end, so even a single 7 becomes two.
    EXPECT_EQ(*sequence.find(4), (LookSequence::Values{10, 11, 10}));
    EXPECT_EQ(*sequence.find(2), (LookSequence::Values{7, 7}));

    Look look;
    // The returned number is the index for getSequence and counts from 0.
    EXPECT_EQ(look.addSequence(LookSequence()), 0u);
    EXPECT_EQ(look.addSequence(sequence), 1u);
    EXPECT_EQ(look.getSequence(1), sequence);
}

// The matched text has to appear on the child's stderr. The name also exists in another test
// source, and the namespaces keep the two definitions apart.
void stderrSink(const char* text) { fputs(text, stderr); }

TEST(LookDeathTest, SequenceIndexIsChecked)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&stderrSink);
    Look look;
    EXPECT_DEATH(look.getSequence(0), "Assert: 'index < sequences.size\\(\\)' is FALSE.*programming/look");
    // The sink is global to the process, so the former one is put back for the tests that follow.
    Pellin::setDebugPrintSink(previous);
}

// ---- skew ----

struct Timings
{
    std::vector<std::uint32_t> fades;
    std::vector<std::uint32_t> delays;
};

// The timings of ranks 0 to count - 1.
Timings timings(std::uint32_t type, std::uint32_t direction, std::uint32_t fade, std::uint32_t count,
                std::uint32_t steps = 0, std::uint32_t group = 1)
{
    Timings t;
    // The order is computed once with seed 0 and passed for every direction, although only a
    // shuffled skew needs it.
    const auto shuffled = Look::shuffledSteps(count, 0, steps, group);
    for (std::uint32_t r = 0; r < count; ++r) {
        const Look::Timing one = Look::skewTiming(type, direction, fade, r, count, shuffled, steps, group);
        t.fades.push_back(one.fade);
        t.delays.push_back(one.delay);
    }
    return t;
}

using U = std::vector<std::uint32_t>;

TEST(LookSkewTest, StepTimingByTypeAndDirection)
{
    // Delays multiply before they divide: snaps over four steps give 1000 * 3 / 3 = 1000 at the
    // end, where adding up 333 would stop at 999.
    const struct
    {
        const char* name;
        std::uint32_t type, direction, fade, count, steps, group;
        U fades, delays;
    } cases[] = {
        {"snaps", SkewTypeSnaps, SkewDirectionForwards, 1000, 4, 0, 1, {0, 0, 0, 0}, {0, 333, 666, 1000}},
        {"individually", SkewTypeIndividually, SkewDirectionForwards, 1000, 4, 0, 1, {250, 250, 250, 250},
         {0, 250, 500, 750}},
        {"staggered", SkewTypeStaggered, SkewDirectionForwards, 1000, 4, 0, 1, {1000, 750, 500, 250},
         {0, 250, 500, 750}},
        {"multispeed", SkewTypeMultispeed, SkewDirectionForwards, 1000, 4, 0, 1, {1000, 750, 500, 250},
         {0, 0, 0, 0}},
        {"wave", SkewTypeWave, SkewDirectionForwards, 1000, 4, 0, 1, {250, 250, 250, 250}, {0, 250, 500, 750}},
        {"spread", SkewTypeSpread, SkewDirectionForwards, 1000, 3, 0, 1, {500, 500, 500}, {0, 250, 500}},
        {"none", SkewTypeNone, SkewDirectionForwards, 1000, 2, 0, 1, {1000, 1000}, {0, 0}},
        {"backwards", SkewTypeIndividually, SkewDirectionBackwards, 1000, 4, 0, 1, {250, 250, 250, 250},
         {750, 500, 250, 0}},
        {"in over five", SkewTypeIndividually, SkewDirectionIn, 900, 5, 0, 1, {300, 300, 300, 300, 300},
         {0, 300, 600, 300, 0}},
        {"out over five", SkewTypeIndividually, SkewDirectionOut, 900, 5, 0, 1, {300, 300, 300, 300, 300},
         {600, 300, 0, 300, 600}},
        {"in over two", SkewTypeSnaps, SkewDirectionIn, 900, 2, 0, 1, {900, 900}, {0, 0}},
        {"out over one", SkewTypeSnaps, SkewDirectionOut, 900, 1, 0, 1, {900}, {0}},
        {"groups of two", SkewTypeIndividually, SkewDirectionForwards, 900, 6, 0, 2, {300, 300, 300, 300, 300, 300},
         {0, 0, 300, 300, 600, 600}},
        {"group size 0 as 1", SkewTypeIndividually, SkewDirectionForwards, 1000, 4, 0, 0, {250, 250, 250, 250},
         {0, 250, 500, 750}},
        {"three steps wrap", SkewTypeIndividually, SkewDirectionForwards, 900, 6, 3, 1,
         {300, 300, 300, 300, 300, 300}, {0, 300, 600, 0, 300, 600}},
        {"snaps of one step", SkewTypeSnaps, SkewDirectionForwards, 900, 1, 0, 1, {0}, {0}},
        // 34495090 hundredths over many steps still divides evenly.
        {"long fade", SkewTypeIndividually, SkewDirectionForwards, 34495090, 500, 0, 1, {}, {}},
    };
    // In the rows for staggered and multispeed the fades shrink alike. Staggered delays each start
    // so that all steps end together at 1000, while multispeed starts them together. Directions in
    // and out fold the ranks: five ranks become steps 0, 1, 2, 1, 0, so three steps of 300 share
    // the 900. When folding leaves a single step, even snaps take the whole fade, whereas one
    // forward step of snaps gets 0.
    for (const auto& c : cases) {
        const Timings t = timings(c.type, c.direction, c.fade, c.count, c.steps, c.group);
        // An empty list marks the long fade, of which only the last delay is checked.
        if (c.fades.empty()) {
            // 499 * 34495090 is about 17.2 thousand million and overflows 32 bits, hence the ull.
            // The result is 34426099.
            EXPECT_EQ(t.delays.back(), std::uint32_t(499ull * 34495090 / 500)) << c.name;
            continue;
        }
        EXPECT_EQ(t.fades, c.fades) << c.name;
        EXPECT_EQ(t.delays, c.delays) << c.name;
    }
}

TEST(LookSkewTest, ShuffledOrderKeepsTheLastStepLast)
{
    using S = std::vector<std::uint16_t>;
    // No steps give an empty order, with no draw and no last element to keep.
    EXPECT_EQ(Look::shuffledSteps(0, 5, 0, 1), S{});
    // The last step never moves, so with two steps the other has nowhere to go and the seed does
    // not matter.
    EXPECT_EQ(Look::shuffledSteps(2, 5, 0, 1), (S{0, 1}));
    // The draws of MT19937 seeded with 0, by hand: 2357136044 & 7 = 4,
    // 2546248239 & 3 = 3, 3071714933 & 3 = 1, 3626093760 & 1 = 0.
    EXPECT_EQ(Look::shuffledSteps(6, 0, 0, 1), (S{4, 0, 3, 2, 1, 5}));
    // Five steps: the second draw (3 over 0..2) is rejected and drawn again.
    EXPECT_EQ(Look::shuffledSteps(5, 0, 0, 1), (S{0, 2, 1, 3, 4}));
    // Steps from the count and group size, or given.
    EXPECT_EQ(Look::shuffledSteps(11, 0, 0, 2).size(), 6u);
    // A group size of 0 counts as 1. With groups of two, above, 11 ranks round up to 6 steps, and
    // a given number of steps overrides both.
    EXPECT_EQ(Look::shuffledSteps(11, 0, 0, 0).size(), 11u);
    EXPECT_EQ(Look::shuffledSteps(11, 0, 3, 1).size(), 3u);
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        // The draws pick from the places still open, front to back. For six steps 4 swaps places 0
        // and 4, 3 swaps 1 and 4, 1 swaps 2 and 3, and 0 leaves place 3 alone, which gives 4, 0,
        // 3, 2, 1 before the fixed 5.
        S order = Look::shuffledSteps(9, seed, 0, 1);
        // Read before the sort, which destroys the drawn order.
        EXPECT_EQ(order.back(), 8) << seed;
        // Once sorted, the order must hold each step exactly once.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (S{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

const Archive::ArrayInitialiser* fixtureArrays()
{
    // Static because the caller keeps only a pointer. The NO_ID row ends the list.
    static const Archive::ArrayInitialiser table[] = {
        {Fixture::_getArrayId(), Archive::StorageBinary, "fixture", 2000},
        {FixtureElement::_getArrayId(), Archive::StorageBinary, "fixture_element", 20000},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

// Gives each test an empty database with fixtures and their elements. applySkew takes no database
// argument, so the one made current in SetUp is what it reads.
class LookSkewDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), fixtureArrays());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // A fixture with that user number owning the elements, in that order.
    void addFixture(Archive::ObjectId id, std::uint32_t number, const std::vector<std::uint32_t>& elementIds)
    {
        Archive::EditContext edit;
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserId(UserObjectId(number, "F"));
        // The link is stored both ways: the fixture lists its elements, and each element below
        // names its fixture and its position there. The two must agree, as the position decides
        // the rank within a fixture.
        fixture->setElementIds(elementIds);
        Archive::ObjectId fixtureId = id;
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
        for (std::size_t i = 0; i < elementIds.size(); ++i) {
            auto e = std::make_shared<FixtureElement>();
            e->setFixture(id, static_cast<std::uint16_t>(i));
            // addObject is given the id in a variable of its own, here and for the fixture, while
            // the constant lists stay as they are.
            Archive::ObjectId elementId = elementIds[i];
            Archive::addObject(FixtureElement::_getArrayId(), elementId, Archive::PointerBase(e));
        }
        edit.commit();
    }

    static Timings applied(Look& look)
    {
        // The skew writes its result into the elements as packed codes, so the times read back are
        // exact only where a code exists. The values in these tests lie below 8192, where the step
        // is 1.
        look.applySkew();
        Timings t;
        for (const Lkel& e : look.elements) {
            t.fades.push_back(static_cast<std::uint32_t>(e.getFadeTime()));
            t.delays.push_back(static_cast<std::uint32_t>(e.getDelayTime()));
        }
        return t;
    }

    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(LookSkewDatabase, RanksByFixtureNumberThenPosition)
{
    // Fixture number 20 owns elements 10 and 11, number 10 owns 13 and 12 (in that order).
    addFixture(1, 20, {10, 11});
    // The list order 13, 12 counts, not the ids: 13 has position 0.
    addFixture(2, 10, {13, 12});
    Look look;
    look.setFadeTime(1000);
    look.skewType = SkewTypeSnaps;
    look.skewDirection = SkewDirectionForwards;
    for (std::uint16_t id : {10, 11, 12, 12, 13})
        look.addElement(element(id));
    // Another parameter of the same fixture element must not get a step of its own.
    look.elements[3].setParameterId(4);
    const Timings t = applied(look);
    // Ranks: 13 -> 0, 12 -> 1, 10 -> 2, 11 -> 3; both elements of 12 alike.
    EXPECT_EQ(t.fades, (U{0, 0, 0, 0, 0}));
    // Four different elements make four steps, so the delays are 0, 333, 666 and 1000, handed out
    // by rank and not by order in the look.
    EXPECT_EQ(t.delays, (U{666, 1000, 333, 333, 0}));

    // An element that no longer exists goes after all others; equal pairs share a rank.
    Look missing;
    missing.setFadeTime(900);
    missing.skewType = SkewTypeIndividually;
    missing.skewDirection = SkewDirectionForwards;
    for (std::uint16_t id : {5, 10, 12, 99, 0xFFFF})
        missing.addElement(element(id));
    const Timings m = applied(missing);
    // The step count comes from the five different ids, so a step is 900 / 5 = 180. The ids 5, 99
    // and 0xFFFF share rank 2 and thus the delay 360, although two ranks then stay empty.
    EXPECT_EQ(m.delays, (U{360, 180, 0, 360, 360}));

    // Skew none: the look's fade everywhere, no delay.
    Look none;
    none.setFadeTime(250);
    none.addElement(element(10));
    none.addElement(element(11));
    const Timings n = applied(none);
    // Both fixtures' data is still in the database, but without a skew the ranks have no effect.
    EXPECT_EQ(n.fades, (U{250, 250}));
    EXPECT_EQ(n.delays, (U{0, 0}));
}

TEST_F(LookSkewDatabase, ShuffledSkewSeedsWithTheRankOfElementZero)
{
    addFixture(1, 1, {10, 11, 12, 13, 14, 15});
    Look look;
    look.setFadeTime(600);
    look.skewType = SkewTypeIndividually;
    look.skewDirection = SkewDirectionShuffled;
    for (std::uint16_t id = 10; id <= 15; ++id)
        look.addElement(element(id));
    // No element 0: seed 0, order 4, 0, 3, 2, 1, 5.
    EXPECT_EQ(applied(look).delays, (U{400, 0, 300, 200, 100, 500}));
}

// ---- streams ----

Look sampleLook()
{
    Look look;
    Lkel value = element(3, 1);
    value.setValue(0x8000);
    value.setFadeTime(120);
    look.addElement(value);
    look.addElement(Lkel::makeSceneReference(9));
    look.fadeTime = 0x1234;
    look.skewType = SkewTypeWave;
    look.skewDirection = SkewDirectionOut;
    look.skewSteps = 5;
    look.skewGroupSize = 2;
    // Sets a bit in the first and one in the last byte of the run, so a wrong length or bit order
    // would change the stored bytes.
    Pellin::Bitvector bits(64);
    bits.set(1);
    bits.set(63);
    // Id 7 gets two runs under fade 100 and one under -1, added in an order other than the stored
    // one. Id 9 has an empty run, to cover a length of 0.
    look.addRelease(7, 100, 64, bits);
    look.addRelease(7, 100, 128, Pellin::Bitvector(8));
    look.addRelease(7, -1, 0, bits);
    look.addRelease(9, 0, 0, Pellin::Bitvector());
    LookSequence sequence;
    sequence.append(1, 2);
    sequence.append(1, 3);
    look.addSequence(sequence);
    LookFragment fragment;
    fragment.first = -5;
    fragment.second = 6;
    look.addFragment(fragment);
    DaliEl dali;
    dali.setChannel(DaliEl::Level, 200);
    dali.setFadeTime(3);
    look.setDaliElement(11, std::move(dali));
    return look;
}

// Archives of version 62 lack the byte of the text amplitude nibble.
Bytes& elementBytes(Bytes& b, const Lkel& e, quint16 version)
{
    QByteArray body = TestBytes::saveToBytes(e);
    if (version == 62)
        body.remove(21, 1);
    return b.tag(171).raw(body);
}

Bytes& runBytes(Bytes& b, std::int32_t first, const Pellin::Bitvector& bits)
{
    // A run is its first bit number, a tag, the count of bits and then the bits packed into bytes.
    // The lambda builds the tagged part in a Bytes of its own, so b receives it complete.
    return b.i32(first).raw([&] {
        Bytes r;
        r.tag(24).u32(static_cast<std::uint32_t>(bits.size()));
        // Rounded up to whole bytes: 64 bits take 8, 8 bits take 1 and none take no byte at all.
        std::vector<std::uint8_t> packed((bits.size() + 7) / 8);
        if (!packed.empty())
            bitvectorToBytes(bits, packed.data());
        for (std::uint8_t byte : packed)
            r.u8(byte);
        return r.data;
    }());
}

// The stored form of sampleLook() as data of the version.
QByteArray sampleBytes(quint16 version)
{
    const Look look = sampleLook();
    Bytes b;
    b.tag(6).u32(2);
    elementBytes(b, look.elements[0], version);
    elementBytes(b, look.elements[1], version);
    b.u16(0x1234).u16(SkewTypeWave).u16(SkewDirectionOut);
    if (version >= 184)
        b.u16(5).u16(2);
    // The limits don't rise evenly: 112 has releases, 120 to 124 have none, and 125 has them
    // again.
    const bool releases = version >= 112 && !(version >= 120 && version <= 124);
    // Versions 112 and 125 to 131 store a single fade per release, without a count in front. 113
    // to 119 already have the newer form with several fades.
    const bool older = version < 113 || (version >= 120 && version <= 131);
    Pellin::Bitvector bits(64);
    bits.set(1);
    bits.set(63);
    if (releases) {
        b.tag(8).u32(2);
        b.u32(7).tag(298);
        if (older) {
            b.i32(100).u32(1);
            runBytes(b, 64, bits);
        } else {
            // Fades are written in signed order, so -1 comes before 100 although it was added
            // later.
            b.u32(2).i32(-1).u32(1);
            runBytes(b, 0, bits);
            b.i32(100).u32(2);
            runBytes(b, 64, bits);
            runBytes(b, 128, Pellin::Bitvector(8));
        }
        b.u32(9).tag(298);
        if (!older)
            b.u32(1);
        b.i32(0).u32(1);
        runBytes(b, 0, Pellin::Bitvector());
    }
    // One sequence with one entry: key 1 with the values 2 and 3.
    b.tag(6).u32(1).tag(172).tag(8).u32(1).u32(1).tag(6).u32(2).u32(2).u32(3);
    // Timeline elements have older forms of their own: older data here carries none.
    if (version == Archive::CurrentArchiveVersion)
        b.tag(6).u32(1).tag(251).i32(-5).i32(6).tag(193).raw(TestBytes::saveToBytes(TimelineEl()));
    else if (version >= 62)
        b.tag(6).u32(0);
    if (version >= 502)
        b.tag(8).u32(1).u32(11).tag(275).raw(TestBytes::saveToBytes(look.daliElements.at(11)));
    return b.data;
}

TEST(LookStreamTest, SavesTheCurrentLayout)
{
    const QByteArray saved = TestBytes::saveToBytes(sampleLook());
    EXPECT_EQ(saved, sampleBytes(Archive::CurrentArchiveVersion));
    // Cutting the stream at any length must end in an error and not in a half-filled look.
    TestBytes::expectEveryTruncationFails<Look>(saved, Archive::CurrentArchiveVersion);

    Look loaded;
    TestBytes::loadFrom(loaded, saved, Archive::CurrentArchiveVersion);
    // Saving the loaded look again compares everything that is stored, including parts not checked
    // one by one below.
    EXPECT_EQ(TestBytes::saveToBytes(loaded), saved);
    EXPECT_EQ(loaded.elements, sampleLook().elements);
    EXPECT_EQ(loaded.releases, sampleLook().releases);
    EXPECT_EQ(loaded.daliElements, sampleLook().daliElements);
    ASSERT_EQ(loaded.fragments.size(), 1u);
    EXPECT_EQ(loaded.fragments[0].first, -5);
    EXPECT_EQ(loaded.fragments[0].second, 6);
    Look fromText;
    TestBytes::textRoundTrip(sampleLook(), fromText);
    EXPECT_EQ(TestBytes::saveToBytes(fromText), saved);
}

TEST(LookStreamTest, ReadsOlderLayouts)
{
    // The versions stand in pairs around each change of the layout, so a limit that is off by one
    // fails here.
    for (quint16 version : {61, 62, 111, 112, 113, 120, 124, 125, 131, 132, 183, 184, 501, 502}) {
        Look loaded;
        loaded.daliElements[1] = DaliEl(); // containers are emptied before reading
        loaded.skewSteps = 77;
        TestBytes::loadFrom(loaded, sampleBytes(version), version);
        const Look sample = sampleLook();
        EXPECT_EQ(loaded.elements.size(), 2u) << version;
        // A number that the version does not store keeps what the object held before, here 77,
        // while the containers are emptied even if the stream has none.
        EXPECT_EQ(loaded.skewSteps, version >= 184 ? 5 : 77) << version;
        EXPECT_TRUE(loaded.fragments.empty()) << version;
        EXPECT_EQ(loaded.daliElements.size(), version >= 502 ? 1u : 0u) << version;
        EXPECT_EQ(loaded.sequences, sample.sequences) << version;
        const bool releases = version >= 112 && !(version >= 120 && version <= 124);
        const bool older = version < 113 || (version >= 120 && version <= 131);
        if (!releases) {
            EXPECT_TRUE(loaded.releases.empty()) << version;
        } else if (older) {
            // The older form holds one fade and one run per id, so of the three runs of id 7 only
            // the one at 64 under fade 100 is there.
            ASSERT_EQ(loaded.releases.size(), 2u) << version;
            EXPECT_EQ(loaded.releases.at(7).runsByFade.size(), 1u);
            EXPECT_EQ(loaded.releases.at(7).runsByFade.at(100).at(0).first, 64);
        } else {
            EXPECT_EQ(loaded.releases, sample.releases) << version;
        }
    }
}

TEST(LookStreamTest, ImpossibleCountsAreLoadErrors)
{
    Bytes b;
    // The count promises 268 million elements but no byte follows, so the load has to throw.
    b.tag(6).u32(0x10000000);
    Look look;
    EXPECT_ANY_THROW(TestBytes::loadFrom(look, b.data, Archive::CurrentArchiveVersion));
    Bytes sequence;
    sequence.tag(8).u32(0xFFFFFFFF);
    LookSequence s;
    EXPECT_ANY_THROW(TestBytes::loadFrom(s, sequence.data, Archive::CurrentArchiveVersion));
}

TEST(LookSequenceTest, StreamForm)
{
    LookSequence sequence;
    sequence.append(5, 1);
    sequence.append(2, 8);
    sequence.append(2, 9);
    Bytes expected;
    // Keys are stored in ascending order, 2 before 5, whatever order they were added in, while the
    // values of one key keep theirs.
    expected.tag(8).u32(2).u32(2).tag(6).u32(2).u32(8).u32(9).u32(5).tag(6).u32(1).u32(1);
    EXPECT_EQ(TestBytes::saveToBytes(sequence), expected.data);
    LookSequence fromText;
    TestBytes::textRoundTrip(sequence, fromText);
    EXPECT_EQ(fromText, sequence);

    // A repeated key keeps the later vector.
    Bytes repeated;
    repeated.tag(8).u32(2).u32(4).tag(6).u32(1).u32(1).u32(4).tag(6).u32(2).u32(6).u32(7);
    LookSequence loaded;
    // This entry must disappear, since loading replaces the content. One key is left: the 3 is
    // gone and both 4s fall together.
    loaded.append(3, 3);
    TestBytes::loadFrom(loaded, repeated.data, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getEntries().size(), 1u);
    EXPECT_EQ(*loaded.find(4), (LookSequence::Values{6, 7}));
}

// ---- frame arrays ----

TEST(FrameArrayTest, NamesAndSources)
{
    // A new array gets a random name at once, but its frames have none until renewFrameUuid is
    // called for them.
    const FrameArray fresh;
    EXPECT_FALSE(fresh.getUuid().isNull());
    EXPECT_TRUE(fresh.getFrameUuid(0).isNull());
    EXPECT_EQ(fresh.getSourceArray(), 0xFFFFFFFFu);
    EXPECT_EQ(fresh.getSourceId(), 0xFFFFFFFFu);
    EXPECT_NE(FrameArray().getUuid(), fresh.getUuid());

    // The 64-bit source holds the id in its upper half and the array number in its lower half.
    FrameArray array((std::uint64_t(42) << 32) | FrameArray::DmxRecordingArray);
    EXPECT_EQ(array.getSourceArray(), 55u);
    EXPECT_EQ(array.getSourceId(), 42u);
    // 39 is the last frame: the 41 stored names are the array's own and those of frames 0 to 39.
    array.renewFrameUuid(39);
    EXPECT_FALSE(array.getFrameUuid(39).isNull());
    const auto copy = array.clone();
    const auto& cloned = static_cast<const FrameArray&>(*copy);
    // A copy keeps the names and the source but not the object id, which belongs to the stored
    // original.
    EXPECT_EQ(cloned.getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned.getUuid(), array.getUuid());
    EXPECT_EQ(cloned.getFrameUuid(39), array.getFrameUuid(39));
    EXPECT_EQ(cloned.getSourceId(), 42u);
    array.clearFrameUuid(39);
    EXPECT_TRUE(array.getFrameUuid(39).isNull());
}

// toRfc4122 gives 16 bytes in network order on any machine. The function takes and returns a
// reference, so calls can be nested around a temporary as long as the data is copied within the
// same expression.
Bytes& uuid(Bytes& b, const QUuid& u) { return b.raw(u.toRfc4122()); }

TEST(FrameArrayTest, StreamFormAndOlderLayouts)
{
    FrameArray array(std::uint64_t(7) << 32 | 8);
    array.renewFrameUuid(0);
    Bytes expected;
    // The own name comes first and frame 0 second. The 39 frames without a name are written as
    // null ids, so the list has a fixed length of 656 bytes, followed by the source array and then
    // the source id.
    expected.tag(34).u32(41);
    uuid(expected, array.getUuid());
    uuid(expected, array.getFrameUuid(0));
    for (int i = 2; i < 41; ++i)
        uuid(expected, QUuid());
    expected.u32(8).u32(7);
    const QByteArray saved = TestBytes::saveToBytes(array);
    ASSERT_EQ(saved, expected.data);
    FrameArray loaded;
    TestBytes::loadFrom(loaded, saved, Archive::CurrentArchiveVersion);
    EXPECT_EQ(TestBytes::saveToBytes(loaded), saved);
    FrameArray fromText;
    TestBytes::textRoundTrip(array, fromText);
    EXPECT_EQ(TestBytes::saveToBytes(fromText), saved);
    TestBytes::expectEveryTruncationFails<FrameArray>(saved, Archive::CurrentArchiveVersion);

    const QUuid name = QUuid::createUuid();
    const QUuid frames = QUuid::createUuid();
    Bytes oldMap;
    // The old map has two pairs, 1 to 2 and 3 to 4. Nothing in it can serve as a name, so arrays
    // loaded from it get a new one.
    oldMap.tag(8).u32(2).u32(1).u32(2).u32(3).u32(4);
    // Version 122 again stores the map although 115 already has a name, so the rows are not in
    // order of version. Before 524 no source array is stored where a name is, and 8 is filled in.
    const struct
    {
        quint16 version;
        QByteArray bytes;
        bool keepsName;
        std::uint32_t sourceArray, sourceId;
    } cases[] = {
        {32, oldMap.data, false, 0xFFFFFFFF, 0xFFFFFFFF},
        {100, Bytes().u32(5).raw(oldMap.data).data, false, 0xFFFFFFFF, 0xFFFFFFFF},
        {122, Bytes().u32(5).raw(oldMap.data).data, false, 0xFFFFFFFF, 0xFFFFFFFF},
        {115, uuid(Bytes().u32(5), name).u32(9).data, true, 8, 9},
        {149, uuid(Bytes().u32(5), name).u32(9).data, true, 8, 9},
        {150, uuid(uuid(Bytes().tag(34).u32(2), name), frames).u32(9).data, true, 8, 9},
        {524, uuid(uuid(Bytes().tag(34).u32(2), name), frames).u32(55).u32(9).data, true, 55, 9},
    };
    for (const auto& c : cases) {
        FrameArray old;
        TestBytes::loadFrom(old, c.bytes, c.version);
        EXPECT_EQ(old.getUuid() == name, c.keepsName) << c.version;
        // Without a stored name the array must still have one, as other data may refer to it by
        // name.
        EXPECT_FALSE(old.getUuid().isNull()) << c.version;
        // The single frame name is in the list from version 150 on and stays null before that.
        EXPECT_EQ(old.getFrameUuid(0), c.version >= 150 ? frames : QUuid()) << c.version;
        EXPECT_EQ(old.getSourceArray(), c.sourceArray) << c.version;
        EXPECT_EQ(old.getSourceId(), c.sourceId) << c.version;
    }
}

TEST(FrameArrayTest, MoreThanFortyOneNamesIsALoadError)
{
    Bytes b;
    // One name more than the array has room for. All 42 are present, so the error can't come from
    // a short stream.
    b.tag(34).u32(42);
    for (int i = 0; i < 42; ++i)
        uuid(b, QUuid::createUuid());
    b.u32(8).u32(1);
    FrameArray array;
    // Caught by hand because the fields of the exception are checked, not only its type.
    try {
        TestBytes::loadFrom(array, b.data, Archive::CurrentArchiveVersion, 12);
        // FAIL records the failure and returns from the test. It does not throw, so the handler
        // below never sees it.
        FAIL() << "loaded 42 names";
    } catch (const Archive::archive_exception& e) {
        EXPECT_EQ(e.code(), Archive::ArrayLoadError);
        // The object id 12 is the one passed to loadFrom above, so the error names the object that
        // was being read.
        EXPECT_EQ(e.objectId(), 12u);
        EXPECT_EQ(e.arrayId(), 9u);
    }
}

} // namespace LookTestFile
