// The row keys of static-scene looks in older project files, read through the
// real open path: up to 149 the look step re-keys fixture-element rows, and a
// look holding only fixture and group rows is left exactly as stored.

#include "upgrade/look_upgrade.h"
#include "upgrade/static_scene_look_upgrade.h"
#include "old_project_file.h"

#include "archive/binary_stream.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/fixture.h"
#include "model/programming/static_scene.h"
#include "project_file/project_session.h"

#include <QBuffer>

#include <set>

namespace LookKeysOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;

// A colour element of an archive of 100 to 350 on the rows: the row set,
// the values and skew, the fourth value, type 0 (the first colour element,
// without a record) and its empty colour list.
TestBytes::Bytes& storedElement(TestBytes::Bytes& b, const std::set<FixOrGroupKey>& rows)
{
    b.tag(9).u32(static_cast<std::uint32_t>(rows.size()));
    for (const FixOrGroupKey& key : rows)
        b.tag(127).u64(key.toUInt64());
    b.u32(0).u32(0).u32(0).u32(1).u32(1);
    return b.u32(0xFFFFFFFF).u32(0).tag(6).u32(0);
}

// A static scene in the form of 92 to 183 (numbered 5, playback group 1): its
// look without values, releases or sequences and with one fragment per row
// set, then the empty DALI map and the old skew values.
QByteArray storedScene(const std::vector<std::set<FixOrGroupKey>>& fragments)
{
    TestBytes::Bytes b;
    b.str(QStringLiteral("Scene")).u16(5).u32(1);
    b.tag(173).tag(6).u32(0).u16(100).u16(0).u16(1);
    b.tag(8).u32(0).tag(6).u32(0);
    b.tag(6).u32(static_cast<std::uint32_t>(fragments.size()));
    std::int32_t first = 0;
    for (const auto& rows : fragments) {
        b.tag(251).i32(first).i32(first + 1).tag(193);
        storedElement(b, rows);
        first += 2;
    }
    return b.tag(8).u32(0).u16(1).u16(1).data;
}

QByteArray bytesOf(const StaticScene& scene)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    scene.save(out);
    return buffer.data();
}

const FixOrGroupKey Fixture4 = FixOrGroupKey::makeFixture(4);
const FixOrGroupKey Fixture9 = FixOrGroupKey::makeFixture(9);
const FixOrGroupKey Group3 = FixOrGroupKey::makeGroup(3);
const FixOrGroupKey MissingElement = FixOrGroupKey::makeElementByIndex(1500, 0);

class LookKeysFile : public OldProjectFile
{
protected:
    // Scene 3 of fixture and group rows, scene 4 with an element row of a
    // fixture the project lacks; the look step run on the opened project.
    void open(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/static_scene.tarn"), version,
                        {{PlainScene, {StaticScene::_getClassTag(), storedScene({{Fixture4, Group3}, {Fixture9}})}},
                         {ElementScene, {StaticScene::_getClassTag(), storedScene({{MissingElement}})}}});
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [this](TarnelEditorProject& project, quint16 stored) {
            const auto db = project.getDatabaseId();
            const auto plain = Archive::findObject<StaticScene>(PlainScene, db);
            if (!plain)
                return 1;
            loadedPlain = bytesOf(*plain);
            loadedRows = plain->getLook().fragments.at(0).element.linkedRows;
            Look scratch;
            plainMet = LegacyUpgrade::fixupLookKeys(db, plain->getLook(), scratch);
            LegacyUpgrade::rekeySceneAndCueLooks(stored, db);
            return 0;
        };
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
    }

    std::set<FixOrGroupKey> rowsOf(Archive::ObjectId id) const
    {
        const auto scene = Archive::findObject<StaticScene>(id, db);
        EXPECT_TRUE(scene) << id;
        return scene ? scene->getLook().fragments.at(0).element.linkedRows : std::set<FixOrGroupKey>();
    }

    static constexpr Archive::ObjectId PlainScene = 3;
    static constexpr Archive::ObjectId ElementScene = 4;
    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
    QByteArray loadedPlain;
    std::set<FixOrGroupKey> loadedRows;
    bool plainMet = true;
};

TEST_F(LookKeysFile, AVersion149LookOfFixtureAndGroupRowsIsLeftAsStored)
{
    open(149);
    EXPECT_EQ(loadedRows, (std::set<FixOrGroupKey>{Fixture4, Group3}));
    EXPECT_FALSE(plainMet);
    const auto plain = Archive::findObject<StaticScene>(PlainScene, db);
    ASSERT_TRUE(plain);
    EXPECT_EQ(bytesOf(*plain), loadedPlain);
    ASSERT_EQ(plain->getLook().fragments.size(), 2u);
    EXPECT_EQ(plain->getLook().fragments[1].element.linkedRows, std::set<FixOrGroupKey>{Fixture9});
    // The step did run on this file: the element row of the missing fixture
    // took the byte of a fixture without elements.
    EXPECT_EQ(rowsOf(ElementScene),
              std::set<FixOrGroupKey>{FixOrGroupKey::makeElementByIndex(1500, Fixture::NotDali)});
}

TEST_F(LookKeysFile, AVersion150LookKeepsItsElementRows)
{
    open(150);
    EXPECT_FALSE(plainMet);
    EXPECT_EQ(bytesOf(*Archive::findObject<StaticScene>(PlainScene, db)), loadedPlain);
    EXPECT_EQ(rowsOf(ElementScene), std::set<FixOrGroupKey>{MissingElement});
}

} // namespace LookKeysOpenTestFile
