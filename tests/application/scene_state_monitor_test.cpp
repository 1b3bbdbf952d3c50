#include "appengine/app/application_event_hub.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/simulation/scene_state_monitor.h"
#include "application/engine_fixture.h"
#include "pellin_widgets/shell_test_app.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace SceneStateMonitorTestFile {

using PlaybackAPI::SceneStateChange;

// The engine's space-state reports reach the scene state monitor through the
// application's event hub and go on to the shell; a flag is announced only
// when it changes, scenes beyond the monitor's slots are left out.
TEST(SceneStates, ReportsOfThePlaybackThreadSetTheScenesFlags)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    ShellTest::TestApp& shell = ShellTest::app();
    SceneStateMonitor& monitor = engine.sceneStateMonitor();
    // The engine's reports count during a project simulation.
    monitor.setMode(SceneStateMonitor::ProjectSimulation);
    QSignalSpy announced(&monitor, &SceneStateMonitor::sceneStateChanged);

    PlaybackAPI::SpaceStatesChangeEvent first({0, 2},
                                              {SceneStateChange{0, 3, 1}, SceneStateChange{2, 7, 2},
                                               SceneStateChange{0, 499, 3}, SceneStateChange{0, 500, 1},
                                               SceneStateChange{0, -1, 1}, SceneStateChange{0, 3, 1}});
    EXPECT_FALSE(dispatchApplicationEvent(&first, shell, &engine));
    EXPECT_TRUE(monitor.isSceneActive(3));
    EXPECT_TRUE(monitor.isSceneActive(7));
    EXPECT_TRUE(monitor.isSceneActive(499));
    EXPECT_FALSE(monitor.isSceneActive(500));
    ASSERT_EQ(announced.count(), 3);
    EXPECT_EQ(announced.at(0), (QList<QVariant>{3, QVariant::fromValue(PlaybackAPI::SceneState::Active)}));
    EXPECT_EQ(monitor.sceneState(7), PlaybackAPI::SceneState::ActiveOverridden);
    EXPECT_EQ(monitor.sceneState(499), PlaybackAPI::SceneState::ActiveHeldByParent);

    announced.clear();
    PlaybackAPI::SpaceStatesChangeEvent released({0}, {SceneStateChange{0, 3, 0}, SceneStateChange{0, 7, 1}});
    EXPECT_FALSE(dispatchApplicationEvent(&released, shell, &engine));
    EXPECT_FALSE(monitor.isSceneActive(3));
    // Scene 7 stays on but changes how: that is announced too.
    ASSERT_EQ(announced.count(), 2);
    EXPECT_EQ(announced.at(0), (QList<QVariant>{3, QVariant::fromValue(PlaybackAPI::SceneState::NotActive)}));
    EXPECT_EQ(announced.at(1), (QList<QVariant>{7, QVariant::fromValue(PlaybackAPI::SceneState::Active)}));

    // Back to idle every mark goes, and reports change nothing.
    announced.clear();
    monitor.setMode(SceneStateMonitor::Idle);
    EXPECT_EQ(announced.count(), 2);
    PlaybackAPI::SpaceStatesChangeEvent ignored({0}, {SceneStateChange{0, 7, 1}});
    EXPECT_FALSE(dispatchApplicationEvent(&ignored, shell, &engine));
    EXPECT_FALSE(monitor.isSceneActive(7));

    PlaybackAPI::SpaceOverrideChangeEvent overrides({{2, {1, 2, 3, 4, 5}}});
    EXPECT_FALSE(dispatchApplicationEvent(&overrides, shell, &engine));
    // Without an engine (before launch) the reports pass untouched.
    EXPECT_FALSE(dispatchApplicationEvent(&first, shell, nullptr));
}

} // namespace SceneStateMonitorTestFile
