/*
 * Checks a list model that shows the device identifiers held by one archive fixture. Set-up opens
 * a new database and stores fixture 7 with two identifiers; each test then builds a model over
 * that database and a recording editor. The model picks up archive changes when refresh or
 * setFixtureId is called, so a test commits first and refreshes afterwards. Edits travel the other
 * way, from the model to the editor interface, which here writes them down and leaves the archive
 * as it was.
 */
#include "archive/access.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_rdm_uids_edit_interface.h"
#include "fixture_library/fixture_rdm_uids_model.h"
#include "model/programming/fixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace FixtureRdmUidsModelTestFile {

class RecordingEditor : public FixtureRdmUidsEditIterface
{
public:
    void addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override { added.emplace_back(fixtureId, uid); }
    void removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override { removed.emplace_back(fixtureId, uid); }
    std::vector<std::pair<std::uint32_t, Rdm::DeviceId>> added;
    std::vector<std::pair<std::uint32_t, Rdm::DeviceId>> removed;
};

class FixtureRdmUidsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayInitialiser arrays[] = {
            {Fixture::_getArrayId(), Archive::StorageBinary, "fixture", 100},
            {Archive::NO_ID, 0, "", 0},
        };
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
        // Must come before the edit context below, which is made without naming a database.
        Archive::setCurrentDatabase(db);
        Archive::EditContext edit;
        auto fixture = std::make_shared<Fixture>();
        fixture->addRdmUid(Rdm::DeviceId(0x7ff0, 0, 0x12).toNumber());
        fixture->addRdmUid(Rdm::DeviceId(0x7ff0, 3, 0x13).toNumber());
        Archive::ObjectId id = 7;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        edit.commit();
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    void edit(const std::function<void(Fixture&)>& change)
    {
        // The change is committed before the method returns, so a refresh that follows reads the
        // finished state.
        Archive::EditContext edit;
        change(*Archive::editObject<Fixture>(7, db));
        edit.commit();
    }

    Archive::DatabaseId db = 0;
    RecordingEditor editor;
};

TEST_F(FixtureRdmUidsModelTest, ShowsTheUidsAndResetsOnlyOnChange)
{
    FixtureRdmUidsModel model(&editor, db);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    EXPECT_EQ(model.rowCount(), 0);
    model.setFixtureId(7);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("7ff0:00000012"));
    EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("7ff0:00000013:3"));
    EXPECT_FALSE(model.index(0).data(Qt::EditRole).isValid());
    EXPECT_EQ(resets.count(), 1);

    // Neither the same contents nor the same id may reset the model, so views keep their selection
    // and the count stays at 1.
    model.refresh();
    model.setFixtureId(7);
    EXPECT_EQ(resets.count(), 1);

    edit([](Fixture& fixture) { fixture.removeRdmUid(Rdm::DeviceId(0x7ff0, 0, 0x12).toNumber()); });
    model.refresh();
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 1);

    model.setFixtureId(8); // no such fixture
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 3);
    // Still no rows, hence no fourth reset.
    model.refresh();
    EXPECT_EQ(resets.count(), 3);
}

TEST_F(FixtureRdmUidsModelTest, EditsGoThroughTheEditor)
{
    FixtureRdmUidsModel model(&editor, db);
    model.setFixtureId(7);
    model.addUid(Rdm::DeviceId(1, 0, 2));
    // The recorder does not alter the archive, so the model still has rows 0 and 1 after this
    // call. Rows 2 and -1 lie just outside that range and must not reach the editor.
    model.removeUid(1);
    model.removeUid(2);
    model.removeUid(-1);
    ASSERT_EQ(editor.added.size(), 1u);
    EXPECT_EQ(editor.added[0].first, 7u);
    EXPECT_EQ(editor.added[0].second, Rdm::DeviceId(1, 0, 2));
    ASSERT_EQ(editor.removed.size(), 1u);
    EXPECT_EQ(editor.removed[0].second, Rdm::DeviceId(0x7ff0, 3, 0x13));
}

} // namespace FixtureRdmUidsModelTestFile
