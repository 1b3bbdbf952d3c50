/*
 * Runs the station operations on a test project with a small tree of spaces: creating, copying,
 * moving, deleting and restoring touch stations, and giving them images and a theme. The fixture
 * builds the spaces and groups, and each test creates its own stations inside edit and checks the
 * committed result. Several tests take a snapshot of the saved objects and require no difference
 * after an undo or after a call with nothing to do. Image use is checked by comparing the stored
 * counter with a fresh count over the stations.
 */
#include "operations/capacity_guard.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "operations/touch_theme_catalogue.h"
#include "resource_project.h"

#include "media/tarnel_project_resource_manager.h"
#include "model/core/group.h"
#include "model/core/remote_device.h"
#include "model/stations/touch_station.h"

#include <QPolygonF>

namespace StationOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// Stands for no object: the parent of the outermost space, and the result of copying a station
// that does not exist.
constexpr std::uint32_t None = 0xFFFFFFFFu;

// A catalogue with at most one theme. The member is public so that a test can begin with an empty
// catalogue and fill it later.
class OneTheme : public TouchThemeCatalogue
{
public:
    std::optional<TouchThemeInfo> firstTheme() const override { return theme; }
    std::optional<TouchThemeInfo> findTheme(const QUuid& key) const override
    {
        // The first operand keeps the key from being read while no theme is set; the result is
        // then empty as well.
        return theme && theme->key == key ? theme : std::nullopt;
    }
    std::optional<TouchThemeInfo> theme;
};

class Stations : public ResourceProjectTest
{
protected:
    void SetUp() override
    {
        // Must run first, because the edit below needs the project that the base class sets up.
        ResourceProjectTest::SetUp();
        edit([&] {
            // Builds the tree with a and b inside top, and a1 inside a. Parents come first, since
            // each call needs the id of its parent.
            top = createSpace({0, 0}, QPolygonF(QRectF(0, 0, 1000, 1000)), None);
            a = createSpace({10, 10}, QPolygonF(QRectF(0, 0, 100, 100)), top);
            a1 = createSpace({5, 5}, QPolygonF(QRectF(0, 0, 50, 50)), a);
            b = createSpace({500, 10}, QPolygonF(QRectF(0, 0, 100, 100)), top);
            // This group is tied to space b, the ordinary one to no space. The relocation test
            // needs both to show that a group's page goes when its space is out of reach.
            auto automatic = std::make_shared<Group>();
            automatic->setSpaceGroup(static_cast<std::int32_t>(b));
            automaticOfB = static_cast<std::uint32_t>(add(automatic));
            ordinary = static_cast<std::uint32_t>(add(std::make_shared<Group>()));
        });
    }

    // Callers vary number and space. The position {1, 2} is fixed, and the relocation test expects
    // it back in its record.
    StationSpec spec(std::uint32_t number, std::uint32_t space) const
    {
        StationSpec result;
        result.model.modelClass = StationModelClass::TouchPanel;
        result.model.hardwareType = 111;
        result.userNumber = number;
        result.userName = QStringLiteral("Panel");
        result.location = SpaceLocation{space, {1, 2}};
        result.controllerId = 0;
        return result;
    }

    // Reads the stored counter. A key the project does not know also gives 0, so 0 does not tell
    // an unused image from a missing one.
    static std::int32_t imageCount(const QUuid& key)
    {
        const auto* resource = TarnelProjectResourceManager::find()->resources().getResource(key);
        return resource ? resource->useCounts[5] : 0;
    }

    // Counts from scratch, slot by slot over the touch stations, so a station with the image in
    // two slots counts twice. Comparing this with imageCount after an operation shows a counter
    // that has drifted.
    static std::int32_t imageRecount(const QUuid& key)
    {
        std::int32_t count = 0;
        for (auto it = Archive::ObjectIterator<TouchStation>::begin(); it.next();) {
            for (const auto& [slot, resource] : it->getResources())
                count += resource.resourceId == key ? 1 : 0;
        }
        return count;
    }

    std::uint32_t top = 0;
    std::uint32_t a = 0;
    std::uint32_t a1 = 0;
    std::uint32_t b = 0;
    std::uint32_t automaticOfB = 0;
    std::uint32_t ordinary = 0;
};

TEST_F(Stations, CapacityGuard)
{
    // Asked of the project and not written as a number, so the test holds for any array capacity.
    // A request for exactly this many must pass without a message; once they are used up, a
    // request for one must fail.
    const std::uint64_t free = freeCapacity(50);
    bool answer = false;
    EXPECT_TRUE(shownBy([&] { answer = checkStationCapacity(messages, free); }).empty());
    EXPECT_TRUE(answer);
    edit([&] {
        for (std::uint64_t i = 0; i < free; ++i)
            add(std::make_shared<TouchStation>());
    });
    const std::vector<Message> boxes = shownBy([&] { answer = checkStationCapacity(messages, 1); });
    EXPECT_FALSE(answer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("There is insufficient capacity to create these stations."));
    EXPECT_EQ(boxes[0].detail, QStringLiteral("You can only create 0 more stations in this project."));
}

TEST_F(Stations, DeleteAndRestoreGiveBackIdNumberAndDevice)
{
    std::uint32_t id = 0;
    std::uint32_t device = 0;
    edit([&] {
        id = createStation(spec(5, a));
        device = createStationRemoteDevice(spec(5, a), id);
    });
    EXPECT_EQ(committed<RemoteDevice>(device)->getStationId(), static_cast<std::int32_t>(id));
    EXPECT_EQ(committed<RemoteDevice>(device)->getNumber(), 5);
    // Taken with station and device in place. The last check needs both back with their ids and
    // contents.
    const SavedObjects before = savedObjects();
    DeletedStation deleted;
    edit([&] { deleted = deleteStation(id, resources()); });
    EXPECT_FALSE(committed<Station>(id));
    EXPECT_FALSE(committed<RemoteDevice>(device));
    EXPECT_TRUE(UsageTracker::isUserNumberFree(50, 5));
    // Read after the delete, when number 5 is free again. Restoring must take 5 back without
    // moving this hint.
    const std::uint32_t hint = UsageTracker::peekUserNumber(50);
    edit([&] { restoreStation(deleted, resources()); });
    EXPECT_EQ(UsageTracker::peekUserNumber(50), hint);
    EXPECT_FALSE(UsageTracker::isUserNumberFree(50, 5));
    EXPECT_TRUE(UsageTracker::getSpaceStationBits(a).test(id));
    EXPECT_EQ(UsageTracker::getRemoteDeviceOfStation(id), device);
    EXPECT_TRUE(changesSince(before).empty());
}

TEST_F(Stations, AStationWithoutDeviceRestoresNone)
{
    std::uint32_t id = 0;
    edit([&] { id = createStation(spec(1, a)); });
    // Counted before the delete, so an equal count at the end shows that restoring did not make up
    // a device.
    const std::uint32_t devices = Archive::getArrayObjectCount(20);
    DeletedStation deleted;
    edit([&] { deleted = deleteStation(id, resources()); });
    EXPECT_TRUE(deleted.remoteDevice.isNull());
    edit([&] { restoreStation(deleted, resources()); });
    EXPECT_EQ(Archive::getArrayObjectCount(20), devices);
}

TEST_F(Stations, MovingKeepsPagesToTheNewSubtree)
{
    // The station will move from top into a, so afterwards its pages may refer to a and a1 but not
    // to top or b. The group tied to b has to go with it, while the ordinary group stays.
    PageSet page;
    for (const std::uint32_t space : {top, a, a1, b})
        page.fixturePages[Touch::PageObject{0, space}] = {};
    page.fixturePages[Touch::PageObject{1, automaticOfB}] = {};
    page.fixturePages[Touch::PageObject{1, ordinary}] = {};
    // Zone 0 shows b and zone 1 shows a1, so the move must clear the first, both mode and value,
    // and keep the second.
    page.welcomePage.zones[0].mode = Touch::WelcomePageZoneMode::ScenesPanel;
    page.welcomePage.zones[0].value = QVariant(b);
    page.welcomePage.zones[1].mode = Touch::WelcomePageZoneMode::ScenesPanel;
    page.welcomePage.zones[1].value = QVariant(a1);
    page.pageIdentifier.object = Touch::PageObject{0, b};
    StationSpec created = spec(1, top);
    created.pages = {page};
    std::uint32_t id = 0;
    edit([&] { id = createStation(created); });

    std::vector<StationRelocation> records = {{id, SpaceLocation{a, {3, 3}}}};
    edit([&] { relocateStations(records); });
    const PageSet& moved = committed<TouchStation>(id)->getPageSets().front();
    std::vector<Touch::PageObject> kept;
    for (const auto& [item, entries] : moved.fixturePages)
        kept.push_back(item);
    // In the map's own order: the spaces with a before a1, then the group.
    EXPECT_EQ(kept, (std::vector<Touch::PageObject>{{0, a}, {0, a1}, {1, ordinary}}));
    EXPECT_EQ(moved.welcomePage.zones[0].mode, Touch::WelcomePageZoneMode::Nothing);
    EXPECT_FALSE(moved.welcomePage.zones[0].value.isValid());
    EXPECT_EQ(moved.welcomePage.zones[1].mode, Touch::WelcomePageZoneMode::ScenesPanel);
    EXPECT_FALSE(moved.pageIdentifier.object.has_value());
    EXPECT_TRUE(UsageTracker::getSpaceStationBits(a).test(id));
    EXPECT_FALSE(UsageTracker::getSpaceStationBits(top).test(id));
    // The record now holds the place the station came from, in exchange for the one it was given.
    EXPECT_EQ(records.front().location, (SpaceLocation{top, {1, 2}}));
}

TEST_F(Stations, DeletedSpacesAndGroupsLeaveThePages)
{
    PageSet page;
    page.fixturePages[Touch::PageObject{0, a}] = {};
    page.fixturePages[Touch::PageObject{1, ordinary}] = {};
    StationSpec created = spec(1, top);
    created.pages = {page};
    std::uint32_t id = 0;
    edit([&] { id = createStation(created); });
    // Bits are indexed by object id, so the set is sized to the capacity of the array and not to
    // the number of stations.
    Pellin::Bitvector stations(Archive::getArrayCapacity(50));
    stations.set(id);
    Pellin::Bitvector spaces(Archive::getArrayCapacity(45));
    // No page refers to b, so the first call has nothing to remove and must leave the saved
    // objects as they are.
    spaces.set(b);
    const SavedObjects before = savedObjects();
    edit([&] { removeSpacesFromTouchStations(spaces, stations); });
    EXPECT_TRUE(changesSince(before).empty());
    // Bit b stays set as well. The page of a goes and the group's page remains, which gives the
    // size of 1. Space a still exists in the project: the operation goes by the bits it is given.
    spaces.set(a);
    edit([&] { removeSpacesFromTouchStations(spaces, stations); });
    EXPECT_EQ(committed<TouchStation>(id)->getPageSets().front().fixturePages.size(), 1u);
    Pellin::Bitvector groups(Archive::getArrayCapacity(5));
    groups.set(ordinary);
    edit([&] { removeGroupsFromTouchStations(groups, stations); });
    EXPECT_TRUE(committed<TouchStation>(id)->getPageSets().front().fixturePages.empty());
}

TEST_F(Stations, ImageReferencesStayEqualToARecount)
{
    const QString picture = writeFile("welcome.png", "welcome image");
    std::uint32_t id = 0;
    edit([&] {
        id = createStation(spec(1, a));
        setTouchStationImage(0, *Archive::editObject<TouchStation>(id), resources(), picture);
    });
    const QUuid key = committed<TouchStation>(id)->getResourceId(0);
    ASSERT_FALSE(key.isNull());
    EXPECT_EQ(imageCount(key), 1);
    // The path it already has changes no count.
    edit([&] { setTouchStationImage(0, *Archive::editObject<TouchStation>(id), resources(), picture); });
    EXPECT_EQ(imageCount(key), 1);

    std::uint32_t copy = 0;
    // The copy refers to the same resource, so the count rises from 1 to 2. Deleting the copy
    // takes it down to 1, and restoring brings it back to 2.
    edit([&] { copy = copyStation(id, spec(2, b), resources()); });
    EXPECT_EQ(committed<TouchStation>(copy)->getResourceId(0), key);
    EXPECT_EQ(imageCount(key), imageRecount(key));
    EXPECT_EQ(imageCount(key), 2);
    DeletedStation deleted;
    edit([&] { deleted = deleteStation(copy, resources()); });
    EXPECT_EQ(imageCount(key), imageRecount(key));
    edit([&] { restoreStation(deleted, resources()); });
    EXPECT_EQ(imageCount(key), imageRecount(key));
    // No station has id 77 here. The copy must report that through its result.
    edit([&] { EXPECT_EQ(copyStation(77, spec(3, b), resources()), None); });

    // An empty path drops the reference and empties the slot.
    edit([&] { setTouchStationImage(0, *Archive::editObject<TouchStation>(id), resources(), QString()); });
    EXPECT_TRUE(committed<TouchStation>(id)->getResourceId(0).isNull());
    // The copy still shows the image, so the count falls to 1 and not to 0.
    EXPECT_EQ(imageCount(key), imageRecount(key));
}

TEST_F(Stations, AnUnreadableWelcomeImageIsRefusedAndTheSlotKeepsItsImage)
{
    const QString picture = writeFile("welcome.png", "welcome image");
    std::uint32_t id = 0;
    edit([&] {
        id = createStation(spec(1, a));
        EXPECT_TRUE(setTouchStationImage(0, *Archive::editObject<TouchStation>(id), resources(), picture));
    });
    const QUuid key = committed<TouchStation>(id)->getResourceId(0);
    const auto before = savedObjects();
    // A path in the test's folder where no file was written, so reading it must fail.
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    edit([&] {
        // Slot 0 has an image and slot 1 has none: a refusal must neither clear the one nor start
        // a reference in the other.
        EXPECT_FALSE(setTouchStationImage(0, *Archive::editObject<TouchStation>(id), resources(), missing));
        EXPECT_FALSE(setTouchStationImage(1, *Archive::editObject<TouchStation>(id), resources(), missing));
    });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(imageCount(key), 1);
    // The resource index is itself a project object: read inside a transaction.
    edit([&] { EXPECT_TRUE(resources().findResourceKey(missing).isNull()); });
}

TEST_F(Stations, DefaultThemeIsTheCataloguesFirst)
{
    std::uint32_t id = 0;
    edit([&] { id = createStation(spec(1, a)); });
    OneTheme catalogue;
    const SavedObjects before = savedObjects();
    // With an empty catalogue there is no theme to apply, and the station must stay as it was.
    edit([&] { applyDefaultTouchTheme(id, catalogue); });
    EXPECT_TRUE(changesSince(before).empty());
    // Skin 9 comes first in the list although 2 is lower, so the last check tells the first from
    // the smallest. The key is new on each run and is therefore compared through the catalogue.
    catalogue.theme = TouchThemeInfo{QUuid::createUuid(), 4, {9, 2}};
    edit([&] { applyDefaultTouchTheme(id, catalogue); });
    const auto station = committed<TouchStation>(id);
    EXPECT_EQ(station->getTheme().first, catalogue.theme->key);
    EXPECT_EQ(station->getTheme().second, 4u);
    EXPECT_EQ(station->getDefaultSkin(), 9);
}

} // namespace StationOperationsTestFile
