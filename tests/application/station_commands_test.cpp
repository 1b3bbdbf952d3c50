// Stations are created with the lowest free number and their remote device,
// copied with the pages their new space can reach, moved within their space's
// outline, moved between spaces and given skins per tag, each with undo.

#include "appengine/services/vesko_selection_manager.h"
#include "application/placement_project.h"
#include "commands/copy_station_command.h"
#include "commands/create_station_command.h"
#include "commands/offset_station_position_command.h"
#include "commands/set_station_position_command.h"
#include "commands/set_station_space_location_command.h"
#include "commands/set_touch_station_tagged_skin_map_command.h"
#include "model/core/remote_device.h"
#include "model/stations/touch_station.h"
#include "operations/operation_messages.h"
#include "operations/station_operations.h"
#include "touch/station_model_library.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace StationCommandsTestFile {

// touchStation dereferences the library's answer for this key, so it must name a model the library
// holds.
const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

// Keeps messages instead of displaying them, so a test can tell a silent refusal from an announced
// one. The list is not cleared during a test, so its size counts everything shown since setup.
class RecordedMessages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

class Stations : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        hall = space(QRectF(0, 0, 200, 200));
        // The annex has no parent space and begins at 300, past the hall's right edge at 200, so
        // the two never overlap.
        annex = space(QRectF(0, 0, 100, 100), 0, {300, 0});
        index();
        // The context holds plain pointers to members of this fixture, so commands made with it
        // must not outlive the test.
        context.models = &library;
        context.messages = &messages;
    }
    // A touch panel placed directly, as a saved project holds it.
    std::uint32_t touchStation(std::uint32_t number, std::uint32_t spaceId, QPointF position,
                               const std::vector<PageSet>& pages = {})
    {
        // Goes through edit and not through a command, so no undo step arises and the number is
        // taken as given. That lets a test leave gaps in the numbering.
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *library.findModel(Touch5);
            spec.userNumber = number;
            spec.location = SpaceLocation{spaceId, position};
            spec.pages = pages;
            id = TarnelOperations::createStation(spec);
        });
        return id;
    }
    Pellin::Bitvector stations(std::initializer_list<std::uint32_t> ids) const
    {
        // Ids must be below 100, the fixed size of the vector.
        Pellin::Bitvector bits(100);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    // The size is compared first because a vector from the usage tracker may be too short to hold
    // the id; such an id counts as not set.
    static bool has(const Pellin::Bitvector& bits, std::uint32_t id) { return id < bits.size() && bits.test(id); }
    QPointF stationPosition(std::uint32_t id) const
    {
        return Archive::findObject<Station>(id)->getSpaceLocation().position;
    }

    StationModelLibrary library;
    StationCreationContext context;
    RecordedMessages messages;
    std::uint32_t hall = 0;
    std::uint32_t annex = 0;
};

TEST_F(Stations, ANewStationTakesTheLowestFreeNumberAndKeepsItsIdsAcrossUndo)
{
    touchStation(1, hall, {10, 10});
    // With 1 and 3 taken, 2 is the lowest free number, which the new station is expected to get.
    touchStation(3, hall, {20, 20});
    // A scene cannot stay selected with a station.
    services.selectionManager().select(48, 5, SelectionManager::ClearAndSelect);
    QUndoStack stack;
    // The stack owns the command once it is pushed. The raw pointer stays usable because undone
    // commands remain on the stack until something else is pushed.
    auto* create = new CreateStationCommand(Touch5, SpaceLocation{hall, QPointF(50, 60)}, *commandServices, context);
    ASSERT_TRUE(create->isValid());
    stack.push(create);
    // Both ids are kept in locals so that the lookups after undo and redo ask for exactly the same
    // objects.
    const std::uint32_t station = create->stationId();
    const std::uint32_t device = create->remoteDeviceId();
    const auto made = Archive::findObject<Station>(station);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getUserNumber(), 2u);
    EXPECT_EQ(made->getSpaceLocation().position, QPointF(50, 60));
    EXPECT_EQ(UsageTracker::getRemoteDeviceOfStation(station), device);
    const auto remote = Archive::findObject<RemoteDevice>(device);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->getType(), made->getModel().hardwareType);
    EXPECT_TRUE(services.selectionManager().isSelected(50, station));
    EXPECT_TRUE(services.selectionManager().isSelected(20, device));
    EXPECT_FALSE(services.selectionManager().isSelected(48, Pellin::NoId));
    EXPECT_EQ(stack.text(0), QStringLiteral("Create Device"));

    stack.undo();
    // Undo has to take back all the effects: both objects, both selections and the use of number
    // 2.
    EXPECT_FALSE(Archive::findObject<Station>(station));
    EXPECT_FALSE(Archive::findObject<RemoteDevice>(device));
    EXPECT_FALSE(services.selectionManager().isSelected(50, station));
    EXPECT_FALSE(services.selectionManager().isSelected(20, device));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(50, 2));
    stack.redo();
    // Looking up the old ids proves that redo restores the same station and device instead of
    // creating new ones under other ids.
    EXPECT_EQ(Archive::findObject<Station>(station)->getUserNumber(), 2u);
    EXPECT_EQ(UsageTracker::getRemoteDeviceOfStation(station), device);
    EXPECT_TRUE(Archive::findObject<RemoteDevice>(device));
    EXPECT_FALSE(UsageTracker::isUserNumberFree(50, 2));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Stations, UnknownModelsAndTheThirtyThirdTouchDeviceAreRefused)
{
    // A freshly generated key cannot match a model in the library.
    EXPECT_FALSE(
        CreateStationCommand(QUuid::createUuid(), SpaceLocation{hall, {}}, *commandServices, context).isValid());
    EXPECT_TRUE(messages.shown.empty()); // silently
    // Placing the stations directly fills the project to exactly 32 without passing through the
    // command's own check.
    for (std::uint32_t number = 1; number <= 32; ++number)
        touchStation(number, hall, {double(number), 5});
    index();
    EXPECT_FALSE(CreateStationCommand(Touch5, SpaceLocation{hall, {}}, *commandServices, context).isValid());
    // Exactly one message, as the unknown model above added none.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Maximum number of touch devices reached."));
}

TEST_F(Stations, ACopyKeepsOnlyThePageItemsItsNewSpaceReaches)
{
    // The wing is a child of the hall, so a station in the hall reaches it; the annex is a
    // separate space and is out of reach.
    const std::uint32_t wing = space(QRectF(0, 0, 50, 50), hall, {10, 10});
    std::uint32_t sampler = 0;
    const std::uint32_t annexGroup = spaceGroup(annex, {}, sampler);
    const std::uint32_t wingGroup = spaceGroup(wing, {}, sampler);
    // This group belongs to no space, so the copy should keep it wherever it goes.
    const std::uint32_t userGroup = add(std::make_shared<Group>());
    PageSet page;
    // The first number of an item goes with the kind of id: 0 with spaces, 1 with groups.
    for (Touch::PageObject item :
         {Touch::PageObject{0, hall}, Touch::PageObject{0, wing}, Touch::PageObject{0, annex},
          Touch::PageObject{1, annexGroup}, Touch::PageObject{1, wingGroup}, Touch::PageObject{1, userGroup}})
        page.fixturePages[item] = {};
    // The source stands in space 0, so copying it into the hall is a real change of space that
    // makes the page items be filtered.
    const std::uint32_t source = touchStation(1, 0, {5, 5}, {page});
    index();

    CopyStationCommand copy(source, SpaceLocation{hall, QPointF(30, 30)}, *commandServices, context);
    ASSERT_TRUE(copy.isValid());
    // No undo stack is involved here, so the test itself calls redo to carry out the copy.
    copy.redo();
    const auto made = Archive::findObject<TouchStation>(copy.stationId());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->getUserName().isEmpty());
    EXPECT_EQ(made->getUserNumber(), 2u);
    ASSERT_EQ(made->getPageSets().size(), 1u);
    std::vector<Touch::PageObject> kept;
    for (const auto& [item, settings] : made->getPageSets()[0].fixturePages)
        kept.push_back(item);
    // The annex and its group are gone. The comparison also fixes the order: spaces before groups,
    // and within each kind in order of creation.
    EXPECT_EQ(kept, (std::vector<Touch::PageObject>{{0, hall}, {0, wing}, {1, wingGroup}, {1, userGroup}}));
    EXPECT_EQ(copy.text(), QStringLiteral("Copy Device"));
}

TEST_F(Stations, NudgesStopAtTheOutlineAndMergePerSelection)
{
    // The half unit shows that a nudge moves by whole units and keeps the fraction.
    const std::uint32_t a = touchStation(1, hall, {190.5, 50});
    const std::uint32_t b = touchStation(2, hall, {50, 50});
    index();
    EXPECT_FALSE(OffsetStationPositionCommand(stations({a}), QPointF(0.4, 0)).isValid()); // truncates to nothing
    QUndoStack stack;
    stack.push(new OffsetStationPositionCommand(stations({a}), QPointF(30, 0)));
    // A move of 30 would end at 220.5. Only 9.5 is left before 200, which truncates to 9, and
    // 190.5 plus 9 is 199.5.
    EXPECT_EQ(stationPosition(a), QPointF(199.5, 50)); // stopped short of the outline at 200
    // Half a unit remains, which truncates to 0, so there is nothing to do.
    EXPECT_FALSE(OffsetStationPositionCommand(stations({a}), QPointF(5, 0)).isValid()); // at the edge
    stack.push(new OffsetStationPositionCommand(stations({a}), QPointF(-10, 0)));
    EXPECT_EQ(stack.count(), 1);
    // Only y is set, to 70; the flag after the first coordinate is false, so x keeps its value.
    stack.push(new SetStationPositionCommand(stations({a}), 0, false, 70, true));
    EXPECT_EQ(stack.count(), 1); // set and offset share their step
    // Another selection, a and b instead of a alone, so this cannot join the earlier step.
    stack.push(new OffsetStationPositionCommand(stations({a, b}), QPointF(1, 1)));
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stationPosition(b), QPointF(51, 51));
    stack.undo();
    // The second undo takes back the merged step, so it passes over both nudges and the set y in
    // one go, back to 190.5, 50.
    stack.undo();
    EXPECT_EQ(stationPosition(a), QPointF(190.5, 50));
    EXPECT_EQ(stationPosition(b), QPointF(50, 50));
}

TEST_F(Stations, MovingIntoAnotherSpaceAndSkinsPerTagUndo)
{
    const std::uint32_t panel = touchStation(1, hall, {10, 10});
    index();
    SetStationSpaceLocationCommand move({{panel, SpaceLocation{annex, QPointF(40, 40)}}},
                                        QStringLiteral("Move Device"));
    ASSERT_TRUE(move.isValid());
    EXPECT_FALSE(SetStationSpaceLocationCommand({}, QStringLiteral("Move Device")).isValid());
    move.redo();
    EXPECT_EQ(Archive::findObject<Station>(panel)->getSpaceLocation().spaceId, annex);
    // The tracker's station bits have to follow the move in both directions, so they are checked
    // after redo and again after undo.
    EXPECT_TRUE(has(UsageTracker::getSpaceStationBits(annex), panel));
    move.undo();
    EXPECT_EQ(Archive::findObject<Station>(panel)->getSpaceLocation().spaceId, hall);
    EXPECT_FALSE(has(UsageTracker::getSpaceStationBits(annex), panel));
    EXPECT_TRUE(has(UsageTracker::getSpaceStationBits(hall), panel));
    move.redo();
    EXPECT_EQ(Archive::findObject<Station>(panel)->getSpaceLocation().position, QPointF(40, 40));

    QUndoStack stack;
    stack.push(new SetTouchStationTaggedSkinMapCommand(stations({panel}), {{7, 2}}));
    // The second map replaces the first instead of adding to it, and the two commands merge. Tag 7
    // therefore disappears although it was never removed explicitly.
    stack.push(new SetTouchStationTaggedSkinMapCommand(stations({panel}), {{8, 3}}));
    EXPECT_EQ(stack.count(), 1);
    // Looks the station up anew at each call, so every check sees the archive as it is at that
    // moment.
    const auto skins = [&] { return Archive::findObject<TouchStation>(panel)->getTaggedSkins(); };
    EXPECT_EQ(skins(), (std::map<std::uint32_t, std::uint8_t>{{8, 3}}));
    EXPECT_TRUE(has(UsageTracker::getStationsWithSkinTag(8), panel));
    EXPECT_FALSE(has(UsageTracker::getStationsWithSkinTag(7), panel));
    stack.undo();
    // One undo returns to the state before the first of the merged commands, when no tag had a
    // skin.
    EXPECT_TRUE(skins().empty());
    EXPECT_FALSE(has(UsageTracker::getStationsWithSkinTag(8), panel));
    EXPECT_EQ(stack.text(0), QStringLiteral("Assign skins to tags"));
}

} // namespace StationCommandsTestFile
