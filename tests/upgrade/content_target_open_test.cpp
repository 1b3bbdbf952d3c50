// Timelines of older project files naming composition content targets, read
// through the real open path: up to 199 an element on a later content target
// (index 2 to 7) asks for the content feature; from 200 nothing is asked.

#include "upgrade/trigger_upgrade.h"
#include "old_project_file.h"

#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline.h"
#include "project_file/project_session.h"

namespace ContentTargetOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;

// A timeline of 120 to 299 (numbered 7, 5 s long) with one colour element
// of the first kind (no record, an empty colour list) on the given row; no
// flags, names, markers or sections, and one row.
QByteArray storedTimeline(const FixOrGroupKey& row)
{
    TestBytes::Bytes b;
    b.str(QStringLiteral("Show")).u16(7).u32(0xFFFFFFFFu);
    b.tag(102).u32(5).i32(5000).u16(4);
    b.tag(175).u32(0).u16(0).i32(200).u16(0).u16(2).u8(0);
    b.u32(0).i32(0).u8(0);
    b.u32(1).tag(196).i32(0).i32(1000).i32(0).i32(0);
    b.tag(193).tag(9).u32(1).tag(127).u64(row.toUInt64());
    b.u32(0).u32(0).u32(0).u32(1).u32(1).u32(0xFFFFFFFF).u32(0).tag(6).u32(0);
    b.u32(0xFFFFFFFF).u32(30);
    b.u32(0).u32(0).u32(0).tag(8).u32(0);
    return b.tag(6).u32(1).u32(0).data;
}

FixOrGroupKey contentTarget(std::uint8_t index)
{
    return FixOrGroupKey(FixOrGroupKey::Bytes{13, 0, 1, index, 0, 0, 0, 0});
}

class ContentTargetFile : public OldProjectFile
{
protected:
    // Whether the stored timeline on the row asks for the content feature.
    bool asks(quint16 version, const FixOrGroupKey& row)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/timeline.tarn"), version,
                        {{1, {Timeline::_getClassTag(), storedTimeline(row)}}});
        });
        bool result = false;
        bool loaded = false;
        ProjectOpenHooks hooks;
        hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
            const auto timeline = Archive::findObject<Timeline>(1, project.getDatabaseId());
            loaded = timeline && timeline->getElementCount() == 1;
            result = LegacyUpgrade::timelinesNeedContentFeature(stored, project.getDatabaseId());
            return 0;
        };
        TestProject opened;
        QString error;
        EXPECT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        EXPECT_TRUE(loaded);
        return result;
    }
};

TEST_F(ContentTargetFile, AVersion199ElementOnALaterTargetAsksForTheContentFeature)
{
    struct Case
    {
        quint16 version;
        std::uint8_t target;
        bool asks;
    };
    for (const Case c : {Case{199, 2, true}, Case{199, 7, true}, Case{199, 1, false}, Case{199, 8, false},
                         Case{200, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.version << " target " << int(c.target));
        EXPECT_EQ(asks(c.version, contentTarget(c.target)), c.asks);
    }
}

} // namespace ContentTargetOpenTestFile
