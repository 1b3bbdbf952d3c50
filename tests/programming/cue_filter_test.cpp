/*
 * Checks how a cue is cut down to what one controller needs. The first two tests give
 * filterLookForElements() a set of element ids and look at the elements and release runs that
 * reach an empty destination. The last one goes through filterCueForController(), where the
 * controller type decides whether elements, timing and fragments are written to a destination that
 * already has content.
 */
#include "programming/cue_filter.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "model/programming/look.h"
#include "programming_test_support.h"

#include <gtest/gtest.h>

using namespace ProgrammingTest;

namespace CueFilterTestFile {

Pellin::Bitvector bits(std::size_t size, std::initializer_list<std::size_t> ids)
{
    Pellin::Bitvector set(size);
    for (std::size_t id : ids)
        set.set(id);
    return set;
}

// The value equals the id, so a row in a filtered look shows which source element it came from.
Lkel element(std::uint16_t id, std::uint8_t type = LKEL_VALUE)
{
    Lkel e;
    e.setElementId(id);
    e.setLayer(4095);
    e.setType(type);
    e.setValue(id);
    return e;
}

Look sourceLook()
{
    Look look;
    look.addElement(element(0, LKEL_PIXEL_MEDIA));
    look.addElement(element(64));
    look.addElement(element(65));
    look.addElement(element(300));
    look.addElement(element(0xFFFF, LKEL_REFERENCE));
    look.setFadeTime(120);
    look.skewType = 3;
    // Bits count from the first element, 64, so 0, 1 and 236 stand for elements 64, 65 and 300.
    look.addRelease(7, 40, 64, bits(256, {0, 1, 236}));
    LookFragment fragment;
    fragment.first = 5;
    look.addFragment(fragment);
    look.sequences.emplace_back();
    return look;
}


TEST(CueFilter, ReleaseRunsKeepOnlyTheControllersElements)
{
    struct Case
    {
        const char* name;
        std::initializer_list<std::size_t> outputs;
        std::vector<std::pair<std::int32_t, Pellin::Bitvector>> runs;
    };
    const Case cases[] = {
        {"64 and 300 are far apart", {64, 300}, {{64, bits(1, {0})}, {300, bits(1, {0})}}},
        {"64, 65 and 300", {64, 65, 300}, {{64, bits(2, {0, 1})}, {300, bits(1, {0})}}},
        {"nothing of it", {66}, {}},
    };
    for (const Case& c : cases) {
        Look destination;
        filterLookForElements(bits(400, c.outputs), sourceLook(), destination);
        std::vector<std::pair<std::int32_t, Pellin::Bitvector>> runs;
        // When no released element is left, the destination may have no entry for 7, and at()
        // would throw; the expected list of runs is then empty.
        if (destination.releases.count(7))
            for (const Look::MaskRun& run : destination.releases.at(7).runsByFade.at(40))
                runs.emplace_back(run.first, run.bits);
        EXPECT_EQ(runs, c.runs) << c.name;
    }

    // Elements 65 and 100 are near enough to share a run, unlike 65 and 300 above. The run is
    // trimmed to its last set bit: 100 - 64 + 1 = 37 bits, with the gap left clear.
    Look source;
    source.addRelease(2, 0, 64, bits(64, {0, 1, 36}));
    Look destination;
    filterLookForElements(bits(200, {64, 65, 100}), source, destination);
    const std::vector<Look::MaskRun>& runs = destination.releases.at(2).runsByFade.at(0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 64);
    EXPECT_EQ(runs[0].bits, bits(37, {0, 1, 36}));
}

TEST(CueFilter, ElementsOfTheControllerAndElementsOfNoSingleFixtureReachAFullController)
{
    Look destination;
    // Only 65 is in the set, so 64 and 300 drop out. The pixel media element 0 and the reference
    // 0xFFFF pass although their ids are not in the set.
    filterLookForElements(bits(400, {65}), sourceLook(), destination);
    EXPECT_EQ(rows(destination), (std::vector<Row>{{0, 4095, 0, LKEL_PIXEL_MEDIA, 0},
                                                   {65, 4095, 0, LKEL_VALUE, 65},
                                                   {0xFFFF, 4095, 0, LKEL_REFERENCE, 0xFFFF}}));
    EXPECT_EQ(destination.getFadeTime(), 120);
    EXPECT_EQ(destination.skewType, 3);
    EXPECT_EQ(destination.fragments.size(), 1u);
    EXPECT_EQ(destination.sequences.size(), 1u);
}

TEST(CueFilter, ControllerTypesDecideWhatTheFilteredCueReceives)
{
    PatchCache patch;
    const Look source = sourceLook();
    // The destination starts with content the source lacks, so a filter that leaves it alone can
    // be told from one that clears or overwrites it.
    Look previous;
    previous.addElement(element(9));
    previous.addRelease(1, 0, 0, bits(64, {9}));
    // These types take the fade time and fragments from the source but keep the destination's own
    // elements and releases.
    for (std::uint32_t type : {4u, 5u}) {
        Look destination = previous;
        filterCueForController(patch, 0, type, source, destination);
        EXPECT_EQ(destination.elements, previous.elements) << type;
        EXPECT_EQ(destination.releases, previous.releases) << type;
        EXPECT_EQ(destination.fadeTime, source.fadeTime) << type;
        EXPECT_EQ(destination.fragments.size(), 1u) << type;
    }
    // For these types the elements and fade time stay as they were and no fragment arrives.
    for (std::uint32_t type : {0u, 6u, 8u, 9u, 11u}) {
        Look destination = previous;
        filterCueForController(patch, 0, type, source, destination);
        EXPECT_EQ(destination.elements, previous.elements) << type;
        EXPECT_EQ(destination.fadeTime, previous.fadeTime) << type;
        EXPECT_TRUE(destination.fragments.empty()) << type;
    }
    // With the two lists above, these full controllers complete the types 0 to 11.
    for (std::uint32_t type : {1u, 2u, 3u, 7u, 10u})
        EXPECT_TRUE(isFullController(type)) << type;
}

} // namespace CueFilterTestFile
