/*
 * Checks the texts that TextUtils builds for the keys naming fixtures, elements, groups and other
 * objects, and for the packed keys of group faders. Before a test runs, SetUp fills a fresh
 * project with named and unnamed objects and keeps the ids the archive hands out, and the tests
 * spell those ids byte by byte into keys. Lookups go through the current database, so it is
 * selected before anything is added. The tests then compare the texts with the options on and off,
 * the flag for defaulted names, translation, and whether a text is unique within a group.
 */
#include "text_utils/key_descriptions.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/adjustment.h"
#include "model/core/composition.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"
#include "project_file/test_project.h"
#include "recording_translator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace KeyDescriptionsTestFile {

// Ids above 255, so that a key read in the wrong byte order names nothing.
constexpr std::uint32_t LobbyId = 0x0103;
constexpr std::uint32_t UnnamedId = 0x0104;
constexpr std::uint32_t StageId = 0x0105;
constexpr std::uint32_t LonelyId = 0x0106;
// A space fader names its space in one byte.
constexpr std::uint32_t HallId = 7;
// Three different bytes, so that byte order shows: 01 02 03 in a key finds the entry, while 03 02
// 01 must find nothing.
constexpr std::uint32_t PixtureEntry = 0x010203;

// Builds a key from its leading bytes and leaves the rest zero, so key({5}) is a 5 followed by
// zeros. The list must not be longer than Bytes, as std::copy does not check the room left.
FixOrGroupKey key(std::initializer_list<std::uint8_t> bytes)
{
    FixOrGroupKey::Bytes raw{};
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    return FixOrGroupKey(raw);
}

// Keys carry ids with the high byte first: 0x0103 is written as 0x01 here and 0x03 from low(). The
// cast drops whatever lies above 16 bits.
std::uint8_t high(std::uint32_t id)
{
    return static_cast<std::uint8_t>(id >> 8);
}

std::uint8_t low(std::uint32_t id)
{
    return static_cast<std::uint8_t>(id);
}

// A real project holding a wash model (elements "Left" and "Right", patch
// points "Main" and "Aux"), fixture 12 "Lobby" and an unnamed fixture 13 of
// it, group 3 "Stage" (members: Lobby, the unnamed fixture, Lobby again by
// element index) and a group with Lobby alone, space 5 "Hall", composition 4
// "Wall", an unnamed adjustment 6, pixel matrix "Ceiling", pixture group 2
// "Pix", controller 1 "Rack" and a pixture container with entry 70 of the wash model.
class KeyDescriptions : public ::testing::Test
{
protected:
    // Runs anew for each test. The order matters: the project must exist before its database can
    // be selected, the tracker is activated before it is told of objects, and the model comes
    // before the fixtures built from it.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        Archive::setCurrentDatabase(project.getDatabaseId());
        edit([] { UsageTracker::activateProject(); });
        edit([&] {
            auto wash = std::make_shared<FixtureModel>();
            wash->getSpec().name = QStringLiteral("Wash");
            for (const char* name : {"Left", "Right"}) {
                FixtureModelElement element;
                element.elementIndex = static_cast<std::uint16_t>(wash->getElements().size());
                element.name = QString::fromLatin1(name);
                element.patchPoints = {{0, 1}};
                wash->addElement(element);
            }
            // Keys of kinds 9, 18 and 20 end in one of these group numbers: a last byte of 1 reads
            // "Aux", 0 reads "Main", and 7 or 9 has no name and gives an empty text.
            wash->setPatchGroupName(0, QStringLiteral("Main"));
            wash->setPatchGroupName(1, QStringLiteral("Aux"));
            model = add(wash);
            // Adding an object to the archive does not stand in for this call; the tracker is told
            // separately, once the object is in place.
            UsageTracker::addFixtureModel(*wash);

            addFixture(LobbyId, UserObjectId(12, "Lobby"));
            addFixture(UnnamedId, UserObjectId(13, ""));

            auto stage = std::make_shared<Group>();
            stage->setUserId(UserObjectId(3, "Stage"));
            stage->insertKey(FixOrGroupKey::makeFixture(LobbyId));
            stage->insertKey(FixOrGroupKey::makeFixture(UnnamedId));
            // A different key from the plain fixture key above, yet its text is also "12: Lobby".
            // The test of unique member texts depends on this pair.
            stage->insertKey(FixOrGroupKey::makeElementByIndex(LobbyId, 1));
            add(stage, StageId);
            auto lonely = std::make_shared<Group>();
            lonely->setUserId(UserObjectId(8, "Lonely"));
            lonely->insertKey(FixOrGroupKey::makeFixture(LobbyId));
            // The counterpart of Stage: Lobby has no second member here that could share its text.
            add(lonely, LonelyId);

            auto hall = std::make_shared<Space>();
            hall->setUserId(UserObjectId(5, "Hall"));
            hall->setLocation(SpaceLocation{0, QPointF(1, 1)});
            add(hall, HallId);
            UsageTracker::addSpace(*hall);

            auto wall = std::make_shared<Composition>();
            wall->setUserId(UserObjectId(4, "Wall"));
            composition = add(wall);
            auto adjustmentObject = std::make_shared<Adjustment>();
            // The name is left empty so that the text has to fall back on the user number, giving
            // "Adjustment 6".
            adjustmentObject->setUserId(UserObjectId(6, ""));
            adjustment = add(adjustmentObject);
            auto ceiling = std::make_shared<PixelMatrix>();
            ceiling->setUserId(UserObjectId(9, "Ceiling"));
            pixelMatrix = add(ceiling);
            auto rack = std::make_shared<Controller>();
            rack->setUserId(UserObjectId(1, "Rack"));
            // The id is fixed at 0 because the controller keys in the table are written with two
            // zero bytes.
            add(rack, 0);
            auto pix = std::make_shared<PixtureGroup>();
            pix->setUserId(UserObjectId(2, "Pix"));
            pixtureGroup = add(pix);

            auto container = std::make_shared<PixtureContainer>(PixtureContainer::MaxPixtures);
            Pixture entry;
            entry.userNumber = 70;
            entry.modelId = static_cast<std::uint16_t>(model);
            // The expected keys contain this entry number literally, so the container must store
            // the entry under exactly the number asked for. A failure here leaves the lambda, not
            // SetUp, so the edit is still committed.
            ASSERT_EQ(container->add(PixtureEntry, entry, wash.get()), PixtureEntry);
            pixtureContainer = add(container);
        });
        // Read back after the commit, since the element ids are assigned when the fixtures are
        // built. Index 1 is "Right", the second element of the model.
        lobbyElements = Archive::findObject<Fixture>(LobbyId)->getElementIds();
        ASSERT_EQ(lobbyElements.size(), 2u);
    }

    // Runs the work inside one edit and commits it at the end. If the work throws, the commit is
    // not reached.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // With no id given the archive picks one and writes it back into the parameter, which is then
    // returned. The pointer is taken by value, so a caller can go on using its own copy after the
    // move.
    template <class T>
    static std::uint32_t add(std::shared_ptr<T> object, Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }

    // Needs the member model to be set already, because the elements are created from it. The
    // fixture enters the archive first, and the tracker sees it last, with its elements and user
    // id complete.
    void addFixture(std::uint32_t id, const UserObjectId& userId)
    {
        auto fixture = std::make_shared<Fixture>();
        add(fixture, id);
        ASSERT_TRUE(fixture->initialiseFromModel(model));
        fixture->setUserId(userId);
        UsageTracker::addFixture(*fixture);
    }

    ProjectFileTest::TestProject project;
    std::uint32_t model = 0, composition = 0, adjustment = 0, pixelMatrix = 0, pixtureGroup = 0, pixtureContainer = 0;
    std::vector<std::uint32_t> lobbyElements;
};

// Runs one table through the three option settings. An empty expected text means that the key
// names nothing, or, for an unnamed fixture with name-only, that there is no name to show.
TEST_F(KeyDescriptions, EveryKindHasItsText)
{
    const QString controller = "1: Rack";
    const std::uint32_t right = lobbyElements[1];
    // The keys below write the container's high byte as 0, so its id has to stay below 256.
    const std::uint8_t c = low(pixtureContainer);
    struct Case
    {
        // The three text columns stand in the order of the three calls in the loop below; no row
        // asks for both options together.
        FixOrGroupKey key;
        QString plain;       // both options off
        QString withFixture; // with-fixture
        QString nameOnly;    // name-only
    };
    // Rows often come in pairs, one that resolves and one that just misses. Kind 2 with element
    // 0xFFF0 finds no element, yet with-fixture still yields "12: Lobby" from the fixture half. In
    // the kind 14 row, 0x12 splits into target 1, "Secondary", and index 2, shown counted from one
    // as "[3]".
    const Case cases[] = {
        {key({0}), "", "", ""},
        {key({1, high(LobbyId), low(LobbyId)}), "12: Lobby", "12: Lobby", "Lobby"},
        {key({1, high(UnnamedId), low(UnnamedId)}), "13: ", "13: ", ""},
        {key({1, low(LobbyId), high(LobbyId)}), "", "", ""},
        {key({2, high(LobbyId), low(LobbyId), high(right), low(right)}), "Right", "12: Lobby - Right", "Right"},
        {key({2, high(LobbyId), low(LobbyId), 0xFF, 0xF0}), "", "12: Lobby", ""},
        {key({3, high(StageId), low(StageId)}), "3: Stage", "3: Stage", "Stage"},
        {key({3, 0xFF, 0xFD}), "Controllers", "Controllers", "Controllers"},
        {key({4, high(pixelMatrix), low(pixelMatrix)}), "Ceiling", "Ceiling", "Ceiling"},
        {key({5}), "Scenes", "Scenes", "Scenes"},
        {key({6, 0x0F, 0xFF}), "", "", ""},
        {key({7, high(LobbyId), low(LobbyId), 1}), "12: Lobby", "12: Lobby", "Lobby"},
        {key({8, 0x0F, 0xFF, 2}), "", "", ""},
        {key({9, high(LobbyId), low(LobbyId), 1}), "Aux", "Aux", "Aux"},
        {key({9, high(LobbyId), low(LobbyId), 7}), "", "", ""},
        {key({10, 0, 0}), controller, controller, controller},
        {key({11, 0, c, 0x01, 0x02, 0x03}), "70: Wash", "70: Wash", "70: Wash"},
        {key({11, 0, c, 0x01, 0x02, 0x04}), "", "", ""},
        {key({12, high(composition), low(composition)}), "4: Wall", "4: Wall", "Wall"},
        {key({13, 0, 0, 255}), "All Content Targets", "All Content Targets", "All Content Targets"},
        {key({13, 0, 0, 1}), "Secondary", "Secondary", "Secondary"},
        {key({14, 0, 0, 0, 0x12}), "Secondary [3]", "Secondary [3]", "Secondary [3]"},
        {key({15}), "Adjustments", "Adjustments", "Adjustments"},
        {key({16, high(adjustment), low(adjustment)}), "6: Adjustment 6", "6: Adjustment 6", "Adjustment 6"},
        {key({17}), "All Fixtures", "All Fixtures", "All Fixtures"},
        {key({18, 0, c, 0x01, 0x02, 0x03, 0}), "Main", "Main", "Main"},
        {key({18, 0, c, 0x01, 0x02, 0x03, 9}), "", "", ""},
        {key({18, 0, c, 0x03, 0x02, 0x01, 0}), "", "", ""},
        {key({19, 0, 40}), "Simulation audio", "Simulation audio", "Simulation audio"},
        {key({19, 0, 0}), controller + " audio", controller + " audio", controller + " audio"},
        {key({20, high(LobbyId), low(LobbyId), 0}), "Main", "Main", "Main"},
        {key({21, high(pixtureGroup), low(pixtureGroup)}), "2: Pix", "2: Pix", "2: Pix"},
        {key({22, high(HallId), low(HallId)}), "5: Hall", "5: Hall", "Hall"},
        {key({23, high(LobbyId), low(LobbyId)}), "", "", ""},
        {key({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "", "", ""},
    };
    for (const Case& k : cases) {
        // The kind and the fourth byte identify the failing row. They are cast to int because a
        // stream would print a uint8_t as a character.
        const auto& b = k.key.bytes();
        EXPECT_EQ(TextUtils::fixOrGroupKeyName(k.key, false, false), k.plain) << int(b[0]) << " " << int(b[3]);
        EXPECT_EQ(TextUtils::fixOrGroupKeyName(k.key, true, false), k.withFixture) << int(b[0]) << " " << int(b[3]);
        EXPECT_EQ(TextUtils::fixOrGroupKeyName(k.key, false, true), k.nameOnly) << int(b[0]) << " " << int(b[3]);
    }
    // Every byte 0xFF in every kind reads nothing beyond the key.
    for (int kind = 0; kind < 256; ++kind)
        TextUtils::fixOrGroupKeyName(key({std::uint8_t(kind), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), true, false);
}

// The flag reports that a text used a made-up name instead of one given by the user, as with the
// unnamed adjustment.
TEST_F(KeyDescriptions, TheDefaultedFlagAndTranslations)
{
    bool defaulted = false;
    TextUtils::fixOrGroupKeyName(key({16, high(adjustment), low(adjustment)}), false, false, &defaulted);
    EXPECT_TRUE(defaulted);
    // The flag is still true from the call before, so this also shows that a named object actively
    // clears it.
    TextUtils::fixOrGroupKeyName(key({3, high(StageId), low(StageId)}), false, false, &defaulted);
    EXPECT_FALSE(defaulted);
    // A fixed text such as "Scenes" leaves the flag alone. Setting it to true first is what tells
    // untouched from cleared.
    defaulted = true;
    TextUtils::fixOrGroupKeyName(key({5}), false, false, &defaulted);
    EXPECT_TRUE(defaulted);

    // Created this late because it marks each text it translates with its context; the calls
    // before it run without it.
    TextTestSupport::RecordingTranslator translator;
    EXPECT_EQ(TextUtils::fixOrGroupKeyName(key({17}), false, false), "[QObject|]All Fixtures");
    EXPECT_EQ(TextUtils::fixOrGroupKeyName(key({19, 0, 40}), false, false), "[QObject|]Simulation audio");
}

TEST_F(KeyDescriptions, GroupFaderKeys)
{
    // The low part selects the kind and the top holds the target: 0x01050001 is kind 1 with group
    // 0x0105 in the upper 16 bits. Kind 2 keeps a content target in the top byte, so 0x01000002
    // reads "Secondary".
    const std::uint32_t group = StageId << 16 | 1;
    EXPECT_EQ(TextUtils::groupFaderKeyName(group, true), "3: Stage");
    EXPECT_EQ(TextUtils::groupFaderKeyName(group, false), "Stage");
    EXPECT_EQ(TextUtils::groupFaderKeyName(1u << 24 | 2, false), "Secondary");
    EXPECT_EQ(TextUtils::groupFaderKeyName(0xFFu << 24 | 2, false), "All Content Targets");
    // Neither 4 nor all ones is a known kind, and both give the fixed text instead of an empty
    // one.
    EXPECT_EQ(TextUtils::groupFaderKeyName(4, false), "Invalid GroupFaderKey");
    EXPECT_EQ(TextUtils::groupFaderKeyName(0xFFFFFFFF, false), "Invalid GroupFaderKey");
    // The low four bits are the index, shown plus one, and the next four the target. Bits above
    // those are ignored: 0xFF0F is target 0, index 15, so "Primary [16]". Target 15 has no name
    // and reads "Unknown".
    EXPECT_EQ(TextUtils::contentTargetIndexName(0x12), "Secondary [3]");
    EXPECT_EQ(TextUtils::contentTargetIndexName(0xFF0F), "Primary [16]");
    EXPECT_EQ(TextUtils::contentTargetIndexName(0x00F0), "Unknown [1]");
}

// A text is unique when no member of the group other than the one passed in has it; that member is
// told apart by its key, not by its fixture.
TEST_F(KeyDescriptions, MemberTextsAreUniqueUnlessAnotherMemberHasThem)
{
    const FixOrGroupKey lobby = FixOrGroupKey::makeFixture(LobbyId);
    const FixOrGroupKey lobbyElement = FixOrGroupKey::makeElementByIndex(LobbyId, 1);
    // The member itself does not count; the same fixture by element index does.
    EXPECT_FALSE(TextUtils::isUniqueMemberName(StageId, lobby, "12: Lobby"));
    // The same clash from the other side: now the plain fixture key is the other member.
    EXPECT_FALSE(TextUtils::isUniqueMemberName(StageId, lobbyElement, "12: Lobby"));
    // The comparison is exact: case counts, and "13" is not taken for the unnamed fixture's "13:
    // ", which keeps its colon and space.
    EXPECT_TRUE(TextUtils::isUniqueMemberName(StageId, lobby, "12: lobby"));
    EXPECT_TRUE(TextUtils::isUniqueMemberName(StageId, lobby, "13"));
    EXPECT_FALSE(TextUtils::isUniqueMemberName(StageId, lobby, "13: "));
    EXPECT_TRUE(TextUtils::isUniqueMemberName(LonelyId, lobby, "12: Lobby"));
    // No group has this id, so there is no member to clash with and the text counts as unique.
    EXPECT_TRUE(TextUtils::isUniqueMemberName(0xFFF0, lobby, "12: Lobby"));
}

} // namespace KeyDescriptionsTestFile
