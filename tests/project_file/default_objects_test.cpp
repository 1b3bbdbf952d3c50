// The default objects of a project and the initial content of a new one.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/gui_features.h"
#include "model/core/object_folder.h"
#include "model/core/project_properties.h"
#include "model/core/timecode_buses.h"
#include "model/core/triggers.h"
#include "model/interfaces/io_m_type_tracker.h"
#include "model/output/project_replication.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/function.h"
#include "model/programming/fx_table.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "project_file/default_objects.h"
#include "project_file/ensure_object.h"
#include "project_file/project_session.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace DefaultObjectsTestFile {

// Gives each test a project database of its own, created before the test and cleaned up after it.
// Tests that need several steps within one edit open their own edit context instead of calling
// ensure().
class DefaultObjects : public ::testing::Test
{
protected:
    void SetUp() override { db = createProjectDatabase(); }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // Commits in a context that ends before the method returns, so callers look at the result with
    // no edit open.
    void ensure()
    {
        Archive::EditContext edit(db);
        ensureDefaultObjects(db);
        edit.commit();
    }

    // Returns the code of an archive exception, or -1 when the callback ends normally. Exceptions
    // of other types pass through and fail the test.
    int errorCode(const std::function<void()>& code)
    {
        try {
            code();
        } catch (const Archive::archive_exception& error) {
            return error.code();
        }
        return -1;
    }

    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(DefaultObjects, AnEmptyProjectGetsEveryObjectAndASecondRunChangesNothing)
{
    ensure();
    // This list and the next one together cover ids 0 to 21: 17 places must be filled and 5 must
    // stay empty. A new default object in this array needs its id moved from one list to the other
    // or added here.
    for (Archive::ObjectId id : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 13u, 14u, 15u, 17u, 18u, 21u})
        EXPECT_TRUE(Archive::get(0, id, db).holdsObject()) << "misc " << id;
    for (Archive::ObjectId id : {1u, 12u, 16u, 19u, 20u})
        EXPECT_FALSE(Archive::get(0, id, db).holdsObject()) << "misc " << id;
    EXPECT_TRUE(Archive::ConstObjectPtr<TriggerDirectory>(Archive::get(0, 7, db)));
    EXPECT_TRUE(Archive::findObject<ProjectProperties>(0, db));
    EXPECT_TRUE(Archive::findObject<GuiFeatures>(2, db));

    // The position in this list is the group id, so group 1 must be called "All Fixtures".
    const char* names[] = {"All Groups", "All Fixtures", "All Pixel Matrices"};
    for (Archive::ObjectId id = 0; id < 3; ++id) {
        const auto group = Archive::findObject<Group>(id, db);
        // Stops the test here, since the checks below would dereference a null group.
        ASSERT_TRUE(group) << id;
        EXPECT_TRUE(group->isSystemGroup());
        EXPECT_EQ(group->getUserName(), QString::fromLatin1(names[id]));
    }
    // Group 0 refers to group 1 by a group key and does not copy its members; group 1 itself
    // starts empty.
    EXPECT_EQ(Archive::findObject<Group>(0, db)->getMembers(), std::vector<FixOrGroupKey>({FixOrGroupKey::makeGroup(1)}));
    EXPECT_EQ(FixOrGroupKey::makeGroup(1).getKind(), 3);
    EXPECT_EQ(Archive::findObject<Group>(1, db)->getMembers().size(), 0u);

    for (Archive::ObjectId id = 0; id < 4; ++id)
        EXPECT_TRUE(Archive::findObject<ObjectFolder>(id, db)) << id;
    // View states run from 0 to 15 with a gap at 10, which is checked separately.
    for (Archive::ObjectId id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u, 13u, 14u, 15u})
        EXPECT_TRUE(Archive::get(35, id, db).holdsObject()) << "view state " << id;
    EXPECT_FALSE(Archive::get(35, 10, db).holdsObject());
    // The totals catch surplus objects, which checks of single ids would miss.
    EXPECT_EQ(Archive::getArrayObjectCount(32, db), 14u);
    EXPECT_EQ(Archive::getArrayObjectCount(33, db), 18u);
    EXPECT_EQ(Archive::getArrayObjectCount(31, db), 8u);
    EXPECT_EQ(Archive::findObject<ProjectReplication>(0, db)->getUuid(), Archive::getDatabaseUniqueId(db));

    // The undo data is read while this edit is still open, which is why ensure() with its commit
    // is not used. Undo data that stays empty shows that the second run neither added nor changed
    // an object.
    Archive::EditContext again(db);
    ensureDefaultObjects(db);
    EXPECT_TRUE(Archive::getEditUndoData(db).empty()) << "the second run touched objects";
}

TEST_F(DefaultObjects, GroupZeroGainsGroupOneOnlyInTheRunThatCreatesIt)
{
    {
        // Group 1 exists before the run, so the run has only group 0 of this pair to create. Group
        // 0 then stays empty, whereas in a project without either group it gets group 1 as its
        // member.
        Archive::EditContext edit(db);
        auto fixtures = std::make_shared<Group>();
        fixtures->setSystemGroup();
        Archive::ObjectId id = 1;
        Archive::addObject(5, id, Archive::PointerBase(fixtures), db);
        edit.commit();
    }
    ensure();
    EXPECT_TRUE(Archive::findObject<Group>(0, db)->getMembers().empty());
}

TEST_F(DefaultObjects, TimelinesGetACueListUnderTheirOwnId)
{
    {
        Archive::EditContext edit(db);
        // Timelines 3 and 7 are added, but only 7 gets a cue list in advance. The run must
        // therefore add a cue list at 3 and leave the one at 7 alone.
        for (Archive::ObjectId wanted : {3u, 7u}) {
            Archive::ObjectId id = wanted;
            Archive::addObject(14, id, Archive::PointerBase(std::make_shared<Timeline>()), db);
        }
        Archive::ObjectId id = 7;
        auto own = std::make_shared<Cuelist>();
        Archive::addObject(15, id, Archive::PointerBase(own), db);
        edit.commit();
    }
    const auto before = Archive::get(15, 7, db);
    ensure();
    EXPECT_TRUE(Archive::findObject<Cuelist>(3, db));
    // Compares the objects themselves and not their content, so replacing the cue list with an
    // equal one would fail as well.
    EXPECT_EQ(Archive::get(15, 7, db).object(), before.object()) << "an existing cue list stays";
    // Exactly the cue lists 3 and 7 may exist; a second one for timeline 7 under another id would
    // make the count 3.
    EXPECT_EQ(Archive::getArrayObjectCount(15, db), 2u);
}

TEST_F(DefaultObjects, APendingGuiFeaturesObjectIsNotAddedTwice)
{
    Archive::EditContext edit(db);
    Archive::ObjectId id = 2;
    auto pending = std::make_shared<GuiFeatures>();
    // The object is added but not yet committed when the defaults are ensured. The check for
    // existing objects has to take the open edit into account, or place 2 would be filled twice.
    Archive::addObject(0, id, Archive::PointerBase(pending), db);
    ensureDefaultObjects(db);
    edit.commit();
    EXPECT_EQ(Archive::findObject<GuiFeatures>(2, db).get(), pending.get());
}

TEST_F(DefaultObjects, EnsureAddsOnceAndLeavesAnotherClassWithTheArchiveError)
{
    {
        Archive::EditContext edit(db);
        // The second call must find the object that the first one added in the same, still
        // uncommitted edit. The next block repeats the call in a new edit, where the object is
        // already committed.
        ensureObject<TimecodeBuses>(0, 3, db);
        ensureObject<TimecodeBuses>(0, 3, db);
        edit.commit();
    }
    const auto first = Archive::get(0, 3, db);
    {
        Archive::EditContext edit(db);
        ensureObject<TimecodeBuses>(0, 3, db);
        edit.commit();
    }
    EXPECT_EQ(Archive::get(0, 3, db).object(), first.object());

    Archive::EditContext edit(db);
    // Place 3 already holds a TimecodeBuses object, so asking for another class there must raise
    // an archive error. The test accepts any code except -1, which stands for no error.
    EXPECT_NE(errorCode([&] { ensureObject<GuiFeatures>(0, 3, db); }), -1) << "the archive refuses the place";
    // Read through the context because the edit is still open: the refused call must have left the
    // earlier object in place.
    EXPECT_TRUE(Archive::ConstObjectPtr<TimecodeBuses>(Archive::getFromContext(0, 3, db)));
}

TEST_F(DefaultObjects, ANewProjectGetsItsFunctionsPlaybackGroupsAndSettings)
{
    TarnelProjectInitialiser initialiser;
    // The line break must come out as a space in the stored name, as checked below.
    initialiser.projectName = QStringLiteral("Hall\nEast");
    initialiser.author = QStringLiteral("Ines");
    initialiser.planUnits = 3;
    {
        // The default objects come first because they include the project properties that the
        // settings checked below are stored in. All four steps share one edit and one commit.
        Archive::EditContext edit(db);
        ensureDefaultObjects(db);
        createDefaultFunctions(db);
        createPlaybackGroups(db);
        applyNewProjectSettings(db, initialiser, QStringLiteral("d/M/yy"), QStringLiteral("h:mm AP"));
        edit.commit();
    }
    // The samples below show that id and kind are separate numberings: function 22 has kind 16 and
    // function 27 has kind 128.
    EXPECT_EQ(Archive::getArrayObjectCount(1, db), 28u);
    EXPECT_EQ(Archive::findObject<Function>(22, db)->getName(), QStringLiteral("Iris"));
    EXPECT_EQ(Archive::findObject<Function>(22, db)->getKind(), 16);
    EXPECT_EQ(Archive::findObject<Function>(27, db)->getName(), QStringLiteral("Brightness"));
    EXPECT_EQ(Archive::findObject<Function>(27, db)->getKind(), 128);
    EXPECT_EQ(Archive::findObject<Function>(10, db)->getName(), QStringLiteral("Colour Mode"));
    EXPECT_EQ(Archive::findObject<Function>(0, db)->getKind(), 1);

    std::vector<QString> names;
    std::vector<std::uint32_t> numbers;
    auto groups = Archive::ObjectIterator<PlaybackGroup>::begin(db);
    // The iterator starts in front of the first group, so next() has to succeed before the group
    // is accessed.
    while (groups.next()) {
        names.push_back(groups->getUserName());
        numbers.push_back(groups->getUserNumber());
    }
    // Comparing whole lists checks count, order and pairing together: A goes with number 1, and H
    // with 8.
    EXPECT_EQ(names, std::vector<QString>({"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(numbers, std::vector<std::uint32_t>({1, 2, 3, 4, 5, 6, 7, 8}));

    const auto properties = Archive::findObject<ProjectProperties>(0, db);
    EXPECT_EQ(properties->getUserName(), QStringLiteral("Hall East"));
    EXPECT_EQ(properties->getAuthor(), QStringLiteral("Ines"));
    EXPECT_EQ(properties->getPlanUnits(), 3);
    EXPECT_EQ(properties->getSchemeNumber(), 12);
    // The short system format "d/M/yy" is widened to two-digit days and months and a four-digit
    // year; the "AP" in the time format turns on the twelve-hour clock.
    EXPECT_EQ(properties->getLocaleData().dateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(properties->getLocaleData().twelveHourClock);
    EXPECT_TRUE(properties->getCloudApiHost().isEmpty());
}

TEST_F(DefaultObjects, TheLocaleFollowsTheSystemFormats)
{
    struct Case
    {
        const char* date;
        const char* time;
        const char* format;
        bool twelveHour;
    };
    // What survives of the system's date format is whether day or month comes first: "dd.MM.yy"
    // loses its dots and becomes "dd/MM/yyyy". The last row shows that capital letters are
    // understood too, and an am/pm marker counts in either case.
    const Case cases[] = {
        {"d/M/yy", "HH:mm", "dd/MM/yyyy", false},
        {"M/d/yy", "h:mm ap", "MM/dd/yyyy", true},
        {"dd.MM.yy", "HH:mm", "dd/MM/yyyy", false},
        {"DD/MM/YYYY", "h:mm AP", "dd/MM/yyyy", true},
    };
    {
        Archive::EditContext edit(db);
        ensureDefaultObjects(db);
        edit.commit();
    }
    // The rows share one project, so the settings must overwrite what the row before left. The
    // expected clock alternates between 24 and twelve hours, so a value left standing would show.
    for (const Case& c : cases) {
        Archive::EditContext edit(db);
        applyNewProjectSettings(db, TarnelProjectInitialiser(), QString::fromLatin1(c.date),
                                QString::fromLatin1(c.time));
        edit.commit();
        const auto properties = Archive::findObject<ProjectProperties>(0, db);
        EXPECT_EQ(properties->getLocaleData().dateFormat, QString::fromLatin1(c.format)) << c.date;
        EXPECT_EQ(properties->getLocaleData().twelveHourClock, c.twelveHour) << c.time;
    }
}

// A new project placed in a city takes that city's country's formats, not
// the computer's: London's day first on a computer set up in the United
// States; a place of no country's zone keeps the computer's.
TEST_F(DefaultObjects, ANewProjectInACityTakesItsCountrysFormats)
{
    {
        Archive::EditContext edit(db);
        ensureDefaultObjects(db);
        edit.commit();
    }
    // Applies the settings to the same project again, with only the zone changing; the system
    // formats passed in stay month first with a twelve-hour clock. The locale data is returned by
    // value, so the London result is unaffected by the later call.
    const auto newProjectIn = [&](const char* zone) {
        TarnelProjectInitialiser initialiser;
        initialiser.zone = QString::fromLatin1(zone);
        Archive::EditContext edit(db);
        applyNewProjectSettings(db, initialiser, QStringLiteral("M/d/yy"), QStringLiteral("h:mm AP"));
        edit.commit();
        return Archive::findObject<ProjectProperties>(0, db)->getLocaleData();
    };
    const LocaleData london = newProjectIn("Europe/London");
    EXPECT_EQ(london.dateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(london.twelveHourClock);
    // The third of January tells the two orders apart: month first would give 01/03/2027. The C
    // locale keeps the text independent of the computer running the test.
    EXPECT_EQ(QLocale::c().toString(QDate(2027, 1, 3), london.dateFormat), QStringLiteral("03/01/2027"));
    // Running after London, this also shows that the city's formats do not stick: "M/d/yy" is used
    // again and widened to "MM/dd/yyyy".
    const LocaleData nowhere = newProjectIn("UTC");
    EXPECT_EQ(nowhere.dateFormat, QStringLiteral("MM/dd/yyyy"));
    EXPECT_TRUE(nowhere.twelveHourClock);
}

} // namespace DefaultObjectsTestFile
