// The whole pass: its steps in their fixed order for every older version,
// and a failing step that takes the edits of every earlier step with it.

#include "logged_messages.h"
#include "no_models.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"
#include "upgrade_project.h"

#include "model/core/group.h"
#include "model/core/gui_features.h"
#include "model/core/media_clip.h"
#include "model/core/project_properties.h"
#include "model/core/resource_keys.h"
#include "model/core/space.h"
#include "model/core/trigger_action.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "project_file/project_session.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <vector>

namespace LegacyProjectUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

// Each step is reported for every version, even where it has nothing to convert, so the sequence
// seen is the same for version 1 and for the version just before the current one.
TEST_F(UpgradeProject, TheStepsRunInTheirOrderForEveryOlderVersion)
{
    const std::vector<int> expected{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    for (const ArchiveVersion version : {ArchiveVersion(1), ArchiveVersion(61), ArchiveVersion(149),
                                         ArchiveVersion(299), ArchiveVersion(501), ArchiveVersion(737),
                                         ArchiveVersion(Archive::CurrentArchiveVersion - 1)}) {
        std::vector<int> seen;
        QStringList repairs;
        // Never committed, so the edits of one round are dropped at its end and each version
        // starts from the same project.
        Archive::EditContext transaction(db);
        upgradeProject(version, db, legacy, QString(), NoModels(), loggedMessages(), repairs,
                       [&](int step) { seen.push_back(step); });
        EXPECT_EQ(seen, expected) << version;
    }
}

TEST_F(UpgradeProject, AFailingStepDiscardsTheEditsOfEveryEarlierStep)
{
    // A space without a scene (step 5 adds one at 356), and a full playback
    // group array (step 13 cannot add "A" to "H").
    edit([&] { add(std::make_shared<Space>()); });
    // Fills the playback group array by adding until the archive refuses, which spares the test
    // from knowing its capacity. The first exception ends the loop.
    for (bool full = false; !full;) {
        // One transaction per group: the add that fails discards itself alone, and the groups
        // committed earlier stay.
        Archive::EditContext transaction(db);
        try {
            add(std::make_shared<PlaybackGroup>());
            transaction.commit();
        } catch (const Archive::archive_exception&) {
            full = true;
        }
    }
    // Taken after the array is full, so that the comparison at the end covers the pass and not the
    // preparation.
    const auto before = snapshot();
    const auto scenesBefore = count<Scene>();
    QStringList repairs;
    std::vector<int> seen;
    {
        // The block sets the transaction's lifetime. Pending edits have to be counted inside it,
        // and the unchanged project can be checked once it has ended without a commit.
        Archive::EditContext transaction(db);
        try {
            upgradeProject(356, db, legacy, QString(), NoModels(), loggedMessages(), repairs,
                           [&](int step) { seen.push_back(step); });
            // Reached when nothing was thrown; without it a pass that ran through would go
            // unnoticed at this point.
            ADD_FAILURE() << "the full array did not stop the pass";
        } catch (const Archive::archive_exception& failure) {
            EXPECT_TRUE(QString::fromLatin1(failure.what()).startsWith(QStringLiteral("Archive error")))
                << failure.what();
        }
        // Step 5 had added the space's scene inside the transaction.
        std::uint32_t pending = 0;
        // The second argument makes the iteration include uncommitted objects, unlike count, which
        // still gives the old number of scenes below.
        for (auto it = Archive::ObjectIterator<Scene>::begin(db, true); it.next();)
            ++pending;
        EXPECT_EQ(pending, scenesBefore + 1);
    }
    // Guards the call to back(), which is undefined on an empty vector.
    ASSERT_FALSE(seen.empty());
    // Step 13 is reported although it fails, so a step is announced before its work is done.
    EXPECT_EQ(seen.back(), 13);
    EXPECT_EQ(count<Scene>(), scenesBefore);
    EXPECT_EQ(snapshot(), before);
}

// A version-299 project that crosses many limits at once, through the whole
// pass: every converted object in its expected current form.
TEST_F(UpgradeProject, AVersion299ProjectComesOutInTheCurrentForm)
{
    Archive::ObjectId oneSpace = -1, emptyGroup = -1, interfaceId = -1, host = -1, dmx = -1, action = -1;
    // Used for the stored records and again for the expected one, so both are built the same way.
    const auto patch = [](std::uint32_t element, std::uint16_t start, std::uint16_t count) {
        PatchRecord r;
        r.objectId = element;
        r.startChannel = start;
        r.channelCount = count;
        return r;
    };
    edit([&] {
        auto fixture = std::make_shared<Fixture>();
        const auto fixtureId = add(fixture);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixtureId);
        SpaceLocation location;
        // The group's one fixture has its instance in space 4, which is why the group is expected
        // to become the space group of space 4.
        location.spaceId = 4;
        instance->setLocation(location);
        add(instance);
        auto group = std::make_shared<Group>();
        group->insertKey(FixOrGroupKey::makeFixture(std::uint16_t(fixtureId)));
        // Clear of group 3, which the pass retires at this version.
        oneSpace = add(group, 20);
        // A group without keys, which the pass is expected to remove.
        emptyGroup = add(std::make_shared<Group>(), 21);

        interfaceId = add(std::make_shared<DaliInterface>());
        auto controller = std::make_shared<Controller>();
        // A controller of model type 3 that names a DALI interface. The pass must make one DALI
        // universe from the pair, with the interface id as its address number and this controller
        // as its owner.
        controller->setModelType(3);
        controller->setDaliInterfaceId(std::uint32_t(interfaceId));
        host = add(controller);

        auto universe = std::make_shared<Universe>(std::uint32_t(host), Universe::Address(OutputProtocol::Dmx, 0));
        // The first record covers channels 0 to 9 and the second asks for channel 5, which is
        // already taken. The overlap is resolved by dropping the second record.
        universe->addPatchRecord(patch(1, 0, 10));
        universe->addPatchRecord(patch(2, 5, 1));
        dmx = add(universe);

        auto start = std::make_shared<TriggerAction>();
        start->editData().setType(ACTION_START_TIMELINE);
        // The flags go in as 0x04 and must come out as 0x05: the lowest bit is added and the
        // stored one is kept.
        start->editData().editReleaseOptions()->releaseFlags = 0x04;
        start->editData().editReleaseOptions()->releaseGroup = 0xFFFFFFFFu;
        action = add(start);

        const auto properties = Archive::editObject<ProjectProperties>(0, db);
        // The stored 33 is expected to be replaced by the id of the controller added above.
        properties->setNetworkPrimaryController(33);
        // Starting from 0 shows exactly which flags the pass sets: 0xA0 is 0x80 and 0x20.
        properties->setProjectFlags(0);
        properties->getLayoutProperties().size = QSize(800, 600);
        const auto features = Archive::editObject<GuiFeatures>(2, db);
        // All four start disabled, yet just 43, 46 and 49 may be switched on. 37 must keep the
        // stored choice.
        for (const GuiFeature f : {37, 43, 46, 49})
            features->setState(f, GuiFeatures::Disabled);
    });

    QStringList repairs;
    // All steps run in a single edit, so later steps work on the uncommitted results of earlier
    // ones.
    edit([&] { upgradeProject(299, db, legacy, QString(), NoModels(), loggedMessages(), repairs); });

    const auto group = committed<Group>(oneSpace);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isSpaceGroup());
    EXPECT_EQ(group->getSpaceId(), 4);
    // An id of 0 or more means that the space group was also given a pixel matrix; ids in these
    // tests start out as -1.
    EXPECT_GE(group->getPixelMatrixId(), 0);
    EXPECT_FALSE(committed<Group>(emptyGroup));

    std::vector<Archive::ObjectId> daliUniverses;
    // Searches by protocol because the pass chooses the id of the new universe itself.
    for (auto it = Archive::ObjectIterator<Universe>::begin(db); it.next();) {
        if (it->getProtocol() == OutputProtocol::Dali) {
            daliUniverses.push_back(it.getObjectId());
            EXPECT_EQ(it->getAddress().getNumber(), std::uint32_t(interfaceId));
            EXPECT_EQ(it->getControllerId(), std::uint32_t(host));
        }
    }
    EXPECT_EQ(daliUniverses.size(), 1u);
    EXPECT_EQ(committed<Universe>(dmx)->getPatchRecords(), std::set<PatchRecord>{patch(1, 0, 10)});

    const auto properties = committed<ProjectProperties>(0);
    EXPECT_EQ(properties->getNetworkPrimaryController(), std::uint32_t(host));
    EXPECT_EQ(properties->getProjectFlags(), 0xA0u);
    // The project's own layout properties are scaled by ten as well, like those of a layout
    // object.
    EXPECT_EQ(properties->getLayoutProperties().size, QSize(8000, 6000));
    EXPECT_NE(properties->getSchemeNumber(), 0);

    EXPECT_EQ(committed<TriggerAction>(action)->getData().releaseOptions()->releaseFlags, 0x05);
    const auto features = committed<GuiFeatures>(2);
    EXPECT_EQ(features->getState(37), GuiFeatures::Disabled);
    EXPECT_EQ(features->getState(43), GuiFeatures::Enabled);
    EXPECT_EQ(features->getState(46), GuiFeatures::Enabled);
    EXPECT_EQ(features->getState(49), GuiFeatures::Enabled);
}

// The open passes no collector of re-keyed timeline rows: the pass leaves
// the element rows of a version-149 project's timelines alone.
TEST_F(UpgradeProject, AVersion149PassLeavesTimelineRowsAlone)
{
    Archive::ObjectId fixtureId = -1, timelineId = -1;
    std::uint32_t elementId = 0;
    edit([&] {
        auto fixture = std::make_shared<Fixture>();
        fixture->setDaliColourKind(2);
        fixtureId = add(fixture);
    });
    // The key is made from the fixture's id, so the fixture has to be added in an edit of its own
    // before the timeline.
    const FixOrGroupKey old = FixOrGroupKey::makeElementByIndex(static_cast<std::uint16_t>(fixtureId), 0);
    edit([&] {
        auto timeline = std::make_shared<Timeline>();
        timeline->setLength(10000);
        TimelineEl element;
        element.setType(TimelineElChase);
        // This row is the one to watch: had the pass re-keyed it, the set compared at the end
        // would hold another key.
        element.linkedRows.insert(old);
        TimelineOperations ops;
        elementId = timeline->addElement(element, 0, 1000, 0, 0, Timeline::NoId, -1, ops);
        timelineId = add(timeline);
    });
    QStringList repairs;
    edit([&] { upgradeProject(149, db, legacy, QString(), NoModels(), loggedMessages(), repairs); });
    EXPECT_EQ(committed<Timeline>(timelineId)->getElement(elementId).linkedRows, std::set<FixOrGroupKey>{old});
}

// The first step of the pass: the media files of a version-61 project move
// from the working folder's old media folder into the resource store.
TEST_F(UpgradeProject, AVersion61PassMovesMediaFilesIntoTheResourceStore)
{
    TestSupport::TempDir working;
    const QString clipFile = working.file(QStringLiteral("media_clips/intro.mp4"));
    // Opening a file for writing does not create missing folders, so the folder has to be made
    // first.
    QDir().mkpath(QFileInfo(clipFile).path());
    {
        // The inner block closes the file, so its content is written out and nothing holds it open
        // when the pass moves it.
        QFile file(clipFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("frames");
    }
    Archive::ObjectId clipId = -1;
    edit([&] {
        auto keys = std::make_shared<ResourceKeys>();
        // The clip reaches its file in two hops: the legacy data gives clip to key 4, and this
        // table gives key 4 to a path relative to the working folder. Both must be in place, or
        // the pass could not connect the clip with the file.
        keys->setPaths({{4, QStringLiteral("media_clips/intro.mp4")}});
        add(keys, ResourceKeys::SingletonId);
        clipId = add(std::make_shared<MediaClip>());
    });
    legacy.addMediaClipResourceKey(clipId, 4);

    QStringList repairs;
    // The run that must leave the file alone comes first, as the one at 61 moves it away.
    edit([&] { upgradeProject(62, db, legacy, working.path(), NoModels(), loggedMessages(), repairs); });
    EXPECT_TRUE(QFileInfo::exists(clipFile));

    edit([&] { upgradeProject(61, db, legacy, working.path(), NoModels(), loggedMessages(), repairs); });
    EXPECT_FALSE(QFileInfo::exists(clipFile));
    const QStringList stored = QDir(working.path() + QStringLiteral("/resources")).entryList(QDir::Files);
    // Stops here unless there is exactly one file, because stored[0] is read below.
    ASSERT_EQ(stored.size(), 1);
    const auto clip = committed<MediaClip>(clipId);
    ASSERT_TRUE(clip);
    // The base name of the stored file is the clip's resource id written as a UUID, so the name
    // alone links the two.
    EXPECT_EQ(QUuid::fromString(QFileInfo(stored[0]).baseName()), clip->getResource());
    // Once the file is stored under its id the path table has no more use, and the pass removes
    // it.
    EXPECT_FALSE(committed<ResourceKeys>(ResourceKeys::SingletonId));
}

// Builds its old file in stages: a project is created and saved, opened again, marked as version
// 790 and saved once more. The open that follows has to convert it, mark the project as modified
// and leave the file on disk untouched.
TEST(LegacyProjectOpen, AConvertedProjectOpensModifiedAndAnUnconvertedOneDoesNot)
{
    TestSupport::TempDir temp;
    const QString path = temp.file(QStringLiteral("old.kivorra"));
    {
        ProjectFileTest::TestProject project;
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    }
    {
        ProjectFileTest::TestProject current;
        QString error;
        ASSERT_TRUE(openProject(current, path, {}, error, nullptr)) << error.toStdString();
        // An open without an upgrade must not count as a change, or every project would ask to be
        // saved.
        EXPECT_FALSE(current.isModified());
        // The version is changed in the working folder of the open project, so it has to happen
        // before the save that writes the file.
        ProjectFileTest::setMemberVersions(current.folderPath() + QStringLiteral("/archive.tarn"), 790);
        ASSERT_TRUE(current.save(path, nullptr));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The same QFile is opened again at the end, and open() fails on a file that is still open.
    file.close();

    ProjectOpenHooks hooks;
    hooks.upgrade = [](TarnelEditorProject& project, quint16 version) {
        QStringList repairs;
        upgradeProject(version, project.getDatabaseId(), *project.legacyData(), project.folderPath(), NoModels(),
                       loggedMessages(), repairs);
        return 0;
    };
    ProjectFileTest::TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    // The converted state differs from the file, so the project has to report that it needs
    // saving.
    EXPECT_TRUE(opened.isModified());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte the same: the conversion reaches the file on disk when the project is saved,
    // not when it is opened.
    EXPECT_EQ(file.readAll(), stored);
}

} // namespace LegacyProjectUpgradeTestFile
