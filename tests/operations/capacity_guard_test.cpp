/*
 * Checks the guards that decide whether a project array has room for a number of new objects, and
 * the messages they show on refusal. Some cases first fill an array to a known number of free
 * places; others take the free count as it stands and ask on both sides of it. A guard call runs
 * inside shownBy, which hands back the messages it caused, so silence on a grant is checked as
 * well as the wording on a refusal. The last case passes counts straight to the message function
 * and needs no filled array.
 */
#include "operations/capacity_guard.h"
#include "operations_project.h"

#include "model/core/layout.h"
#include "model/core/background_element.h"
#include "model/programming/fixture.h"
#include "text_utils/text_utils.h"

namespace CapacityGuardTestFile {

using OperationsTest::Message;
using Icon = TarnelOperations::OperationMessages::Icon;
using namespace TarnelOperations;

// leaveFree works on the fixture's project, so a test calls it before the guard it examines; the
// guards then meet an array with exactly that many places left.
class CapacityGuard : public OperationsTest::ProjectTest
{
protected:
    // Fills the array of T until `free` places are left.
    template <class T>
    void leaveFree(std::uint64_t free)
    {
        // The subtraction is unsigned: `free` must not exceed the places now left, or it wraps
        // round to a huge number of objects to add. With 10 places left and `free` 2, 8 objects
        // are added.
        const std::uint64_t missing = freeCapacity(T::_getArrayId()) - free;
        edit([&] {
            for (std::uint64_t i = 0; i < missing; ++i)
                add(std::make_shared<T>());
        });
        // A failed ASSERT returns from this helper only; the calling test goes on with the wrong
        // number of free places.
        ASSERT_EQ(freeCapacity(T::_getArrayId()), free);
    }
};

// The limit is inclusive: with 2 places left a request for 2 passes and one for 3 is refused.
TEST_F(CapacityGuard, ExactlyTheFreeCountIsGrantedSilentlyOneMoreIsRefusedWithTheCounts)
{
    leaveFree<Fixture>(2);
    bool granted = false;
    EXPECT_TRUE(shownBy([&] { granted = checkFixtureCapacity(messages, 2); }).empty());
    EXPECT_TRUE(granted);

    const std::vector<Message> told = shownBy([&] { granted = checkFixtureCapacity(messages, 3); });
    EXPECT_FALSE(granted);
    // ASSERT, not EXPECT, since the lines below index the first message and must not run on an
    // empty list.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "There is insufficient capacity to create the fixture(s).");
    EXPECT_EQ(told[0].detail, "You can only create 2 more fixture(s) in this project.");
    // A capacity message has no title or icon of its own.
    EXPECT_TRUE(told[0].title.isEmpty());
    EXPECT_EQ(told[0].icon, Icon::None);
    // Nothing was created by the refusal.
    EXPECT_EQ(freeCapacity(2), 2u);
}

TEST_F(CapacityGuard, AFullArraySaysNoMoreForGenericKindsAndGrantsARequestForNothing)
{
    // With nothing free, a request for 0 still fits (0 <= 0) and stays silent, while a request for
    // 1 gets the "cannot create any more" sentence in place of a count.
    leaveFree<Layout>(0);
    bool granted = false;
    EXPECT_TRUE(shownBy([&] { granted = checkLayoutCapacity(messages, 0); }).empty());
    EXPECT_TRUE(granted);
    const std::vector<Message> told = shownBy([&] { granted = checkLayoutCapacity(messages, 1); });
    EXPECT_FALSE(granted);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "There is insufficient capacity to create the layout(s).");
    EXPECT_EQ(told[0].detail, "You cannot create any more layout(s) in this project.");
    EXPECT_TRUE(hasCapacity(23, 0));
    EXPECT_FALSE(hasCapacity(23, 1));
}

TEST_F(CapacityGuard, OwnTextGuardsPutZeroIntoTheirSentence)
{
    leaveFree<BackgroundElement>(0);
    // Starts as true, so that the false expected below can only come from the guard.
    bool granted = true;
    const std::vector<Message> told = shownBy([&] { granted = checkBackgroundElementCapacity(messages, 1); });
    EXPECT_FALSE(granted);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "There is insufficient capacity to create these background elements.");
    EXPECT_EQ(told[0].detail, "You can only create 0 more background elements in this project.");
}

TEST_F(CapacityGuard, OwnTextAndPluralGuardsShowTheirTexts)
{
    struct Case
    {
        const char* what;
        std::function<bool(std::uint64_t)> guard;
        // Must be the array the guard itself counts in, because its free count sets both the
        // request that just fits and the number expected in the text.
        std::uint32_t array;
        QString text;
        QString informative; // %1: the free count
    };
    // Both group rows count in array 5; the flag passed to the guard changes only the first text,
    // which gains a second line about default groups.
    const std::vector<Case> cases = {
        {"samplers", [this](std::uint64_t n) { return checkFixtureSamplerCapacity(messages, n); }, 49,
         "There is insufficient capacity to create these fixture samplers.",
         "You can only create %1 more fixture samplers in this project."},
        {"matrices", [this](std::uint64_t n) { return checkPixelMatrixCapacity(messages, n); }, 8,
         "There is insufficient capacity to create these pixel matrices.",
         "You can only create %1 more pixel matrices in this project."},
        {"frame arrays", [this](std::uint64_t n) { return checkFrameArrayCapacity(messages, n); }, 9,
         "There is insufficient capacity to create these frame arrays.",
         "You can only create %1 more frame array(s) in this project."},
        {"groups", [this](std::uint64_t n) { return checkGroupCapacity(messages, n, false); }, 5,
         "There is insufficient capacity to create these groups.",
         "You can only create %1 more group(s) in this project."},
        {"default groups", [this](std::uint64_t n) { return checkGroupCapacity(messages, n, true); }, 5,
         "There is insufficient capacity to create these groups.\n"
         "Adding these fixtures requires new default groups to be created.",
         "You can only create %1 more group(s) in this project."},
    };
    for (const Case& c : cases) {
        // Nothing is filled here, so the limit is whatever the project has left: with 10 free, 10
        // is granted silently and 11 is refused with "10 more". Being granted takes no places, so
        // the same count still holds for the second call.
        const std::uint64_t free = freeCapacity(c.array);
        bool granted = false;
        EXPECT_TRUE(shownBy([&] { granted = c.guard(free); }).empty()) << c.what;
        EXPECT_TRUE(granted) << c.what;
        const std::vector<Message> told = shownBy([&] { granted = c.guard(free + 1); });
        EXPECT_FALSE(granted) << c.what;
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].text, c.text) << c.what;
        EXPECT_EQ(told[0].detail, c.informative.arg(free)) << c.what;
    }
}

TEST_F(CapacityGuard, EveryKindShowsItsOwnPhraseAndNoun)
{
    struct Case
    {
        std::uint32_t kind;
        const char* phrase;
        const char* noun;
    };
    // Phrase and noun are listed separately because neither is derived from the other, and both
    // are compared character by character. Kind 8 reads as functions here, although the pixel
    // matrix guard above counts in array 8 with a sentence of its own.
    const std::vector<Case> cases = {
        {2, "the fixture(s)", "fixture(s)"},
        {3, "the fixture element(s)", "fixture element(s)"},
        {4, "the fixture instance(s)", "fixture instance(s)"},
        {6, "the scene(s)", "scene(s)"},
        {8, "the function(s)", "function(s)"},
        {10, "the custom preset(s)", "custom preset(s)"},
        {11, "the font(s)", "font(s)"},
        {12, "the interface(s)", "interface(s)"},
        {13, "the scene(s)", "scene(s)"},
        {14, "the timeline(s)", "timeline(s)"},
        {16, "the trigger(s)", "trigger(s)"},
        {20, "the remote devices(s)", "remote device(s)"},
        {21, "the power supplies.", "power supply(s)"},
        {22, "the interface(s)", "interface(s)"},
        {23, "the layout(s)", "layout(s)"},
        {24, "the page(s)", "page(s)"},
        {26, "the control(s)", "control(s)"},
        {27, "the theme(s)", "theme(s)"},
        {28, "the folder(s)", "folder(s)"},
        {30, "the universes(s)", "universe(s)"},
        {34, "the fixture personalities.", "fixture personality(s)"},
        {36, "the composition(s)", "composition(s)"},
        {40, "the IO module(s)", "IO module(s)"},
        {41, "the instance(s)", "instance(s)"},
        {45, "the space(s)", "space(s)"},
        {46, "the tag set(s)", "tag set(s)"},
        {47, "the tag(s)", "tag(s)"},
        {48, "the scene(s)", "scene(s)"},
        {57, "the eDMX pass-through bus(es)", "eDMX pass-through bus(es)"},
        {58, "the third party device(s)", "third party device(s)"},
    };
    for (const Case& c : cases) {
        // The 4 is the count that appears in the detail; the 7 shows up in neither text.
        const std::vector<Message> told = shownBy([&] { showCapacityMessage(messages, c.kind, 4, 7); });
        ASSERT_EQ(told.size(), 1u) << c.kind;
        EXPECT_EQ(told[0].text, QString("There is insufficient capacity to create %1.").arg(c.phrase)) << c.kind;
        EXPECT_EQ(told[0].detail, QString("You can only create 4 more %1 in this project.").arg(c.noun)) << c.kind;
    }
    // Scenes of every kind share one text.
    EXPECT_EQ(TextUtils::capacityShortageText(13, 2), TextUtils::capacityShortageText(6, 2));
    EXPECT_EQ(TextUtils::capacityShortageText(48, 2), TextUtils::capacityShortageText(6, 2));
    EXPECT_EQ(TextUtils::capacityRemainingText(48, 0), TextUtils::capacityRemainingText(6, 0));
    EXPECT_EQ(TextUtils::capacityRemainingText(22, 1), TextUtils::capacityRemainingText(12, 1));
    // A kind without a phrase yields an empty text, not a sentence with a gap in it.
    EXPECT_TRUE(TextUtils::capacityShortageText(1, 1).isEmpty());
}

} // namespace CapacityGuardTestFile
