// The patch commands and the patch capacity check on the project's undo stack
// of the real engine, with the real patch cache and usage records: the
// capacity counts each element once, a pixel-less output kind not at all,
// leaves out what a change replaces and refuses one channel above the limit
// with the capacity in its message; patching, unpatching and moving patch
// delete the fixtures they leave with neither patch nor a place (a moved
// fixture with its instances) and bring them back under their ids on undo;
// no command leaves a fixture unplaced and unpatched, an instance of a
// deleted fixture or patch naming a deleted element.

#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "application/patch_project.h"
#include "commands/create_fixture_command.h"
#include "commands/move_patch_to_fixture_command.h"
#include "commands/operations/patch_command_operations.h"
#include "commands/patch_fixtures_command.h"
#include "commands/unpatch_fixtures_command.h"
#include "model/output/universe.h"
#include "operations/universe_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace PatchCommandsTestFile {

class PatchCommands : public AppTest::PatchProject
{
protected:
    std::uint32_t created(const FixtureModelKey& key, std::uint32_t universe, std::uint32_t start)
    {
        CreateAndPatchFixturesCommand* command = createAndPatch(key, 1, universe, start);
        EXPECT_NE(command, nullptr);
        return command ? std::uint32_t(command->createdFixtures().find_first()) : NoId;
    }
    std::uint32_t placed(const FixtureModelKey& key)
    {
        auto* command = new CreateFixtureCommand(key, room, {QPoint(50, 50)}, *services, messages);
        EXPECT_TRUE(push(command));
        TimelineBuilder::waitUntilIdle(nullptr);
        return std::uint32_t(command->createdFixtures().find_first());
    }
    // The fixture's entries of the patch point from `start` (counted from 1).
    static PatchRecordContainer entriesFor(std::uint32_t fixture, std::uint64_t patchPoint, std::uint32_t universe,
                                           std::uint32_t start)
    {
        PatchRecordContainer entries;
        PatchHelpers::addFixtureChannels(entries, std::int32_t(fixture), patchPoint, std::int32_t(universe),
                                         std::uint16_t(start - 1));
        return entries;
    }
    PatchRecordContainer cachedOf(std::uint32_t fixture) const
    {
        return PatchRecordContainer::copyOfFixture(cache().entries(), std::int32_t(fixture));
    }
    PatchFixturesCommand* patch(const PatchRecordContainer& entries, const PatchRecordContainer& replaced = {})
    {
        auto* command = new PatchFixturesCommand(entries, replaced, *services, cache(), messages,
                                                 [this](const PatchRecordContainer&) { ++patchedCallbacks; });
        if (!push(command))
            return nullptr;
        TimelineBuilder::waitUntilIdle(nullptr);
        return command;
    }
    // The controller's total after the adder, when the check accepts.
    std::optional<std::uint32_t> check(std::uint32_t controller, const PatchRecordContainer& replaced,
                                       const std::function<void(PatchUsageCalculator&)>& add)
    {
        std::uint32_t total = 0;
        const bool fits = VeskoOperations::checkPatchCapacity(
            messages, controller, replaced,
            [&](PatchUsageCalculator& calculator) {
                add(calculator);
                total = calculator.channelCount();
            },
            cache());
        return fits ? std::optional<std::uint32_t>(total) : std::nullopt;
    }

    int patchedCallbacks = 0;
};

// Controller 0 holds four bars (48 channels) and a bar on its DVI universe;
// its capacity is 64.
TEST_F(PatchCommands, TheCapacityCheckCountsEachElementOnceAndRefusesAboveTheLimit)
{
    std::vector<std::uint32_t> bars;
    for (std::uint32_t i = 0; i < 4; ++i)
        bars.push_back(created(barKey(), dmx, 1 + 12 * i));
    created(barKey(), dvi, 1);
    const PatchRecordContainer first = cachedOf(bars[0]);
    PatchRecordContainer copied; // the first bar's patch once more, on the sACN universe
    for (PatchRecordContainer::Entry entry : first) {
        entry.universeId = std::int32_t(sacn);
        copied.append(entry);
    }
    PatchRecordContainer moved; // the first bar 100 channels further on
    for (PatchRecordContainer::Entry entry : first) {
        entry.address = std::uint16_t(entry.address + 100);
        moved.append(entry);
    }
    const auto channels = [](std::uint32_t n) {
        return [n](PatchUsageCalculator& calculator) { calculator.addChannels(1999, n); };
    };
    const auto records = [](const PatchRecordContainer& entries) {
        return [&entries](PatchUsageCalculator& calculator) { calculator.addPatchRecords(entries); };
    };
    struct Case
    {
        const char* what;
        std::uint32_t controller;
        PatchRecordContainer replaced;
        std::function<void(PatchUsageCalculator&)> add;
        std::optional<std::uint32_t> total;
    };
    const std::vector<Case> cases = {
        {"the present patch", 0, {}, channels(0), 48},
        {"exactly the capacity", 0, {}, channels(16), 64},
        {"one channel more", 0, {}, channels(17), std::nullopt},
        {"a copied patch adds nothing", 0, {}, records(copied), 48},
        {"replaced entries no longer count", 0, first, records(moved), 48},
        {"the replaced bar's room is free", 0, first, channels(28), 64},
        {"no limit on controller 1", 1, {}, channels(100000), 100000},
        {"no such controller", 7, {}, channels(100000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        const std::optional<std::uint32_t> total = check(c.controller, c.replaced, c.add);
        if (c.controller != 0) { // no limit: nothing is counted
            EXPECT_TRUE(total.has_value());
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        EXPECT_EQ(total, c.total);
        if (c.total) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to add this patch."));
            EXPECT_EQ(messages.shown[0].detail,
                      QStringLiteral("Adding this patch will exceed the maximum of 64 patched channels."));
        }
    }
}

// Painting a fixture over an unplaced fixture's patch deletes the unplaced
// fixture in the same step; a placed fixture only loses its patch; undo
// brings back ids and patch; a refused patch leaves everything as it was.
TEST_F(PatchCommands, PatchingOverAFixtureDeletesItOnlyWhenItIsUnplaced)
{
    const std::uint32_t loose = created(barKey(), dmx, 1);
    const std::uint32_t painter = created(spotKey(), artNet, 1);
    const std::vector<std::string> loosePatch = patchOf(loose);
    PatchFixturesCommand* command = patch(entriesFor(painter, 0, dmx, 1), cachedOf(loose));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Patch Fixtures"));
    EXPECT_FALSE(Archive::findObject<Fixture>(loose));
    const std::string u = std::to_string(dmx) + ":";
    const std::string a = std::to_string(artNet) + ":";
    EXPECT_EQ(patchOf(painter), (std::vector<std::string>{u + "1+6", u + "7+4", a + "1+6", a + "7+4", a + "11+4"}));
    EXPECT_EQ(patchedCallbacks, 1);
    EXPECT_TRUE(orphans().empty());
    undo();
    ASSERT_TRUE(Archive::findObject<Fixture>(loose));
    EXPECT_EQ(patchOf(loose), loosePatch);
    EXPECT_EQ(patchOf(painter), (std::vector<std::string>{a + "1+6", a + "7+4", a + "11+4"}));
    redo();
    EXPECT_FALSE(Archive::findObject<Fixture>(loose));
    EXPECT_EQ(patchedCallbacks, 1);
    undo();

    const std::uint32_t onPlan = placed(barKey());
    ASSERT_NE(patch(entriesFor(onPlan, 0, sacn, 1)), nullptr);
    ASSERT_NE(patch(entriesFor(painter, 0, sacn, 1), cachedOf(onPlan)), nullptr);
    EXPECT_TRUE(Archive::findObject<Fixture>(onPlan));
    EXPECT_TRUE(patchOf(onPlan).empty());
    EXPECT_TRUE(orphans().empty());

    // Above controller 0's capacity (22 of 64 in use, 48 more asked): refused, nothing changes.
    const int steps = stack().count();
    PatchRecordContainer big;
    for (std::uint32_t i = 0; i < 4; ++i) {
        for (const PatchRecordContainer::Entry& entry : entriesFor(created(barKey(), artNet, 100 + 12 * i), 0, dmx,
                                                                  200 + 12 * i))
            big.append(entry);
    }
    messages.shown.clear();
    const std::vector<std::string> before = patchOf(painter);
    EXPECT_EQ(patch(big), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].detail,
              QStringLiteral("Adding this patch will exceed the maximum of 64 patched channels."));
    EXPECT_EQ(stack().count(), steps + 4);
    EXPECT_EQ(patchOf(painter), before);

    // No entries, an entry past the universe: refused silently.
    messages.shown.clear();
    EXPECT_EQ(patch({}), nullptr);
    EXPECT_EQ(patch(entriesFor(painter, 0, artNet, 510)), nullptr);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(stack().count(), steps + 4);
    // An absent universe: refused in words.
    EXPECT_EQ(patch(entriesFor(painter, 0, 4000, 1)), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("The output the fixtures were to be patched to has been deleted: nothing was patched."));
    EXPECT_EQ(stack().count(), steps + 4);
    EXPECT_EQ(patchOf(painter), before);
}

// A universe deleted after the patch was made ready (by an undo of the step
// that added it, while the patch page still offered it): patching there, or
// creating fixtures patched there, is refused in words and changes nothing;
// the fixtures keep the patch they had.
TEST_F(PatchCommands, PatchingToAUniverseDeletedMeanwhileIsRefusedInWords)
{
    const std::uint32_t spot = created(spotKey(), artNet, 1);
    const std::vector<std::string> spotPatch = patchOf(spot);
    std::uint32_t gone = NoId;
    {
        Archive::EditContext edit(open->db());
        gone = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::ArtNet, 99));
        edit.commit();
    }
    ASSERT_NE(gone, NoId);
    const PatchRecordContainer ready = entriesFor(spot, 0, gone, 1);
    {
        Archive::EditContext edit(open->db());
        TarnelOperations::deleteUniverse(gone);
        edit.commit();
    }
    ASSERT_FALSE(Archive::findObject<Universe>(gone));
    const int steps = stack().count();
    messages.shown.clear();
    EXPECT_EQ(patch(ready), nullptr);
    EXPECT_EQ(createAndPatch(barKey(), 2, gone, 1), nullptr);
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.text,
                  QStringLiteral("The output the fixtures were to be patched to has been deleted: nothing was patched."));
        EXPECT_FALSE(shown.detail.isEmpty());
    }
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(patchOf(spot), spotPatch);
    EXPECT_TRUE(orphans().empty());
}

TEST_F(PatchCommands, UnpatchingDeletesTheUnplacedFixturesItEmptiesAndUndoBringsThemBack)
{
    const std::uint32_t loose = created(spotKey(), dmx, 1);
    const std::uint32_t onPlan = placed(barKey());
    ASSERT_NE(patch(entriesFor(onPlan, 0, dmx, 20)), nullptr);
    const std::vector<std::string> loosePatch = patchOf(loose);

    // Only the loose fixture's main patch point: it keeps its second, and itself.
    PatchRecordContainer main = entriesFor(loose, 0, dmx, 1);
    auto* partial = new UnpatchFixturesCommand(main, *services, cache());
    ASSERT_TRUE(push(partial));
    EXPECT_EQ(partial->text(), QStringLiteral("Unpatch Fixtures"));
    EXPECT_TRUE(partial->deletedFixtures().none());
    EXPECT_TRUE(Archive::findObject<Fixture>(loose));
    undo();

    PatchRecordContainer all = cachedOf(loose);
    for (const PatchRecordContainer::Entry& entry : cachedOf(onPlan))
        all.append(entry);
    ASSERT_TRUE(push(new UnpatchFixturesCommand(all, *services, cache())));
    EXPECT_FALSE(Archive::findObject<Fixture>(loose));
    EXPECT_TRUE(Archive::findObject<Fixture>(onPlan));
    EXPECT_TRUE(patchOf(onPlan).empty());
    EXPECT_TRUE(orphans().empty());
    undo();
    EXPECT_EQ(patchOf(loose), loosePatch);
    redo();
    EXPECT_FALSE(Archive::findObject<Fixture>(loose));

    // Nothing the cache holds: invalid, no step.
    const int steps = stack().count();
    EXPECT_FALSE(push(new UnpatchFixturesCommand({}, *services, cache())));
    EXPECT_FALSE(push(new UnpatchFixturesCommand(main, *services, cache())));
    EXPECT_EQ(stack().count(), steps);
}

// The source's patch points begin at 1 and 100: the target, of another
// model, is patched there with its own footprint and takes the source's RDM
// UIDs; the source goes with its instance; undo gives all back.
TEST_F(PatchCommands, MovingPatchPatchesTheTargetWhereTheSourcesPatchPointsBeginAndDeletesTheSource)
{
    const std::uint32_t source = placed(spotKey());
    PatchRecordContainer sourceEntries = entriesFor(source, 0, dmx, 1);
    for (const PatchRecordContainer::Entry& entry : entriesFor(source, 1, dmx, 100))
        sourceEntries.append(entry);
    ASSERT_NE(patch(sourceEntries), nullptr);
    edit([&] {
        auto fixture = Archive::editObject<Fixture>(source);
        for (const std::uint64_t uid : {0x4C55000000A1ull, 0x4C55000000A2ull}) {
            fixture->addRdmUid(uid);
            UsageTracker::setFixtureRdmUid(uid, source);
        }
    });
    const UsageRecords::IdSet sourceInstances = UsageTracker::getInstancesOfFixture(source);
    ASSERT_EQ(sourceInstances.size(), 1u);
    const std::uint32_t target = placed(washKey());

    auto* move = new MovePatchToFixtureCommand(source, target, *services, cache(), messages);
    ASSERT_TRUE(push(move));
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(move->text(), QStringLiteral("Patch Fixture"));
    const std::string u = std::to_string(dmx) + ":";
    EXPECT_EQ(patchOf(target), (std::vector<std::string>{u + "1+8", u + "100+2"}));
    EXPECT_FALSE(Archive::findObject<Fixture>(source));
    EXPECT_FALSE(Archive::findObject<FixtureInstance>(*sourceInstances.begin()));
    EXPECT_EQ(Archive::findObject<Fixture>(target)->getRdmUids(),
              (std::vector<std::uint64_t>{0x4C55000000A1ull, 0x4C55000000A2ull}));
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x4C55000000A1ull), target);
    EXPECT_TRUE(orphans().empty());

    undo();
    ASSERT_TRUE(Archive::findObject<Fixture>(source));
    EXPECT_TRUE(Archive::findObject<FixtureInstance>(*sourceInstances.begin()));
    EXPECT_EQ(patchOf(source), (std::vector<std::string>{u + "1+6", u + "7+4", u + "100+4"}));
    EXPECT_TRUE(patchOf(target).empty());
    EXPECT_TRUE(Archive::findObject<Fixture>(target)->getRdmUids().empty());
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(0x4C55000000A2ull), source);
    redo();
    EXPECT_EQ(patchOf(target), (std::vector<std::string>{u + "1+8", u + "100+2"}));
    EXPECT_FALSE(Archive::findObject<Fixture>(source));
    EXPECT_TRUE(orphans().empty());

    // The same fixture twice, an absent fixture, a source without patch: no step, no message.
    const int steps = stack().count();
    const std::uint32_t unpatched = placed(barKey());
    EXPECT_FALSE(push(new MovePatchToFixtureCommand(target, target, *services, cache(), messages)));
    EXPECT_FALSE(push(new MovePatchToFixtureCommand(target, 1999, *services, cache(), messages)));
    EXPECT_FALSE(push(new MovePatchToFixtureCommand(unpatched, target, *services, cache(), messages)));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_TRUE(messages.shown.empty());
}

// Every command of the family, run, undone and redone in one project: after
// each run nothing is left unplaced and unpatched, no instance names a
// deleted fixture and no patch a deleted element.
TEST_F(PatchCommands, NoCommandLeavesOrphans)
{
    std::uint32_t loose = 0;
    std::uint32_t onPlan = 0;
    std::uint32_t spot = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"create and patch", [&] { loose = created(spotKey(), dmx, 1); }},
        {"create on the plan", [&] { onPlan = placed(barKey()); }},
        {"patch the placed fixture", [&] { ASSERT_NE(patch(entriesFor(onPlan, 0, sacn, 1)), nullptr); }},
        {"paint over the loose fixture's main patch point",
         [&] {
             spot = created(spotKey(), artNet, 1);
             ASSERT_NE(patch(entriesFor(spot, 0, dmx, 1), entriesFor(loose, 0, dmx, 1)), nullptr);
         }},
        {"unpatch the rest of the loose fixture",
         [&] { ASSERT_TRUE(push(new UnpatchFixturesCommand(cachedOf(loose), *services, cache()))); }},
        {"create over the placed fixture's patch",
         [&] { ASSERT_NE(createAndPatch(washKey(), 1, sacn, 1, cachedOf(onPlan)), nullptr); }},
        {"move the spot's patch onto the placed fixture",
         [&] { ASSERT_TRUE(push(new MovePatchToFixtureCommand(spot, onPlan, *services, cache(), messages))); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        TimelineBuilder::waitUntilIdle(nullptr);
        EXPECT_EQ(orphans(), std::vector<std::string>());
        undo();
        EXPECT_EQ(orphans(), std::vector<std::string>());
        redo();
        EXPECT_EQ(orphans(), std::vector<std::string>());
    }
    EXPECT_FALSE(Archive::findObject<Fixture>(loose));
    EXPECT_FALSE(Archive::findObject<Fixture>(spot));
}

} // namespace PatchCommandsTestFile
