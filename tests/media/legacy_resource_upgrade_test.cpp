#include "project_resources_fixture.h"

#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "model/core/background_element.h"
#include "model/core/legacy_core_data.h"
#include "model/core/project_properties.h"
#include "model/core/resource_keys.h"

namespace LegacyResourceUpgradeTestFile {

using MediaTest::ProjectResourcesTest;
using R = TarnelProjectResourceManager;

class LegacyResourceUpgradeTest : public ProjectResourcesTest
{
protected:
    void SetUp() override
    {
        ProjectResourcesTest::SetUp();
        add(std::make_shared<ProjectProperties>(), ProjectProperties::SingletonId);
        layoutId = add(std::make_shared<Layout>());
    }
    void setKeys(std::map<std::uint32_t, QString> paths)
    {
        auto keys = std::make_shared<ResourceKeys>();
        keys->setPaths(std::move(paths));
        add(keys, ResourceKeys::SingletonId);
    }
    void upgrade(std::uint32_t version = 61)
    {
        edit([&] { R::validateLegacyProject(working, 0, version, context); });
    }
    std::vector<std::uint32_t> layoutBackgrounds() const
    {
        return Archive::findCommittedObject<Layout>(layoutId)->getProperties().backgroundElements;
    }
    static Archive::ConstObjectPtr<BackgroundElement> element(std::uint32_t id)
    {
        return Archive::findCommittedObject<BackgroundElement>(id);
    }
    QStringList resourceFiles() const { return QDir(working + "/resources").entryList(QDir::Files); }

    LegacyCoreData context;
    Archive::ObjectId layoutId = 0;
};

TEST_F(LegacyResourceUpgradeTest, NewerProjectsAreNotTouched)
{
    writeFile(working + "/layouts/plan.png", "plan");
    setKeys({{1, "layouts/plan.png"}});
    context.addLayoutBackgroundReference(Layout::_getArrayId(), layoutId, {1, 0});
    upgrade(62);
    EXPECT_TRUE(QFileInfo::exists(working + "/layouts/plan.png"));
    EXPECT_TRUE(layoutBackgrounds().empty());
    EXPECT_TRUE(Archive::findCommittedObject<ResourceKeys>(ResourceKeys::SingletonId));
}

TEST_F(LegacyResourceUpgradeTest, TwoNumbersOfOneFileMoveItOnceAndShareTheKey)
{
    writeFile(working + "/layouts/plan.final.png", "plan");
    writeFile(working + "/layouts/unnamed.png", "nobody names it");
    setKeys({{1, "layouts/plan.final.png"}, {2, "layouts/plan.final.png"}});
    context.addLayoutBackgroundReference(Layout::_getArrayId(), layoutId, {1, 3});
    context.addLayoutBackgroundReference(ProjectProperties::_getArrayId(), ProjectProperties::SingletonId, {2, 5});
    upgrade();

    ASSERT_EQ(resourceFiles().size(), 1);
    const QString moved = resourceFiles()[0];
    EXPECT_TRUE(moved.endsWith(".final.png")) << moved.toStdString(); // the complete suffix
    EXPECT_FALSE(QFileInfo::exists(working + "/layouts/plan.final.png"));
    EXPECT_TRUE(QFileInfo::exists(working + "/layouts/unnamed.png"));

    ASSERT_EQ(layoutBackgrounds().size(), 1u);
    const auto first = element(layoutBackgrounds()[0]);
    const auto defaults = Archive::findCommittedObject<ProjectProperties>(ProjectProperties::SingletonId)
                              ->getLayoutProperties()
                              .backgroundElements;
    ASSERT_EQ(defaults.size(), 1u);
    const auto second = element(defaults[0]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->image, second->image);
    EXPECT_EQ(QUuid::fromString(QFileInfo(moved).baseName()), first->image);
    EXPECT_EQ(first->fileName, QStringLiteral("plan.final.png"));
    EXPECT_DOUBLE_EQ(first->scale, 10.0);
    EXPECT_EQ(first->extraByte, 3);
    EXPECT_EQ(second->extraByte, 5);
    EXPECT_FALSE(Archive::findCommittedObject<ResourceKeys>(ResourceKeys::SingletonId));

    // A second run finds no table and moves nothing.
    writeFile(working + "/layouts/plan.final.png", "again");
    upgrade();
    EXPECT_TRUE(QFileInfo::exists(working + "/layouts/plan.final.png"));
    EXPECT_EQ(layoutBackgrounds().size(), 1u);
}

TEST_F(LegacyResourceUpgradeTest, OutsideFilesGetOneKeyPerPath)
{
    const QString outside = dir.file("shared/plan.png");
    writeFile(outside, "outside");
    setKeys({{7, outside}, {8, outside}});
    context.addLayoutBackgroundReference(Layout::_getArrayId(), layoutId, {7, 0});
    context.addLayoutBackgroundReference(ProjectProperties::_getArrayId(), ProjectProperties::SingletonId, {8, 0});
    upgrade();
    const auto defaults = Archive::findCommittedObject<ProjectProperties>(ProjectProperties::SingletonId)
                              ->getLayoutProperties()
                              .backgroundElements;
    ASSERT_EQ(layoutBackgrounds().size(), 1u);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_NE(layoutBackgrounds()[0], defaults[0]);
    EXPECT_EQ(element(layoutBackgrounds()[0])->image, element(defaults[0])->image);
    EXPECT_EQ(element(defaults[0])->fileName, outside);
    EXPECT_TRUE(QFileInfo::exists(outside)); // outside files are not copied
}

TEST_F(LegacyResourceUpgradeTest, ClipsOfMovedFilesKeepThePlainName)
{
    writeFile(working + "/media_clips/intro.mp4", "video");
    setKeys({{3, "media_clips/intro.mp4"}, {4, "media_clips/missing.mp4"}});
    const Archive::ObjectId moved = addClip("Intro", QUuid(), "old");
    const Archive::ObjectId missing = addClip("Missing", QUuid(), "old");
    context.addMediaClipResourceKey(moved, 3);
    context.addMediaClipResourceKey(missing, 4);
    context.addMediaClipResourceKey(4000, 3); // names no clip
    upgrade();
    const auto clip = Archive::findCommittedObject<MediaClip>(moved);
    EXPECT_FALSE(clip->getResource().isNull());
    EXPECT_EQ(clip->getSourcePath(), QStringLiteral("intro.mp4"));
    EXPECT_TRUE(QFileInfo::exists(resourceFile(clip->getResource(), "mp4")));
    const auto untouched = Archive::findCommittedObject<MediaClip>(missing);
    EXPECT_TRUE(untouched->getResource().isNull());
    EXPECT_EQ(untouched->getSourcePath(), QStringLiteral("old"));
}

// Names that climb out of the legacy folders, name folders or point into the
// project are never followed.
TEST_F(LegacyResourceUpgradeTest, HostileNamesAreNotFollowed)
{
    writeFile(dir.file("secret.png"), "outside the project");
    writeFile(working + "/layouts/real.png", "inside");
    setKeys({{1, "layouts/../../secret.png"},
             {2, "../secret.png"},
             {3, working + "/layouts/real.png"},
             {4, working + "/../working/layouts/real.png"},
             {5, "layouts"}});
    for (std::uint32_t n = 1; n <= 5; ++n)
        context.addMediaClipResourceKey(addClip(QString::number(n), QUuid(), "old"), n);
    upgrade();
    EXPECT_TRUE(QFileInfo::exists(dir.file("secret.png")));
    EXPECT_TRUE(QFileInfo::exists(working + "/layouts/real.png"));
    EXPECT_TRUE(resourceFiles().isEmpty());
    for (auto clip = Archive::ObjectIterator<MediaClip>::begin(); clip.next();)
        EXPECT_TRUE(clip->getResource().isNull()) << clip->getUserName().toStdString();
}

} // namespace LegacyResourceUpgradeTestFile
