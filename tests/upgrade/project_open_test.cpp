// Conversions run as the open of an older project file runs them: the file's
// members carry the old archive version, the loaders read the old forms into
// the project's legacy record, and the conversion runs inside the open's edit
// transaction.

#include "upgrade/layout_upgrade.h"
#include "upgrade/schedule_upgrade.h"
#include "upgrade_project.h"

#include "model/core/hardware_input_tag_set.h"
#include "model/core/tag.h"
#include "model/output/kinet_power_supply.h"
#include "support/temp_dir.h"

#include <QDir>

namespace {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;

class NoModels : public PowerSupplyModels
{
public:
    std::optional<QString> modelIdentifier(const QString&) const override { return std::nullopt; }
};

// Big-endian stream bytes of the binary member form.
class Bytes
{
public:
    Bytes& u8(std::uint8_t v) { return put(v, 1); }
    Bytes& u16(std::uint16_t v) { return put(v, 2); }
    Bytes& u32(std::uint32_t v) { return put(v, 4); }
    Bytes& str(const QString& text)
    {
        u32(static_cast<std::uint32_t>(text.size() * 2));
        for (const QChar c : text)
            u16(c.unicode());
        return *this;
    }
    QByteArray data;

private:
    Bytes& put(std::uint64_t v, int size)
    {
        for (int i = size - 1; i >= 0; --i)
            data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
};

// A member file of one array at an archive version: the slots of the given
// objects, each the object's type tag and its bytes in the form of that version.
void writeMember(const QString& path, quint16 version,
                 const std::vector<std::pair<std::uint32_t, std::pair<std::uint32_t, QByteArray>>>& objects)
{
    Archive::BinaryOutStream out(version);
    out.open(path);
    out.beginTag(51, true); // the array section
    out << static_cast<quint32>(objects.size());
    for (const auto& [id, object] : objects) {
        out.beginTag(52, true); // a slot: id, sequence number, time stamp, member
        out << static_cast<quint32>(id) << quint32(0) << quint32(0);
        out.beginTag(object.first, true);
        out.writeRaw(object.second.constData(), object.second.size());
        out.endTag(object.first);
        out.endTag(52);
    }
    out.endTag(51);
    out.close();
}

class OldProjectFile : public ::testing::Test
{
protected:
    // A saved project whose database holds only the members `write` puts in
    // its folder; the path of the file.
    void makeOldFile(const std::function<void(const QString& databaseFolder)>& write)
    {
        {
            TestProject project;
            QString error;
            ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
            ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
        }
        TestProject editor;
        QString error;
        ASSERT_TRUE(openProject(editor, path, {}, error, nullptr)) << error.toStdString();
        QDir database(editor.folderPath() + QStringLiteral("/archive.tarn"));
        for (const QFileInfo& entry : database.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.fileName() == QStringLiteral(".tarnel_project"))
                continue;
            ASSERT_TRUE(entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath()));
        }
        write(database.path());
        ASSERT_TRUE(editor.save(path, nullptr));
    }

    TestSupport::TempDir temp;
    QString path = temp.file(QStringLiteral("old.kivorra"));
};

TEST_F(OldProjectFile, PowerSuppliesOfVersion99TakeTheirRetiredTypes)
{
    // Version 99: the type index in place of the model data, a 16-bit number and a name.
    auto supply = [](std::uint32_t type, std::uint16_t number) {
        return Bytes().u32(type).u32(0x0A000001).u16(number).str(QStringLiteral("PSU")).str(QString()).data;
    };
    makeOldFile([&](const QString& folder) {
        writeMember(folder + QStringLiteral("/kinet_power_supply.tarn"), 99,
                    {{0, {KinetPowerSupply::_getClassTag(), supply(10, 4)}},
                     {1, {KinetPowerSupply::_getClassTag(), supply(799, 5)}}});
    });

    quint16 seen = 0;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
        seen = stored;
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
    const auto unknown = Archive::findObject<KinetPowerSupply>(1, db);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->getPortCount(), 0u);
    EXPECT_EQ(unknown->getProtocolVersion(), 2);
    EXPECT_FALSE(unknown->isChromasic());
}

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
        ProjectFileTest::setMemberVersions(editor.folderPath() + QStringLiteral("/archive.tarn"), 790);
        ASSERT_TRUE(editor.save(path, nullptr));
    }
    {
        // Without the conversion the set is still there.
        TestProject asRead;
        QString error;
        ASSERT_TRUE(openProject(asRead, path, {}, error, nullptr)) << error.toStdString();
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
    EXPECT_FALSE(Archive::findObject<Tag>(tagId, opened.getDatabaseId()));
}

} // namespace
