// What the project simulation played, kept while the scene editor previews
// a scene alone and given back after, through recorded engine calls: the
// masters, tags and schedule suppression first, then each space's scene and
// the overrides the engine reported over it, the scenes a pass before the
// overrides; nothing when no preview released them, and no override that
// was let go in between.

#include "appengine/simulation/project_play_keeper.h"
#include "playback/playback_base.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace ProjectPlayKeeperTestFile {

constexpr std::uint32_t Hall = 3;
constexpr std::uint32_t Foyer = 4;
constexpr std::uint32_t HallScene = 40;
constexpr std::uint32_t FoyerScene = 41;
// A colour override (kind 2) and an intensity override (kind 0) of the hall.
constexpr std::uint32_t HallColour = (2u << 29) | Hall;
// Kind 0 leaves the top bits clear, so this target equals the bare space id, 3. The colour target
// of the same space is 0x40000003, so the two overrides of the hall have different keys.
constexpr std::uint32_t HallIntensity = Hall;
constexpr std::uint16_t Overridden = 0x0001;
// It shows as -1 in the recorded override texts, which is how a component left alone is told from
// one set to 0.
constexpr std::int32_t Leave = OverrideParams::Leave;

// Stands in for the engine: the tests fill in what it reports, hand its callbacks to a keeper and
// compare what comes back. The callbacks hold a pointer to this object, so it has to outlive the
// keeper; each test declares it first.
struct Recording
{
    // Per space: the scene and the flags the engine reports.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint16_t>> spaces;
    // One list for every kind of call, so a comparison checks the order between scenes, overrides
    // and passes as well as their values.
    QStringList calls;

    // Leaves the master, tag and suppression callbacks unset, so the keeper also has to work
    // without them.
    ProjectPlayKeeper::Engine engine()
    {
        ProjectPlayKeeper::Engine link;
        // Looks the space up at the time of the call, so a test may fill the map after the keeper
        // is built. A space not listed reports no flags and NoScene.
        link.spaceSceneState = [this](std::uint32_t spaceId, std::uint16_t& flags) {
            const auto found = spaces.find(spaceId);
            flags = found == spaces.end() ? 0 : found->second.second;
            const std::uint32_t scene = found == spaces.end() ? ProjectPlayKeeper::NoScene : found->second.first;
            // The scene id travels in the upper 32 bits and the lower half stays 0. The cast comes
            // before the shift because shifting a 32-bit value by 32 is undefined.
            return std::uint64_t(scene) << 32;
        };
        link.startScene = [this](std::uint32_t sceneId, std::int64_t) {
            calls << QStringLiteral("scene %1").arg(sceneId);
        };
        link.setOverride = [this](std::uint32_t target, const OverrideParams& v) {
            calls << QStringLiteral("override %1 %2 %3 %4 %5 %6 fade %7")
                         .arg(target)
                         .arg(v.intensity)
                         .arg(v.red)
                         .arg(v.green)
                         .arg(v.blue)
                         .arg(v.colourTemperature)
                         .arg(v.fade);
        };
        // Returns at once and only marks where the keeper waited, which makes the gap between
        // scenes and overrides visible in the list.
        link.waitForCommands = [this] { calls << QStringLiteral("pass"); };
        return link;
    }
    // The same, with the masters, tags and schedule suppression the engine
    // reports as these.
    ProjectPlayKeeper::Engine withProjectState()
    {
        ProjectPlayKeeper::Engine link = engine();
        // An unlisted key gives no value, which is different from a master listed at level 0: that
        // one is kept and sent back.
        link.masterLevel = [this](std::uint32_t key) -> std::optional<std::int32_t> {
            const auto found = masters.find(key);
            return found == masters.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
        };
        link.setMasterLevel = [this](std::uint32_t key, std::int32_t level) {
            calls << QStringLiteral("master %1 %2").arg(key).arg(level);
        };
        // Returns a copy, so resetting the tags later does not reach what the keeper was given.
        link.activeTags = [this] { return tags; };
        link.activateTag = [this](std::uint32_t tag) { calls << QStringLiteral("tag %1").arg(tag); };
        link.scheduleSuppressed = [this] { return suppressed; };
        link.setScheduleSuppressed = [this](bool on) { calls << QStringLiteral("suppressed %1").arg(on); };
        return link;
    }

    std::map<std::uint32_t, std::int32_t> masters;
    Pellin::Bitvector tags = Pellin::Bitvector(800);
    bool suppressed = false;
};

// The components are in the order intensity, red, green, blue, colour temperature, the same order
// in which setOverride records them.
void reportOverride(ProjectPlayKeeper& keeper, std::uint32_t target,
                    PlaybackAPI::SpaceOverrideChangeEvent::Components values)
{
    keeper.takePlaybackEvent(PlaybackAPI::SpaceOverrideChangeEvent({{target, values}}));
}

// With state 1, as used below, the keeper forgets the overrides reported for the space up to then.
void reportState(ProjectPlayKeeper& keeper, std::uint32_t space, std::int32_t scene, std::uint8_t state)
{
    keeper.takePlaybackEvent(PlaybackAPI::SpaceStatesChangeEvent(
        {space}, {PlaybackAPI::SceneStateChange{std::uint8_t(space), scene, state}}));
}

TEST(ProjectPlayKeeper, AReleaseGivesBackEachSpacesSceneThenItsOverridesAPassLater)
{
    Recording engine;
    ProjectPlayKeeper keeper(engine.engine());
    engine.spaces = {{Hall, {HallScene, Overridden}}, {Foyer, {FoyerScene, 0}}};
    reportOverride(keeper, HallColour, {0x10000, 0x10000, 0, 0, Leave});
    keeper.keep();
    ASSERT_TRUE(keeper.holdsAnything());
    // Without this call between keep and giveBack nothing would be sent, as the next test shows.
    keeper.noteReleased();
    keeper.giveBack();
    // 0x10000 is recorded as 65536 and Leave as -1. The foyer reported no override, so only its
    // scene returns; a second pass follows the overrides.
    EXPECT_EQ(engine.calls,
              QStringList({"scene 40", "scene 41", "pass",
                           QStringLiteral("override %1 65536 65536 0 0 -1 fade 0").arg(HallColour), "pass"}));
    EXPECT_FALSE(keeper.holdsAnything());
}

TEST(ProjectPlayKeeper, WithoutAReleaseTheEngineStillPlaysItAndNothingIsSent)
{
    Recording engine;
    ProjectPlayKeeper keeper(engine.engine());
    engine.spaces = {{Hall, {HallScene, Overridden}}};
    reportOverride(keeper, HallIntensity, {0x4000, Leave, Leave, Leave, Leave});
    keeper.keep();
    keeper.giveBack();
    EXPECT_TRUE(engine.calls.isEmpty()) << engine.calls.join(", ").toStdString();
    // A later keep starts afresh: an earlier release does not carry over.
    keeper.noteReleased();
    // Drops the release noted just before, so the giveBack after it has no release to act on and
    // sends not even a pass.
    keeper.keep();
    keeper.giveBack();
    EXPECT_TRUE(engine.calls.isEmpty()) << engine.calls.join(", ").toStdString();
}

TEST(ProjectPlayKeeper, AnOverrideLetGoOrNotOverriddenAtTheKeepIsNotGivenBack)
{
    struct Case
    {
        const char* name;
        std::uint16_t flagsAtKeep;
        bool letGo;
    };
    // In the first case the colour override is let go and only the later intensity override,
    // 0x8000 or 32768, returns. In the second the space's flags are 0 at the keep, so neither
    // override returns although both were reported.
    const Case cases[] = {
        {"let go before the keep", Overridden, true},
        {"the space not overridden at the keep", 0, false},
    };
    for (const Case& c : cases) {
        Recording engine;
        ProjectPlayKeeper keeper(engine.engine());
        reportOverride(keeper, HallColour, {0x10000, 0, 0x10000, 0, Leave});
        // Has to come between the two reports: it drops the colour override already noted and
        // leaves the intensity one that follows.
        if (c.letGo)
            reportState(keeper, Hall, std::int32_t(HallScene), 1);
        // The intensity override, set after the colour one (went or not).
        reportOverride(keeper, HallIntensity, {0x8000, Leave, Leave, Leave, Leave});
        engine.spaces = {{Hall, {HallScene, c.flagsAtKeep}}};
        keeper.keep();
        keeper.noteReleased();
        keeper.giveBack();
        QStringList expected{"scene 40", "pass"};
        if (c.flagsAtKeep & Overridden)
            expected << QStringLiteral("override %1 32768 -1 -1 -1 -1 fade 0").arg(HallIntensity);
        // The closing pass is expected even when no override was sent.
        expected << "pass";
        EXPECT_EQ(engine.calls, expected) << c.name << ": " << engine.calls.join(", ").toStdString();
    }
}

// The masters, the tags and the schedule's suppression decide what the
// spaces play: they come back first, the scenes after them.
TEST(ProjectPlayKeeper, MastersTagsAndSuppressionComeBackBeforeTheScenes)
{
    // The space id sits above the low eight bits: (3 << 8) | 3 is 771 for the hall and 1027 for
    // the foyer.
    constexpr std::uint32_t HallMaster = (Hall << 8) | 3;
    constexpr std::uint32_t FoyerMaster = (Foyer << 8) | 3;
    Recording engine;
    ProjectPlayKeeper keeper(engine.withProjectState());
    engine.spaces = {{Hall, {HallScene, 0}}};
    // 0x6666 is 26214. The foyer's level of 0 checks that a master at zero is given back and not
    // taken for an unset one.
    engine.masters = {{HallMaster, 0x6666}, {FoyerMaster, 0}};
    engine.tags.set(7);
    engine.tags.set(12);
    engine.suppressed = true;
    keeper.keep();
    // What the release cleared does not change what was kept.
    engine.masters.clear();
    engine.tags.reset();
    engine.suppressed = false;
    keeper.noteReleased();
    keeper.giveBack();
    EXPECT_EQ(engine.calls, QStringList({QStringLiteral("master %1 26214").arg(HallMaster),
                                         QStringLiteral("master %1 0").arg(FoyerMaster), "tag 7", "tag 12",
                                         "suppressed 1", "scene 40", "pass", "pass"}))
        << engine.calls.join(", ").toStdString();
    EXPECT_FALSE(keeper.holdsAnything());
}

TEST(ProjectPlayKeeper, AProjectWithOnlyAMasterKeepsItAndNothingUnsetIsSent)
{
    Recording engine;
    ProjectPlayKeeper keeper(engine.withProjectState());
    engine.masters = {{(Hall << 8) | 3, 0x8000}};
    keeper.keep();
    ASSERT_TRUE(keeper.holdsAnything()) << "a master alone is worth keeping";
    keeper.noteReleased();
    keeper.giveBack();
    // Suppression that was off and an empty tag set produce no call. Both passes still happen,
    // though there is no scene or override to wait for.
    EXPECT_EQ(engine.calls, QStringList({QStringLiteral("master %1 32768").arg((Hall << 8) | 3), "pass", "pass"}))
        << "no tag, no suppression: " << engine.calls.join(", ").toStdString();
}

TEST(ProjectPlayKeeper, ASpaceWithNothingAndAKeeperWithoutEngineKeepNothing)
{
    Recording engine;
    ProjectPlayKeeper keeper(engine.engine());
    // No space, override or project state has been reported, so the keep stays empty and even a
    // noted release leads to no call, not even a pass.
    keeper.keep();
    EXPECT_FALSE(keeper.holdsAnything());
    keeper.noteReleased();
    keeper.giveBack();
    EXPECT_TRUE(engine.calls.isEmpty());

    // Here no callback is set at all, so each step has to cope with a missing one instead of
    // calling it.
    ProjectPlayKeeper none({});
    none.keep();
    none.noteReleased();
    none.giveBack();
    EXPECT_FALSE(none.holdsAnything());
}

} // namespace ProjectPlayKeeperTestFile
