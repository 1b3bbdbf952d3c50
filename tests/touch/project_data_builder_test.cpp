/*
 * Checks the record that buildTouchProjectData makes for one touch station out of a stored
 * project. The fixture creates a real project and fills it inside an edit; each test then stores a
 * station, builds the record from its id and compares spaces, groups, tag sets, events, pages and
 * images with what SetUp put in. The later tests turn to the helpers around the builder: the space
 * set and subtree test, the display names from TextUtils, and the way a damaged access code
 * travels through the record into ProjectModel. The ids are handed out by the archive, so tests
 * compare against the fixture's members and not against fixed numbers.
 */
#include "model/stream_bytes.h"
#include "project_file/test_project.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/custom_tag_set.h"
#include "model/core/group.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "model/stations/touch_station.h"
#include "project_file/default_objects.h"
#include "text_utils/text_utils.h"
#include "touch/project_model.h"
#include "touch/touch_project_data.h"
#include "touch/touch_project_data_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ProjectDataBuilderTestFile {

using namespace Touch;
// The project's own objects, not the touch panels' objects of the same names.
using ::Group;
using ::Scene;
using ::Space;
using ::Tag;
using ::TagSet;

// A real project holding a space tree, scenes, groups, tag sets, events and
// touch stations:
//
//   0 (top) ── a (2) ── a1 (1), a2 (0)
//          └── b (1)
class TouchProject : public ::testing::Test
{
protected:
    // Objects refer to one another by id, so a target has to be added before whatever points to
    // it: parents before child spaces, spaces before scenes and groups, tags before tag sets and
    // events. Some names are left empty on purpose, to show the default name made from the user
    // number, such as "Space 2" for a.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        Archive::setCurrentDatabase(project.getDatabaseId());
        edit([&] {
            top = space(NoId, 0, QStringLiteral("Site"));
            a = space(top, 2, QString());
            a1 = space(a, 1, QStringLiteral("Lobby"));
            a2 = space(a, 0, QStringLiteral("Hall"));
            b = space(top, 1, QStringLiteral("Garden"));
            sceneInA1 = scene(a1, 4, QStringLiteral("Evening"));
            sceneInB = scene(b, 5, QStringLiteral("Night"));
            groupInA2 = group(static_cast<std::int32_t>(a2), 7, QStringLiteral("Downlights"));
            groupInB = group(static_cast<std::int32_t>(b), 8, QString());
            groupWithoutSpace = group(-1, 9, QStringLiteral("Loose"));
            tag1 = tag(1, QStringLiteral("Open"));
            tag2 = tag(2, QString());
            // The tags go in as tag2, tag1, against the order of their user numbers, so that a
            // test can tell whether the stored order survives.
            enabledSet = tagSet(true, {tag2, tag1});
            disabledSet = tagSet(false, {tag1});
            event(48, sceneInA1, true);
            event(47, tag1, false);
            auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
            LocaleData locale;
            locale.twelveHourClock = true;
            // An empty format differs from the default of a fresh record, "dd/MM/yyyy", so the
            // copy can be told from a value that was left alone.
            locale.dateFormat = QString();
            properties->setLocaleData(locale);
        });
    }

    // Runs the work inside one edit context and commits at the end, so objects added together are
    // stored together. Work that throws skips the commit.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // Stores the object in the array its own type names and returns the id that addObject writes
    // into the local variable. The pointer is moved into the archive call, so set every property
    // before calling this.
    template <class T>
    static std::uint32_t add(std::shared_ptr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }

    static std::uint32_t space(std::uint32_t parent, std::uint32_t number, const QString& name)
    {
        auto object = std::make_shared<Space>();
        object->setLocation(SpaceLocation{parent, {}});
        object->setUserNumber(number);
        object->setUserName(name);
        // Adding the number gives spaces with different numbers different colours: space 2 gets
        // 0x00112235. A colour copied from the wrong space would show up.
        object->setColour(0x00112233u + number);
        return add(object);
    }

    static std::uint32_t scene(std::uint32_t spaceId, std::uint32_t number, const QString& name)
    {
        auto object = std::make_shared<Scene>();
        object->setType(Scene::Static);
        object->setLocation(SpaceLocation{spaceId, {}});
        object->setUserNumber(number);
        object->setUserName(name);
        return add(object);
    }

    // The space id is signed here because a negative value means that no space is set. Callers
    // with a real space id have to cast it.
    static std::uint32_t group(std::int32_t spaceId, std::uint32_t number, const QString& name)
    {
        auto object = std::make_shared<Group>();
        if (spaceId >= 0)
            object->setSpaceGroup(spaceId);
        object->setUserNumber(number);
        object->setUserName(name);
        object->setColour(0x00abcdefu);
        return add(object);
    }

    static std::uint32_t tag(std::uint32_t number, const QString& name)
    {
        auto object = std::make_shared<Tag>();
        object->setUserNumber(number);
        object->setUserName(name);
        return add(object);
    }

    // The tags are inserted in the order given. Only the calendar flag is set; the control panel
    // flag keeps its default, which the tests expect to read as 1.
    static std::uint32_t tagSet(bool enabled, const std::vector<std::uint32_t>& tags)
    {
        auto object = std::make_shared<TagSet>();
        object->setEnabled(enabled);
        object->setUserName(enabled ? QStringLiteral("Mode") : QStringLiteral("Off"));
        object->setColour(0x00ff8800u);
        object->setEditableByCalendar(false);
        for (const std::uint32_t id : tags)
            object->insertTag(id);
        return add(object);
    }

    // Without a rule the event is expected to come out as not recurring. The array number decides
    // the kind of target: the tests expect 48 to give a scene and 47 a tag.
    static void event(std::uint32_t array, std::uint32_t target, bool recurring)
    {
        auto object = std::make_shared<Vesko::SchedulingEvent>();
        object->setDataObjectArray(array);
        object->setDataObjectId(target);
        if (recurring)
            object->setRule(Scheduling::RecurrenceRule::daily());
        add(object);
    }

    // Stores a station rooted at the given space, or covering the whole project for NoId, and
    // returns its id. The callback runs after the root and the empty page list are set and before
    // the object is stored, so it can replace either of them.
    std::uint32_t station(std::uint32_t root, const std::function<void(TouchStation&)>& setUp = {})
    {
        std::uint32_t id = 0;
        // The id leaves through the captured variable because edit() takes work that returns
        // nothing.
        edit([&] {
            auto object = std::make_shared<TouchStation>();
            object->setSpaceLocation(SpaceLocation{root, {}});
            object->setPageSets({});
            if (setUp)
                setUp(*object);
            id = add(object);
        });
        return id;
    }

    ProjectFileTest::TestProject project;
    QTemporaryDir files;
    // These ids stay 0 until SetUp has stored the objects. GoogleTest makes a new fixture object
    // for each test, so nothing carries over from one test to the next.
    std::uint32_t top = 0, a = 0, a1 = 0, a2 = 0, b = 0;
    std::uint32_t sceneInA1 = 0, sceneInB = 0;
    std::uint32_t groupInA2 = 0, groupInB = 0, groupWithoutSpace = 0;
    std::uint32_t tag1 = 0, tag2 = 0, enabledSet = 0, disabledSet = 0;
};

TEST_F(TouchProject, AStationBelowAParentSpaceGetsItsSubtreeAndTheParentListingOnlyTheRoot)
{
    const auto data = buildTouchProjectData(station(a));
    EXPECT_EQ(data->rootSpaceId, a);
    // The four spaces are a, a1, a2 and the parent top. The parent is there only to lead to a: it
    // has no name, scenes or groups, and it does not list its other child b.
    ASSERT_EQ(data->spaces.size(), 4u);
    const ProjectData::Space& parent = data->spaces.at(top);
    EXPECT_EQ(parent.childSpaceIds, std::set<SpaceId>{a});
    EXPECT_TRUE(parent.name.isEmpty());
    EXPECT_TRUE(parent.groupIds.empty() && parent.scenes.empty());
    EXPECT_EQ(data->spaces.count(b), 0u);

    struct Row
    {
        std::uint32_t id;
        QString name;
        std::uint32_t number;
        std::uint32_t sortPosition;
        std::set<SpaceId> children;
    };
    // Positions run from the parent downwards: top 0, a 1, a2 2, a1 3. a2 was created after a1 but
    // comes first, so the position does not follow the order of creation.
    const Row rows[] = {
        {a, QStringLiteral("Space 2"), 2, 1, {a1, a2}},
        {a1, QStringLiteral("Lobby"), 1, 3, {}},
        {a2, QStringLiteral("Hall"), 0, 2, {}},
    };
    for (const Row& row : rows) {
        const ProjectData::Space& space = data->spaces.at(row.id);
        EXPECT_EQ(space.name, row.name) << row.id;
        EXPECT_EQ(space.userNumber, row.number) << row.id;
        EXPECT_EQ(space.colour, 0x00112233u + row.number) << row.id;
        EXPECT_EQ(space.sortPosition, row.sortPosition) << row.id;
        EXPECT_EQ(space.childSpaceIds, row.children) << row.id;
    }
    EXPECT_EQ(data->spaces.at(top).sortPosition, 0u);

    // Whole maps are compared, so a scene or group that strayed in from b would fail the test just
    // as a missing one would.
    EXPECT_EQ(data->spaces.at(a1).scenes,
              (std::map<SceneId, ProjectData::Scene>{{sceneInA1, {4, QStringLiteral("Evening")}}}));
    EXPECT_EQ(data->groups, (std::map<GroupId, ProjectData::Group>{
                                {groupInA2, {7, QStringLiteral("Downlights"), 0x00abcdefu}}}));
    EXPECT_EQ(data->spaces.at(a2).groupIds, std::set<GroupId>{groupInA2});
}

TEST_F(TouchProject, TheWholeProjectStationTakesEverySpaceAndEveryGroupWithASpace)
{
    // NoId as the root selects all five spaces. Two of the three groups follow, as
    // groupWithoutSpace has no space to hang on. Here top is a proper member and keeps its name
    // "Site", unlike the bare parent of a station below it.
    const auto data = buildTouchProjectData(station(NoId));
    EXPECT_EQ(data->spaces.size(), 5u);
    EXPECT_EQ(data->groups.size(), 2u);
    EXPECT_EQ(data->groups.count(groupWithoutSpace), 0u);
    EXPECT_EQ(data->groups.at(groupInB).name, QStringLiteral("Group 8"));
    EXPECT_EQ(data->spaces.at(b).scenes.count(sceneInB), 1u);
    EXPECT_EQ(data->spaces.at(top).name, QStringLiteral("Site"));
}

TEST_F(TouchProject, EnabledTagSetsEventsAndDateConventionsAreCopied)
{
    const auto data = buildTouchProjectData(station(a));
    // The project holds two tag sets, but disabledSet is left out of the record.
    ASSERT_EQ(data->tagSets.size(), 1u);
    const ProjectData::TagSet& set = data->tagSets.front();
    EXPECT_EQ(set.id, enabledSet);
    EXPECT_EQ(set.name, QStringLiteral("Mode"));
    EXPECT_EQ(set.colour, 0x00ff8800u);
    EXPECT_EQ(set.editableByControlPanel, 1);
    EXPECT_EQ(set.editableByCalendar, 0);
    // Each tag reads id, name, number. The order is that of insertion, and the unnamed tag2
    // already carries its default name.
    EXPECT_EQ(set.tags, (std::vector<ProjectData::Tag>{{tag2, QStringLiteral("Tag 2"), 2},
                                                       {tag1, QStringLiteral("Open"), 1}}));
    ASSERT_EQ(data->scheduleEvents.size(), 2u);
    EXPECT_EQ(data->scheduleEvents[0].target, ProjectData::EventTarget::Scene);
    EXPECT_EQ(data->scheduleEvents[0].targetId, sceneInA1);
    EXPECT_TRUE(data->scheduleEvents[0].recurring);
    EXPECT_EQ(data->scheduleEvents[1].target, ProjectData::EventTarget::Tag);
    EXPECT_FALSE(data->scheduleEvents[1].recurring);
    EXPECT_TRUE(data->use12HourClock);
    // The empty format is copied as it stands. DateTimeFormat puts in the fallback later, when it
    // loads the record.
    EXPECT_EQ(data->dateFormat, QString());
}

TEST_F(TouchProject, AStationWithoutPagesGetsOneDefaultPageRecord)
{
    const auto data = buildTouchProjectData(station(a));
    ASSERT_EQ(data->pages.size(), 1u);
    const PageSet& pages = data->pages.front();
    // The default page set offers scene recall on the station's root space. In PageObject the 0
    // marks a space and the second value is its id.
    EXPECT_EQ(pages.fixturePages, (PageSet::FixturePages{
                                      {PageObject{0, a}, {PageTemplateEntry{PageTemplateType::SceneRecall, 0}}}}));
    EXPECT_TRUE(pages.projectPages.empty());
    for (const auto& zone : pages.welcomePage.zones) {
        EXPECT_EQ(zone.mode, WelcomePageZoneMode::Nothing);
        EXPECT_FALSE(zone.value.isValid());
    }
    EXPECT_EQ(pages.pageIdentifier.templateType, PageTemplateType::Invalid);
    EXPECT_FALSE(pages.pageIdentifier.object.has_value());
}

TEST_F(TouchProject, StationSettingsAndOneImageForTwoZonesShowingIt)
{
    // The builder passes stored files on as raw bytes, so the picture does not have to decode. The
    // length is passed explicitly.
    QByteArray picture("\x89PNG not really, but bytes all the same", 38);
    QUuid image;
    edit([&] { image = TarnelProjectResourceManager::ensure()->resources().addResourceData(files.path(), picture); });
    ASSERT_FALSE(image.isNull());
    // This id is not added to the resources, so no file stands behind it.
    const QUuid missing = QUuid::createUuid();
    const auto id = station(a, [&](TouchStation& s) {
        PageSet pages;
        pages.welcomePage.zones[0].mode = WelcomePageZoneMode::Image;
        pages.welcomePage.zones[1].mode = WelcomePageZoneMode::Image;
        // A text already stored in an image zone must give way to the URL of the zone's resource.
        pages.welcomePage.zones[1].value = QStringLiteral("kept out");
        s.setPageSets({pages, PageSet()});
        // Resource 0 belongs to zone 0 and resource 1 to zone 1. Both name the same image, and
        // since the record keys images by id, it holds the bytes once.
        s.setResourceId(0, image);
        s.setResourceId(1, image);
        s.setTheme({QUuid::createUuid(), 12});
        s.setDefaultSkin(3);
        s.setTaggedSkins({{tag1, 4}});
        s.setAccessCodeRequired(true);
        // A failing ASSERT in this lambda returns from the lambda alone. The station would still
        // be stored, without the settings that follow.
        ASSERT_TRUE(s.setAccessCode(QStringLiteral("0042")));
        s.setProjectPageNames({{PageTemplateType::Tags, QStringLiteral("Moods")}});
        s.setTagSetDisplayMode(TagSetDisplayMode::Paginated);
    });
    const auto data = buildTouchProjectData(id);
    ASSERT_EQ(data->pages.size(), 2u);
    const QString url = QStringLiteral("image://projectImages/") + image.toString(QUuid::WithoutBraces);
    EXPECT_EQ(data->pages[0].welcomePage.zones[0].value.toString(), url);
    EXPECT_EQ(data->pages[0].welcomePage.zones[1].value.toString(), url);
    EXPECT_EQ(data->images, (std::map<QUuid, QByteArray>{{image, picture}}));
    EXPECT_EQ(data->defaultSkin, 3);
    EXPECT_EQ(data->theme.second, 12u);
    EXPECT_EQ(data->taggedSkins, (std::map<TagId, SkinId>{{tag1, 4}}));
    EXPECT_TRUE(data->accessCodeRequired);
    // The code is kept as text, so its leading zeros survive.
    EXPECT_EQ(data->accessCode, QStringLiteral("0042"));
    EXPECT_EQ(data->pageNames.at(PageTemplateType::Tags), QStringLiteral("Moods"));
    EXPECT_EQ(data->tagSetDisplayMode, TagSetDisplayMode::Paginated);

    // An image whose file is gone leaves no entry, the zone keeps its URL.
    const auto other = station(a, [&](TouchStation& s) { s.setResourceId(0, missing); });
    EXPECT_TRUE(buildTouchProjectData(other)->images.empty());
}

TEST_F(TouchProject, AnIdThatNamesNoStationGivesAnEmptyRecord)
{
    // An unknown id still yields a record that can be dereferenced, equal to a default one, so
    // callers get no null pointer to handle.
    const auto data = buildTouchProjectData(12345);
    EXPECT_EQ(*data, ProjectData());
    EXPECT_EQ(data->rootSpaceId, 0u);
    EXPECT_EQ(data->defaultSkin, NoSkin);
    EXPECT_EQ(data->dateFormat, QStringLiteral("dd/MM/yyyy"));
}

TEST_F(TouchProject, TheStationSpaceSetAndTheSubtreeTestFollowTheTree)
{
    TouchStation station;
    station.setSpaceLocation(SpaceLocation{a, {}});
    // The set holds the root and everything below it. top is not in it, although the record for
    // the same station lists top as the parent.
    const Pellin::Bitvector set = stationSpaceSet(station);
    for (const std::uint32_t id : {top, a, a1, a2, b})
        EXPECT_EQ(Pellin::safeBitvectorTest(set, id), id == a || id == a1 || id == a2) << id;
    station.setSpaceLocation(SpaceLocation{NoId, {}});
    EXPECT_EQ(stationSpaceSet(station).count(), 5u);

    const auto lobby = Archive::findObject<Space>(a1);
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(isInStationSubtree(*lobby, a));
    // A space counts as part of its own subtree, and NoId as the root accepts the lobby as well.
    EXPECT_TRUE(isInStationSubtree(*lobby, a1));
    EXPECT_TRUE(isInStationSubtree(*lobby, NoId));
    EXPECT_FALSE(isInStationSubtree(*lobby, b));
}

TEST_F(TouchProject, AStoredCycleOfParentsEndsTheWalk)
{
    std::uint32_t x = 0, y = 0;
    edit([&] {
        x = space(NoId, 20, QStringLiteral("X"));
        y = space(x, 21, QStringLiteral("Y"));
        // The loop needs two steps, as y can name x as its parent only once x has an id. Then x is
        // moved below y, so going up from x gives y, x, y and so on without meeting a top space.
        auto looped = Archive::editObject<Space>(x);
        looped->setLocation(SpaceLocation{y, {}});
    });
    const auto data = buildTouchProjectData(station(a));
    EXPECT_EQ(data->spaces.count(x), 0u);
    // With the whole project selected x is still included, although no path from top leads to it.
    // The walk upwards must also end for a station at a, with the answer that x is outside.
    const auto whole = buildTouchProjectData(station(NoId));
    EXPECT_EQ(whole->spaces.count(x), 1u);
    EXPECT_FALSE(isInStationSubtree(*Archive::findObject<Space>(x), a));
}

TEST_F(TouchProject, DisplayNamesOfGroupsTagsAndTagSets)
{
    std::uint32_t unnumbered = 0, custom = 0, occupancy = 0;
    edit([&] {
        unnumbered = group(-1, 0, QString());
        auto customSet = std::make_shared<CustomTagSet>();
        customSet->setUserNumber(7);
        custom = add(customSet);
        auto occupancySet = std::make_shared<OccupancyTagSet>();
        occupancySet->setUserNumber(3);
        occupancy = add(occupancySet);
    });
    bool defaulted = false;
    // Certain high ids stand for built-in groups with fixed names. These do not count as defaulted
    // and get no number prefix, even when one is asked for with true.
    EXPECT_EQ(TextUtils::groupName(0xFFFE, true, &defaulted), QStringLiteral("Scenes"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(TextUtils::groupName(0xFFFC), QStringLiteral("Audio"));
    EXPECT_EQ(TextUtils::groupName(NoId), QString());
    // A group with neither name nor number becomes "Group 0", without a "0: " prefix, while group
    // 7 below does get its "7: ".
    EXPECT_EQ(TextUtils::groupName(unnumbered, true, &defaulted), QStringLiteral("Group 0"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(TextUtils::groupName(groupInA2, true), QStringLiteral("7: Downlights"));
    EXPECT_EQ(TextUtils::tagName(tag2, &defaulted), QStringLiteral("Tag 2"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(TextUtils::tagDefaultName(tag1), QStringLiteral("Tag 1"));
    // The prefix and the default name both use the number, hence "7: Custom 7". The occupancy
    // set's default name leaves its number 3 out.
    EXPECT_EQ(TextUtils::tagSetName(custom, true).text, QStringLiteral("7: Custom 7"));
    EXPECT_TRUE(TextUtils::tagSetName(custom).defaulted);
    EXPECT_EQ(TextUtils::tagSetName(occupancy).text, QStringLiteral("Occupancy"));
    EXPECT_EQ(TextUtils::tagSetName(enabledSet).text, QStringLiteral("Mode"));
    EXPECT_FALSE(TextUtils::tagSetName(enabledSet).defaulted);
    EXPECT_EQ(TextUtils::tagSetName(12345).text, QString());
    EXPECT_EQ(TextUtils::tagSetTypeName(9), QString());
    EXPECT_EQ(TextUtils::tagSetTypeName(10), QStringLiteral("Corvane Output"));
}

// A valid station is saved, its code is patched in the bytes and the result is loaded again, which
// brings in a value without going through setAccessCode.
TEST_F(TouchProject, AStoredNegativeAccessCodeNeverSwitchesProtectionOff)
{
    TouchStation original;
    original.setAccessCodeRequired(true);
    ASSERT_TRUE(original.setAccessCode(QStringLiteral("1234")));
    QByteArray bytes = TestBytes::saveToBytes(original);
    // The code's value (1234) and digit count (4), then -42 in its place.
    const QByteArray code("\x00\x00\x04\xD2\x00\x00\x00\x04", 8);
    // The pattern must occur exactly once, or the patch could hit some other field that happens to
    // hold the same bytes.
    const qsizetype at = bytes.indexOf(code);
    ASSERT_GE(at, 0);
    ASSERT_EQ(bytes.indexOf(code, at + 1), -1);
    // Only the four value bytes change; the digit count stays 4. As a signed number 0xFFFFFFD6 is
    // -42, and unsigned it is 4294967296 - 42 = 4294967254, the text expected below.
    bytes.replace(at, 4, QByteArray("\xFF\xFF\xFF\xD6", 4));
    auto damaged = std::make_shared<TouchStation>();
    TestBytes::loadFrom(*damaged, bytes, Archive::CurrentArchiveVersion);
    // Set after loading, so that the location read from the bytes does not replace it.
    damaged->setSpaceLocation(SpaceLocation{a, {}});
    std::uint32_t id = 0;
    edit([&] { id = add(damaged); });

    const auto data = buildTouchProjectData(id);
    EXPECT_EQ(data->accessCode, QStringLiteral("4294967254"));
    // The model asks for a code only when the text is all digits. "-42" would fail that test and
    // lift the protection, whereas the unsigned text keeps it on.
    ProjectModel model;
    model.load(*data);
    EXPECT_TRUE(model.accessCodeRequired());
}

} // namespace ProjectDataBuilderTestFile
