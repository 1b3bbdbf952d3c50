// Opening-times tag sets of older project files, read through the real open
// path and the tag-set step: up to 382 a set gets an "Open" tag, second in
// its list and switched by the set's opening periods, and a set holding one
// tag loses none; from 383 the set stays as stored.

#include "upgrade/schedule_upgrade.h"
#include "old_project_file.h"

#include "archive/binary_stream.h"
#include "archive/typed_access.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/tag.h"
#include "project_file/project_session.h"

#include <QBuffer>

namespace OpeningTimesOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;

// A plain tag of 376 on: number, name and extra text.
QByteArray storedTag(std::uint32_t number, const QString& name)
{
    return TestBytes::Bytes().tag(441).u32(number).str(name).str(QString()).data;
}

// An opening-times set of 361 to 433 (fade in seconds, with a colour, no
// default-tag flag) holding tag 10, then its one opening period, Monday
// 09:00 to 17:00 switched by event 31.
QByteArray storedOpeningTimes()
{
    TestBytes::Bytes b;
    b.tag(441).u32(1).str(QStringLiteral("Shop"));
    b.u8(1).u32(0).u32(3).u8(0).u32(0xFF112233).u8(1).u8(1);
    b.tag(6).u32(1).u32(10);
    b.tag(6).u32(1).tag(513).u8(1).u32(9 * 3600 * 1000).u8(1).u32(17 * 3600 * 1000).u32(31);
    return b.data;
}

QByteArray bytesOf(const Archive::ObjectBase& object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    object.save(out);
    return buffer.data();
}

class OpeningTimesFile : public OldProjectFile
{
protected:
    void open(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/project_condition.tarn"), version,
                        {{SetId, {OpeningTimesTagSet::_getClassTag(), storedOpeningTimes()}}});
            writeMember(folder + QStringLiteral("/project_value.tarn"), version,
                        {{10, {Tag::_getClassTag(), storedTag(1, QStringLiteral("Closed"))}}});
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [this](TarnelEditorProject& project, quint16 stored) {
            const auto set = Archive::findObject<TagSet>(SetId, project.getDatabaseId());
            if (!set)
                return 1;
            loadedSet = bytesOf(*set);
            LegacyUpgrade::fixupTagSets(stored, project.getDatabaseId());
            return 0;
        };
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
    }

    std::uint32_t tagCount() const
    {
        std::uint32_t n = 0;
        for (auto it = Archive::ObjectIterator<Tag>::begin(db); it.next();)
            ++n;
        return n;
    }

    static constexpr Archive::ObjectId SetId = 2;
    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
    QByteArray loadedSet;
};

TEST_F(OpeningTimesFile, AVersion382SetGetsItsOpenTagSecond)
{
    open(382);
    const auto set = Archive::findObject<TagSet>(SetId, db);
    ASSERT_TRUE(set);
    const std::vector<std::uint32_t> tags = set->getTagIds();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0], 10u);
    EXPECT_TRUE(Archive::findObject<Tag>(10, db));
    const auto open = Archive::findObject<Tag>(static_cast<Archive::ObjectId>(tags[1]), db);
    ASSERT_TRUE(open);
    ComplexScheduleTag expected;
    expected.setUserName(QStringLiteral("Open"));
    expected.setUserNumber(2);
    expected.eventIds = {31};
    EXPECT_EQ(bytesOf(*open), bytesOf(expected));
    EXPECT_EQ(tagCount(), 2u);
}

TEST_F(OpeningTimesFile, AVersion383SetStaysAsStored)
{
    open(383);
    const auto set = Archive::findObject<TagSet>(SetId, db);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getTagIds(), std::vector<std::uint32_t>{10});
    EXPECT_EQ(bytesOf(*set), loadedSet);
    EXPECT_EQ(tagCount(), 1u);
}

} // namespace OpeningTimesOpenTestFile
