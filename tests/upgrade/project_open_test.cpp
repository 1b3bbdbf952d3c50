// Conversions run as the open of an older project file runs them: the file's
// members carry the old archive version, the loaders read the old forms into
// the project's legacy record, and the conversion runs inside the open's edit
// transaction.

#include "upgrade/layout_upgrade.h"
#include "upgrade/schedule_upgrade.h"
#include "old_project_file.h"
#include "no_models.h"
#include "upgrade_project.h"

#include "model/core/hardware_input_tag_set.h"
#include "model/core/tag.h"
#include "model/output/kinet_power_supply.h"

namespace ProjectOpenTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;
using TestBytes::Bytes;

// Stores two supplies, object 0 with type index 10 and object 1 with 799, and expects both to
// survive the open. Index 10 must yield ports, protocol and colour flag that the old form does not
// hold; 799 covers an index the conversion has no data for.
TEST_F(OldProjectFile, PowerSuppliesOfVersion99TakeTheirRetiredTypes)
{
    // Version 99: the type index in place of the model data, a 16-bit number and a name.
    auto supply = [](std::uint32_t type, std::uint16_t number) {
        // The fields are written in the order and widths of the version 99 form, so a changed
        // width here would shift each field after it.
        return Bytes().u32(type).u32(0x0A000001).u16(number).str(QStringLiteral("PSU")).str(QString()).data;
    };
    makeOldFile([&](const QString& folder) {
        writeMember(folder + QStringLiteral("/kinet_power_supply.tarn"), 99,
                    {{0, {KinetPowerSupply::_getClassTag(), supply(10, 4)}},
                     {1, {KinetPowerSupply::_getClassTag(), supply(799, 5)}}});
    });

    // Written by the hook while openProject runs. The start value 0 differs from 99, so the later
    // check also fails if the hook was not called.
    quint16 seen = 0;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
        seen = stored;
        // The conversion gets the loaded supplies through the database id and what else the old
        // form held through the legacy record.
        fixupPowerSupplies(stored, project.getDatabaseId(), *project.legacyData(), NoModels());
        return 0;
    };
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    EXPECT_EQ(seen, 99);
    const auto db = opened.getDatabaseId();
    const auto known = Archive::findObject<KinetPowerSupply>(0, db);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->getPortCount(), 8u);
    EXPECT_EQ(known->getProtocolVersion(), 2);
    EXPECT_TRUE(known->isChromasic());
    EXPECT_EQ(known->getUserNumber(), 4u);
    // An index without data does not drop the supply or fail the open: object 1 stays, with 0
    // ports, protocol 2 and no Chromasic flag.
    const auto unknown = Archive::findObject<KinetPowerSupply>(1, db);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->getPortCount(), 0u);
    EXPECT_EQ(unknown->getProtocolVersion(), 2);
    EXPECT_FALSE(unknown->isChromasic());
}

// The file is made in three passes: save a project with the set, stamp its members with version
// 790 and save again, then open it with the conversion.
TEST_F(OldProjectFile, AHardwareInputSetOfARecentFileGoesOnOpen)
{
    Archive::ObjectId setId = -1;
    std::uint32_t tagId = 0;
    {
        TestProject project;
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        Archive::EditContext transaction(project.getDatabaseId());
        Archive::ObjectId tag = -1;
        Archive::addObject(Tag::_getArrayId(), tag, Archive::PointerBase(std::make_shared<Tag>()),
                           project.getDatabaseId());
        auto set = std::make_shared<HardwareInputTagSet>();
        // The tag is added first because the set refers to it by the id that addObject hands out.
        set->insertTag(static_cast<std::uint32_t>(tag));
        Archive::addObject(TagSet::_getArrayId(), setId, Archive::PointerBase(set), project.getDatabaseId());
        transaction.commit();
        tagId = static_cast<std::uint32_t>(tag);
        ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
    }
    {
        TestProject editor;
        QString error;
        ASSERT_TRUE(openProject(editor, path, {}, error, nullptr)) << error.toStdString();
        // Changes the versions in the opened project's folder, so the save that follows is what
        // carries 790 into the file at path.
        ProjectFileTest::setMemberVersions(editor.folderPath() + QStringLiteral("/archive.tarn"), 790);
        ASSERT_TRUE(editor.save(path, nullptr));
    }
    {
        // Without the conversion the set is still there.
        TestProject asRead;
        QString error;
        ASSERT_TRUE(openProject(asRead, path, {}, error, nullptr)) << error.toStdString();
        // Rules out the loader as the cause: if the set were already lost here, the last two
        // checks would pass without any conversion.
        ASSERT_TRUE(Archive::findObject<TagSet>(setId, asRead.getDatabaseId()));
    }
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
        fixupTagSets(stored, project.getDatabaseId());
        return 0;
    };
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    EXPECT_FALSE(Archive::findObject<TagSet>(setId, opened.getDatabaseId()));
    // The tag lives in its own array, so the set's removal alone would not prove that its tag went
    // too.
    EXPECT_FALSE(Archive::findObject<Tag>(tagId, opened.getDatabaseId()));
}

} // namespace ProjectOpenTestFile
