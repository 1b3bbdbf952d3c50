#include "upgrade/view_state_upgrade.h"
#include "upgrade_project.h"

#include "model/core/colour_data_state.h"
#include "model/core/interface_manager_state.h"
#include "model/core/layout.h"
#include "model/core/layout_manager_state.h"
#include "model/core/timeline_view_state.h"
#include "model/core/user_interface_state.h"
#include "model/core/view_state_ids.h"
#include "model/programming/timeline.h"

namespace ViewStateUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class ViewStateUpgrade : public UpgradeProject
{
protected:
    template <class State>
    Archive::ConstObjectPtr<State> state(Archive::ObjectId id) const
    {
        return Archive::ConstObjectPtr<State>(Archive::get(ViewStateIds::ArrayId, id, db));
    }
    template <class State>
    void editState(Archive::ObjectId id, const std::function<void(State&)>& change)
    {
        edit([&] { change(*Archive::ObjectPtr<State>(Archive::getMod(ViewStateIds::ArrayId, id, db))); });
    }
    bool hasUserInterfaceState() const
    {
        return Archive::ConstObjectPtr<UserInterfaceState>(
                   Archive::get(UserInterfaceState::ArrayId, UserInterfaceState::ObjectId, db))
            .get() != nullptr;
    }
    void addUserInterfaceState(std::vector<std::uint32_t> layoutTabs)
    {
        edit([&] {
            auto old = std::make_shared<UserInterfaceState>();
            old->layoutManager.tabs = std::move(layoutTabs);
            Archive::ObjectId id = UserInterfaceState::ObjectId;
            Archive::addObject(UserInterfaceState::ArrayId, id, Archive::PointerBase(old), db);
        });
    }
};

TEST_F(ViewStateUpgrade, Version66SplitsTheUserInterfaceState)
{
    Archive::ObjectId layoutId = -1;
    edit([&] { layoutId = add(std::make_shared<Layout>()); });
    addUserInterfaceState({std::uint32_t(layoutId)});
    edit([&] { splitViewStates(66, db); });
    EXPECT_FALSE(hasUserInterfaceState());
    EXPECT_EQ(state<LayoutManagerState>(ViewStateIds::LayoutManager)->getTabs(),
              std::vector<std::uint32_t>{std::uint32_t(layoutId)});
}

TEST_F(ViewStateUpgrade, Version67KeepsItsViewStatesAndOnlyGetsThePaletteReset)
{
    editState<ColourDataState>(ViewStateIds::ColourData, [](ColourDataState& colours) {
        colours.setStoredColours({1, 2});
        colours.setPaletteColours({3});
    });
    editState<LayoutManagerState>(ViewStateIds::LayoutManager,
                                  [](LayoutManagerState& layouts) { layouts.setTabs({77}); });
    addUserInterfaceState({});
    edit([&] { splitViewStates(67, db); });
    EXPECT_TRUE(hasUserInterfaceState());
    EXPECT_EQ(state<LayoutManagerState>(ViewStateIds::LayoutManager)->getTabs(), std::vector<std::uint32_t>{77});
    const auto colours = state<ColourDataState>(ViewStateIds::ColourData);
    EXPECT_EQ(colours->getPaletteColours(), ColourDataState::defaultPaletteColours());
    EXPECT_TRUE(colours->getStoredColours().empty());

    editState<ColourDataState>(ViewStateIds::ColourData, [](ColourDataState& c) { c.setPaletteColours({3}); });
    const auto before = snapshot();
    edit([&] { splitViewStates(551, db); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ViewStateUpgrade, TabsAndTransformsOfDeletedObjectsGo)
{
    Archive::ObjectId layoutId = -1;
    Archive::ObjectId timelineId = -1;
    edit([&] {
        layoutId = add(std::make_shared<Layout>());
        timelineId = add(std::make_shared<Timeline>());
    });
    const auto kept = std::uint32_t(layoutId);
    editState<LayoutManagerState>(ViewStateIds::LayoutManager, [&](LayoutManagerState& layouts) {
        layouts.setTabs({kept, 900});
        layouts.setPlanTransforms({{kept, PlanTransformData()}, {900, PlanTransformData()}});
    });
    editState<TimelineViewState>(ViewStateIds::TimelineView, [&](TimelineViewState& timelines) {
        timelines.setTabs({901, std::uint32_t(timelineId)});
        timelines.setExtraIds({5, 6, 5});
    });
    edit([&] { pruneViewStates(200, db, {}); });
    const auto layouts = state<LayoutManagerState>(ViewStateIds::LayoutManager);
    EXPECT_EQ(layouts->getTabs(), std::vector<std::uint32_t>{kept});
    ASSERT_EQ(layouts->getPlanTransforms().size(), 1u);
    EXPECT_EQ(layouts->getPlanTransforms().begin()->first, kept);
    const auto timelines = state<TimelineViewState>(ViewStateIds::TimelineView);
    EXPECT_EQ(timelines->getTabs(), std::vector<std::uint32_t>{std::uint32_t(timelineId)});
    EXPECT_EQ(timelines->getExtraIds(), (std::vector<std::uint32_t>{5, 6, 5}));

    edit([&] { pruneViewStates(199, db, {}); });
    EXPECT_EQ(state<TimelineViewState>(ViewStateIds::TimelineView)->getExtraIds(), std::vector<std::uint32_t>{6});

    const auto before = snapshot();
    edit([&] { pruneViewStates(Archive::CurrentArchiveVersion, db, {}); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ViewStateUpgrade, PlanTransformsOfLayoutsNoControllerShowsFollowTheFinerLayoutUpTo299)
{
    Archive::ObjectId plain = -1, shown = -1;
    edit([&] {
        plain = add(std::make_shared<Layout>());
        shown = add(std::make_shared<Layout>());
    });
    PlanTransformData transform;
    transform.zoomPercent = 200;
    transform.viewPosition = QPointF(12.5, -4);
    transform.hasViewPosition = false;
    const auto store = [&] {
        editState<LayoutManagerState>(ViewStateIds::LayoutManager, [&](LayoutManagerState& layouts) {
            layouts.setPlanTransforms({{std::uint32_t(plain), transform}, {std::uint32_t(shown), transform}});
        });
    };
    Pellin::Bitvector shownLayouts(30);
    shownLayouts.set(static_cast<std::size_t>(shown));

    store();
    edit([&] { pruneViewStates(300, db, shownLayouts); });
    EXPECT_EQ(state<LayoutManagerState>(ViewStateIds::LayoutManager)->getPlanTransforms().at(plain), transform);

    edit([&] { pruneViewStates(299, db, shownLayouts); });
    const auto transforms = state<LayoutManagerState>(ViewStateIds::LayoutManager)->getPlanTransforms();
    const PlanTransformData& finer = transforms.at(plain);
    EXPECT_EQ(finer.viewPosition, QPointF(125, -40));
    EXPECT_EQ(finer.zoomPercent, 20);
    EXPECT_TRUE(finer.hasViewPosition);
    EXPECT_EQ(transforms.at(shown), transform);
}

TEST_F(ViewStateUpgrade, TheNewInterfaceRecordIsStoredAgainAsItsSetterKeepsItUpTo267)
{
    NewInterfaceData data;
    data.name = QStringLiteral("Lobby");
    data.firstText = QStringLiteral("a");
    data.pages.resize(3);
    data.ids = {4, 5};
    // The record as the loader leaves it: everything the stored form held.
    editState<InterfaceManagerState>(ViewStateIds::InterfaceManager, [&](InterfaceManagerState& manager) {
        const_cast<NewInterfaceData&>(manager.getNewInterfaceData()) = data;
    });
    edit([&] { pruneViewStates(268, db, {}); });
    EXPECT_EQ(state<InterfaceManagerState>(ViewStateIds::InterfaceManager)->getNewInterfaceData().pages.size(), 3u);

    edit([&] { pruneViewStates(267, db, {}); });
    const NewInterfaceData rebuilt = state<InterfaceManagerState>(ViewStateIds::InterfaceManager)->getNewInterfaceData();
    EXPECT_EQ(rebuilt.name, QStringLiteral("Lobby"));
    EXPECT_EQ(rebuilt.firstText, QStringLiteral("a"));
    EXPECT_EQ(rebuilt.pages.size(), 1u);
    EXPECT_TRUE(rebuilt.ids.empty());
    // A second run changes nothing.
    const auto before = snapshot();
    edit([&] { pruneViewStates(267, db, {}); });
    EXPECT_EQ(snapshot(), before);
}

} // namespace ViewStateUpgradeTestFile
