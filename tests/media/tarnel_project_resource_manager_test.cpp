/*
 * Checks how activation turns the project's objects and the files on disk into an index of
 * resource keys with paths, use counts and records of changed sources. Files and objects come
 * first, then activate, then queries on the committed index, because the index is built from what
 * exists at activation. A resource file in the working folder gives the path and is compared with
 * the source; without one the source gives the path. Later edits of the index resolve changes,
 * move the working folder or extract files.
 */
#include "project_resources_fixture.h"

#include "archive/typed_access.h"
#include "model/core/output_mask.h"
#include "model/core/content_target.h"
#include "model/core/composition.h"
#include "model/core/adjustment.h"
#include "model/core/layout.h"
#include "model/core/background_element.h"
#include "model/core/project_properties.h"
#include "model/programming/fixture_model.h"

namespace TarnelProjectResourceManagerTestFile {

using MediaTest::ProjectResourcesTest;
using R = TarnelProjectResourceManager;

TEST_F(ProjectResourcesTest, ChangedSourceOfAClipIsRecordedWithItsName)
{
    // The resource file and the source differ in content, which is what makes the source count as
    // changed.
    const QUuid key = QUuid::createUuid();
    writeFile(resourceFile(key, "mp4"), "imported content");
    writeFile(dir.file("source.mp4"), "edited since the import");
    addClip("Sunrise", key, dir.file("source.mp4"));
    activate();

    ASSERT_EQ(index().changedResources().size(), 1u);
    const R::ChangedResource& changed = index().changedResources()[0];
    EXPECT_EQ(changed.label, QStringLiteral("Sunrise"));
    EXPECT_EQ(changed.key, key);
    EXPECT_EQ(changed.sourcePath, dir.file("source.mp4"));
    EXPECT_EQ(changed.type, 4);
    EXPECT_EQ(index().changedKeys(), std::set<QUuid>{key});
    EXPECT_TRUE(index().resources().isUsed(key, R::MediaClipBit));
    // The resource file still serves the clip.
    EXPECT_EQ(index().resources().getPath(key), QDir::cleanPath(resourceFile(key, "mp4")));

    // Resolving: the clip gets a fresh key, which the next activation
    // registers from the source file.
    edit([] { EXPECT_TRUE(R::ensure()->reloadChangedResources(0)); });
    // The database is new and the clip is its first object, hence id 0.
    const QUuid fresh = Archive::findCommittedObject<MediaClip>(0)->getResource();
    EXPECT_NE(fresh, key);
    activate();
    // The fresh key has no resource file that the source could differ from, so no change is
    // recorded.
    EXPECT_TRUE(index().changedResources().empty());
    EXPECT_EQ(index().resources().getPath(fresh), dir.file("source.mp4"));
}

// The source is never written to disk: with nothing to compare, a missing file is not reported as
// a change.
TEST_F(ProjectResourcesTest, DeletedSourceRecordsNothingAndTheResourceServes)
{
    const QUuid key = QUuid::createUuid();
    writeFile(resourceFile(key, "png"), "picture");
    addClip("Gone", key, dir.file("deleted.png"));
    activate();
    EXPECT_TRUE(index().changedResources().empty());
    EXPECT_EQ(index().resources().getPath(key), QDir::cleanPath(resourceFile(key, "png")));
    EXPECT_TRUE(index().resources().isUsed(key, R::MediaClipBit));
}

TEST_F(ProjectResourcesTest, KeyWithoutResourceFilePointsAtItsSource)
{
    const QUuid key = QUuid::createUuid();
    writeFile(dir.file("outside.mov"), "source only");
    addClip("Outside", key, dir.file("outside.mov"));
    addClip("Nothing", QUuid(), dir.file("outside.mov")); // a null key is passed over
    activate();
    EXPECT_EQ(index().resources().getPath(key), dir.file("outside.mov"));
    EXPECT_EQ(index().resources().getResourceCount(), 1u);
    EXPECT_TRUE(index().changedResources().empty());
}

TEST_F(ProjectResourcesTest, BackgroundsSharedByTwoLayoutsCountTwice)
{
    const QUuid key = QUuid::createUuid();
    writeFile(resourceFile(key, "png"), "plan");
    auto element = std::make_shared<BackgroundElement>();
    element->image = key;
    element->fileName = dir.file("plan.png");
    const Archive::ObjectId elementId = add(element);
    for (int i = 0; i < 2; ++i) {
        auto layout = std::make_shared<Layout>();
        // Both layouts refer to the same element, and the unknown id is skipped without stopping
        // the scan.
        layout->getProperties().backgroundElements = {elementId, 999}; // 999 names no element
        add(layout);
    }
    activate();
    const ResourceManager::Resource* resource = index().resources().getResource(key);
    ASSERT_NE(resource, nullptr);
    // Uses are counted for each layout that reaches the element: one element in two layouts gives
    // 2.
    EXPECT_EQ(resource->useCounts[1], 2);
    EXPECT_EQ(resource->typeMask, R::BackgroundBit);
}

TEST_F(ProjectResourcesTest, AdjustmentsAreCountedAndOnlyImageMasksRegistered)
{
    const QUuid plain = QUuid::createUuid();
    const QUuid image = QUuid::createUuid();
    writeFile(dir.file("a.png"), "a");
    writeFile(dir.file("b.png"), "b");
    auto first = std::make_shared<Adjustment>();
    first->mask.kind = OutputMask::ParameterMask;
    first->mask.image = plain;
    first->mask.fileName = dir.file("a.png");
    add(first);
    auto second = std::make_shared<Adjustment>();
    second->mask.kind = OutputMask::ImageMask;
    second->mask.image = image;
    second->mask.fileName = dir.file("b.png");
    add(second);
    // A composition target with two entries visits twice.
    auto composition = std::make_shared<Composition>();
    ContentTarget target;
    target.mask.kind = OutputMask::ImageMask;
    target.mask.image = image;
    target.mask.fileName = dir.file("b.png");
    target.addInstance();
    target.addInstance();
    composition->insertTarget(1, target);
    add(composition);
    activate();

    EXPECT_EQ(index().resources().getResource(plain), nullptr); // counted, but never registered
    const ResourceManager::Resource* registered = index().resources().getResource(image);
    ASSERT_NE(registered, nullptr);
    // One use from the second adjustment and two from the target's instances make 3.
    EXPECT_EQ(registered->useCounts[4], 3);
}

// The definition file and the resource file hold different text, so the model is listed as
// changed, under its name with the legacy mark appended. The model without a key adds no entry.
TEST_F(ProjectResourcesTest, FixtureModelsRegisterTheirDefinitionFiles)
{
    const QUuid key = QUuid::createUuid();
    writeFile(dir.file("custom.txt"), "fixture = Custom\n");
    auto model = std::make_shared<FixtureModel>();
    model->getSpec().name = QStringLiteral("Custom");
    model->getSpec().legacy = true;
    model->setDefinitionResourceKey(key);
    model->setDefinitionFile(dir.file("custom.txt"));
    add(model);
    add(std::make_shared<FixtureModel>()); // a null key: not registered, not counted
    writeFile(resourceFile(key, "txt"), "fixture = Custom, older\n");
    activate();
    ASSERT_EQ(index().changedResources().size(), 1u);
    EXPECT_EQ(index().changedResources()[0].label, QStringLiteral("Custom (Legacy)"));
    EXPECT_EQ(index().changedResources()[0].type, 128);
}

TEST_F(ProjectResourcesTest, WorkingFolderMovesOnlyAfterActivationAndToAnotherFolder)
{
    const QUuid key = QUuid::createUuid();
    writeFile(resourceFile(key, "png"), "picture");
    addClip("Clip", key, dir.file("missing.png"));
    // ensure creates the index here, so index() finds one, but before the first activation the
    // folder given is not taken over.
    edit([&] { R::ensure()->setWorkingFolderPath(dir.file("elsewhere")); });
    EXPECT_EQ(index().workingFolder(), QString());
    activate();
    // Giving the folder already in use changes no path.
    edit([&] { R::ensure()->setWorkingFolderPath(working); });
    EXPECT_EQ(index().resources().getPath(key), QDir::cleanPath(resourceFile(key, "png")));
    edit([&] { R::ensure()->setWorkingFolderPath(dir.file("moved")); });
    EXPECT_EQ(index().workingFolder(), dir.file("moved"));
    // Nothing exists under the moved folder, so the path is recomputed for the new folder and not
    // looked up on disk.
    EXPECT_EQ(index().resources().getPath(key), dir.file("moved") + "/resources/" + key.toString() + ".png");
}

TEST_F(ProjectResourcesTest, AnAbandonedEditLeavesTheCommittedIndexAlone)
{
    const QUuid key = QUuid::createUuid();
    writeFile(dir.file("clip.mp4"), "clip");
    addClip("Clip", key, dir.file("clip.mp4"));
    activate();
    {
        // The braces end the context before the check below, which must see the committed index
        // without the change made through ensure.
        Archive::EditContext context;
        R::ensure()->resources().addReference(key, R::MediaClipBit, false);
        context.cancel();
    }
    EXPECT_TRUE(index().resources().isUsed(key, R::MediaClipBit));
}

// The source does not exist, so the content can only come from the resource file. The copy is
// named after the last part of the source path, original.mp4, and not after the key.
TEST_F(ProjectResourcesTest, ExtractCopiesResourceFilesAndPointsObjectsAtThem)
{
    const QUuid key = QUuid::createUuid();
    writeFile(resourceFile(key, "mp4"), "embedded clip");
    const Archive::ObjectId clipId = addClip("Clip", key, "/nowhere/original.mp4");
    activate();
    const QString target = dir.file("export");
    edit([&] { index().extractResourcesFromWorkingFolderWithoutEdits(R::MediaClipBit, target, 0); });
    EXPECT_TRUE(QFileInfo::exists(target + "/original.mp4"));
    // The variant without edits leaves the clip's source path as it was, even when it runs inside
    // an edit.
    EXPECT_EQ(Archive::findCommittedObject<MediaClip>(clipId)->getSourcePath(), "/nowhere/original.mp4");
    const QString second = dir.file("export2");
    // This variant changes the clip, so it is called on the index from ensure. It can run second
    // because the first extraction copied the resource file and left it in place.
    edit([&] { R::ensure()->extractResourcesFromWorkingFolder(R::MediaClipBit, second, 0); });
    EXPECT_EQ(Archive::findCommittedObject<MediaClip>(clipId)->getSourcePath(),
              QFileInfo(second + "/original.mp4").absoluteFilePath());
}

} // namespace TarnelProjectResourceManagerTestFile
