// GUI feature flags over a real project (the project's feature states and the
// usage tracker's use and support counts), their listeners, and the patch
// usage label's counts as activation and deactivation bind it.

#include "appengine/services/gui_feature_listener.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/patch_usage.h"
#include "appengine/services/touch_device_images.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/gui_features.h"
#include "model/output/controller.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace FeatureFlagsTestFile {

using AppTest::OpenProject;

// Inherits the base constructors, so it is built straight from a manager. told only grows, so a
// test notes its value and compares later instead of resetting it.
class CountingListener : public GuiFeatureListener
{
public:
    using GuiFeatureListener::GuiFeatureListener;
    void onWatchedFeaturesChanged() override { ++told; }
    int told = 0;
};

class FeatureFlags : public ::testing::Test
{
protected:
    // The project must exist before the tracker is activated, and the activation runs in an edit
    // of its own. A failed creation returns before that edit, and the test body is then not run.
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        edit([] { UsageTracker::activateProject(); });
    }
    void TearDown() override { open.reset(); }

    // One edit context for each call, committed once the work returns. What a test reads after
    // edit() is therefore committed data, and steps that must be seen separately need separate
    // calls.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context(0);
        work();
        context.commit();
    }
    static void setState(int feature, GuiFeatures::State state)
    {
        edit([&] { Archive::editObject<GuiFeatures>(2, 0)->setState(feature, state); });
    }
    // A copy of the states at this moment, taken from the object that setState edits. It needs the
    // open project, since the lookup is dereferenced unchecked, and must be fetched again after
    // each edit.
    static GuiFeatures features() { return *Archive::findObject<GuiFeatures>(2, 0); }

    // Declared before the project, which is built from the flavour the services own, so the
    // project goes first even without TearDown.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
};

TEST_F(FeatureFlags, StatesUseAndSupportMakeTheThreeSets)
{
    GuiFeaturesManager manager;
    // Two features that can hold Auto (the others store it as Disabled).
    std::vector<int> autoFeatures;
    for (int i = 0; i < int(GuiFeaturesManager::FeatureCount) && autoFeatures.size() < 2; ++i) {
        // 22 is left out because it needs two support keys, checked further down; 42, 45 and 46
        // have rows of their own in the table, and a second row for one feature would overwrite
        // its state.
        if (i != 22 && i != 42 && i != 45 && i != 46 && GuiFeatures::allowsAuto(i))
            autoFeatures.push_back(i);
    }
    ASSERT_EQ(autoFeatures.size(), 2u);
    struct Case
    {
        int feature;
        GuiFeatures::State state;
        bool used;
        bool supported;
        bool active;
        bool inUse;
        bool disabled;
    };
    // The two Auto rows differ only in support, which alone decides whether they are active.
    // Enabled needs neither use nor support, and support does not lift Disabled. The disabled
    // column follows the stored state, so 42 is active and disabled at once.
    const Case cases[] = {
        {42, GuiFeatures::Disabled, true, false, true, true, true}, // used: active even when disabled
        {autoFeatures[0], GuiFeatures::Auto, false, true, true, false, false},
        {autoFeatures[1], GuiFeatures::Auto, false, false, false, false, false},
        {45, GuiFeatures::Enabled, false, false, true, false, false},
        {46, GuiFeatures::Disabled, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        setState(c.feature, c.state);
        edit([&] {
            if (c.used)
                UsageTracker::addGuiFeatureUse(std::uint32_t(c.feature));
            if (c.supported)
                UsageTracker::addSupportedGuiFeature(std::uint32_t(c.feature));
        });
    }
    // A single update after all the edits: the rows are checked side by side, so one feature
    // spilling into another would show.
    manager.update(features());
    for (const Case& c : cases) {
        EXPECT_EQ(manager.isFeatureActive(c.feature), c.active) << c.feature;
        EXPECT_EQ(manager.isFeatureInUse(c.feature), c.inUse) << c.feature;
        EXPECT_EQ(manager.isFeatureDisabled(c.feature), c.disabled) << c.feature;
    }

    // DMX proxy in Auto needs both support keys 53 and 54.
    ASSERT_TRUE(GuiFeatures::allowsAuto(22));
    setState(22, GuiFeatures::Auto);
    edit([] { UsageTracker::addSupportedGuiFeature(53); });
    manager.update(features());
    EXPECT_FALSE(manager.isFeatureActive(22));
    // Support for 53 is still there from the edit before, so this completes the pair.
    edit([] { UsageTracker::addSupportedGuiFeature(54); });
    manager.update(features());
    EXPECT_TRUE(manager.isFeatureActive(22));

    // 42 was active and 46 disabled until here, so both answers turning false shows that the sets
    // were emptied.
    manager.deactivateProject();
    EXPECT_FALSE(manager.isFeatureActive(42));
    EXPECT_FALSE(manager.isFeatureDisabled(46));
}

TEST_F(FeatureFlags, ListenersHearOnlyChangesOfWhatTheyWatch)
{
    GuiFeaturesManager manager;
    // The listeners are declared after the manager they refer to, so they are destroyed before it.
    CountingListener tags(manager);
    tags.watchFeature(42, true);
    CountingListener stations(manager);
    stations.watchFeature(41, true);
    int callbacks = 0;
    manager.addListener([&](void*, const Pellin::Bitvector&) { ++callbacks; }, nullptr);

    setState(42, GuiFeatures::Enabled);
    manager.update(features());
    const int afterFirst = callbacks;
    // Setting the state only writes to the project; the one call comes from update().
    EXPECT_EQ(afterFirst, 1);
    const int tagsTold = tags.told;
    const int stationsTold = stations.told;
    EXPECT_GE(tagsTold, 1);

    // An update that changes nothing still calls every callback, and no listener is told.
    manager.update(features());
    EXPECT_EQ(callbacks, afterFirst + 1);
    EXPECT_EQ(tags.told, tagsTold);
    EXPECT_EQ(stations.told, stationsTold);

    // Deactivation clears silently.
    manager.deactivateProject();
    EXPECT_EQ(tags.told, tagsTold);
    EXPECT_EQ(callbacks, afterFirst + 1);
}

TEST(FeatureListenerIds, ThePoolGrowsBy32AndEndsAt65535)
{
    GuiFeaturesManager manager;
    std::vector<std::uint16_t> ids;
    // 33 listeners get the ids 0 to 32, one more than the first block of 32 holds, so the last one
    // needs the pool to grow.
    for (int i = 0; i < 33; ++i)
        ids.push_back(manager.addListener([](void*, const Pellin::Bitvector&) {}, nullptr));
    EXPECT_EQ(ids[31], 31);
    EXPECT_EQ(ids[32], 32);
    manager.removeListener(5);
    EXPECT_EQ(manager.addListener([](void*, const Pellin::Bitvector&) {}, nullptr), 5); // lowest free first
    // Ids 0 to 65534 are then taken. The assertion also ends the loop if a registration is refused
    // early, when the count would stop rising.
    while (manager.listenerCount() < 65535)
        ASSERT_NE(manager.addListener([](void*, const Pellin::Bitvector&) {}, nullptr), GuiFeaturesManager::NoListener);
    EXPECT_EQ(manager.addListener([](void*, const Pellin::Bitvector&) {}, nullptr), GuiFeaturesManager::NoListener);
    EXPECT_EQ(manager.listenerCount(), 65535u);
}

TEST_F(FeatureFlags, PatchUsageFollowsActivationAndDeactivation)
{
    // Declared before the binding, whose two callbacks hold a reference to it.
    PatchUsage usage(PatchCache::instance());
    // The patch cache is rebuilt before the usage is counted, and emptied
    // before it is reset.
    AppTest::ProjectBinding binding(
        open->db(),
        [&usage](AppTest::ChangeRelays&) {
            PatchCache::instance().rebuild();
            usage.refresh();
        },
        [&usage] {
            PatchCache::instance().clear();
            usage.reset();
        });
    // Set up before activation so that the announcement made during it is caught. At least one is
    // required before last() is read, which needs a non-empty list.
    QSignalSpy changed(&usage, &PatchUsage::usageChanged);
    binding.activate();
    ASSERT_GE(changed.count(), 1);
    const auto controller = Archive::findObject<Controller>(0, 0);
    // A project without this controller counts as capacity 0.
    const int total = controller ? int(controller->getPatchCapacity()) : 0;
    EXPECT_EQ(changed.last().at(1).toInt(), total);
    EXPECT_EQ(usage.total(), total);

    // An edit that leaves the used channels unchanged announces nothing.
    changed.clear();
    PatchCache::instance().flushChanges();
    // Lets queued work run, so that an announcement made late would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);

    binding.deactivate();
    ASSERT_GE(changed.count(), 1);
    // The signal's arguments are the used channels and the total. After the reset it carries 0 and
    // 0, while total() goes on giving the capacity.
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
    EXPECT_EQ(changed.last().at(1).toInt(), 0);
    EXPECT_EQ(usage.total(), total); // kept
}

TEST(TouchDevicePictures, OnlyTheThreeTouchModelsHaveOne)
{
    TouchDeviceImages images;
    // 110 and 114 lie just outside the models that have a picture. The others are compared by
    // address, since the renderer returned is the one held in images.
    EXPECT_EQ(images.rendererFor(110), nullptr);
    EXPECT_EQ(images.rendererFor(114), nullptr);
    EXPECT_EQ(images.rendererFor(111), &images.kvj5);
    EXPECT_EQ(images.rendererFor(113), &images.kvjw);
}

} // namespace FeatureFlagsTestFile
