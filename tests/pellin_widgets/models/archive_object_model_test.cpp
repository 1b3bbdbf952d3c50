/*
 * Runs an ArchiveObjectModel against a real project database and checks which rows it holds and
 * which change signals it sends. A commit changes the database, the transponder passes the change
 * signal to its callback, the callback applies it to the model, and Announced writes down what the
 * views would hear. The order of those calls matters as much as the final rows, since each
 * announcement uses the row numbers valid at that moment. Other tests look objects up through
 * proxies and build ArchiveObjectEvent objects directly.
 */
#include "pellin_widgets/models/archive_object_event.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/models/archive_object_sort_filter_model.h"

#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ArchiveObjectModelTestFile {

// A list of the groups of a real project database, following its commits
// through a transponder as the application's models do.
class GroupList : public ArchiveObjectModel
{
public:
    // Left empty, each modified row is announced; when set, it gets the two versions of the object
    // and returns false to keep the announcement back.
    ChangeFilter filter;
    QString nameOf(Archive::ObjectId id) const
    {
        const Archive::ConstObjectPtr<Group> group(Archive::get(Group::_getArrayId(), id));
        return group ? group->getUserName() : QString();
    }
    void follow(const Archive::ArrayChangeSignal& signal)
    {
        applyArrayChange(signal, [this](Archive::ObjectId id) { return nameOf(id); }, filter);
    }
};

// What the model announced, in order: "+first-last", "-first-last", "~row".
struct Announced
{
    // The connections have no context object and hold this, so an Announced has to stay at its
    // address and outlive the last change made to the model.
    explicit Announced(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            calls.push_back("+" + std::to_string(first) + "-" + std::to_string(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            calls.push_back("-" + std::to_string(first) + "-" + std::to_string(last));
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                             // An r is added when roles are named, so an expected "~0-0" also says
                             // that the row was announced without a role list.
                             calls.push_back("~" + std::to_string(topLeft.row()) + "-" +
                                             std::to_string(bottomRight.row()) + (roles.isEmpty() ? "" : "r"));
                         });
    }
    std::vector<std::string> calls;
};

struct ArchiveObjectModelTest : ::testing::Test
{
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        // Lookups by array and id name no database, so the new one has to be made current before
        // the first of them.
        Archive::setCurrentDatabase(db);
        relay = std::make_unique<Archive::ArrayTransponder>(Group::_getArrayId(), db);
        relay->callback = [this](const Archive::ArrayChangeSignal& signal) { model.follow(signal); };
    }
    void TearDown() override
    {
        // The relay is bound to db and calls into the model, so it goes before the database is
        // cleaned up.
        relay.reset();
        Archive::cleanupDatabase(db);
    }
    static void addGroup(Archive::ObjectId id, const QString& name)
    {
        auto group = std::make_shared<Group>();
        group->setUserName(name);
        Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
    }
    static void commit(const std::function<void()>& work)
    {
        // One context for the whole of work, so its changes arrive as one signal. The tests read
        // the model straight after, without an event loop, so the callback has to run before
        // commit() returns.
        Archive::EditContext context;
        work();
        context.commit();
    }
    std::vector<Archive::ObjectId> rows() const
    {
        std::vector<Archive::ObjectId> ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids.push_back(model.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
        return ids;
    }

    Archive::DatabaseId db = 0;
    GroupList model;
    std::unique_ptr<Archive::ArrayTransponder> relay;
};

TEST_F(ArchiveObjectModelTest, AnEmptyModelFindsNothing)
{
    GroupList empty;
    EXPECT_EQ(empty.rowOfObject(4), -1);
    EXPECT_FALSE(ArchiveObjectModel::indexOfObject(&empty, 4).isValid());
    EXPECT_FALSE(ArchiveObjectModel::indexOfObject(nullptr, 4).isValid());
    EXPECT_EQ(empty.roleNames().value(257), QByteArray("objectId"));
    EXPECT_EQ(empty.headerData(0, Qt::Horizontal), QStringLiteral("Name"));
    EXPECT_FALSE(empty.headerData(1, Qt::Horizontal).isValid());
    EXPECT_FALSE(empty.data(empty.index(0, 0)).isValid());
}

TEST_F(ArchiveObjectModelTest, ObjectsAddedInOneCommitAreAppendedInAscendingIdInOneInsertion)
{
    commit([] { addGroup(200, QStringLiteral("First")); });
    Announced announced(model);
    commit([] {
        addGroup(209, QStringLiteral("Nine"));
        addGroup(204, QStringLiteral("Four"));
    });
    // 209 was added before 204, yet the new rows are sorted by id and follow row 0 in one
    // insertion covering rows 1 and 2.
    const std::vector<std::string> expected = {"+1-2"};
    EXPECT_EQ(announced.calls, expected);
    EXPECT_EQ(rows(), (std::vector<Archive::ObjectId>{200, 204, 209}));
    EXPECT_EQ(model.index(1, 0).data(), QStringLiteral("Four"));
    EXPECT_EQ(model.index(1, 0).data(ArchiveObjectModel::ObjectIdRole).typeId(), QMetaType::UInt);
    EXPECT_EQ(model.rowOfObject(209), 2);
}

TEST_F(ArchiveObjectModelTest, ARemovalIsAnnouncedBeforeTheAddition)
{
    commit([] {
        addGroup(201, QStringLiteral("A"));
        addGroup(202, QStringLiteral("B"));
    });
    Announced announced(model);
    commit([] {
        addGroup(203, QStringLiteral("C"));
        Archive::removeObject(Group::_getArrayId(), Archive::get(Group::_getArrayId(), 201));
    });
    // Removing row 0 first leaves 202 there, so 203 arrives at row 1. The other order would have
    // read "+2-2" and then "-0-0".
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"-0-0", "+1-1"}));
    EXPECT_EQ(rows(), (std::vector<Archive::ObjectId>{202, 203}));
}

// An object that came and went within one commit reaches the model as a
// record with neither version (a span of commits folded into one).
TEST_F(ArchiveObjectModelTest, AnObjectCreatedAndDeletedInOneCommitAddsNoRow)
{
    commit([] { addGroup(205, QStringLiteral("Kept")); });
    Announced announced(model);
    // Neither record holds an object: 206 has two empty versions, 207 an empty one and a marker.
    // Rows made from them would show objects that do not exist.
    auto changes = std::make_shared<Archive::ArrayChangeSet>();
    changes->insert(Archive::ArrayObjectChange{206, {}, {}});
    changes->insert(Archive::ArrayObjectChange{207, {}, Archive::PointerBase::marker(1)});
    model.follow(Archive::ArrayChangeSignal(db, Group::_getArrayId(), changes));
    EXPECT_TRUE(announced.calls.empty());
    EXPECT_EQ(rows(), std::vector<Archive::ObjectId>{205});
}

TEST_F(ArchiveObjectModelTest, AModifiedRowIsAnnouncedOnlyWhenTheFilterSeesADifference)
{
    commit([] { addGroup(206, QStringLiteral("Old")); });
    Announced announced(model);
    // The filter holds back only the announcement: the row takes the new name all the same, as the
    // next data() call shows.
    model.filter = [](const Archive::PointerBase&, const Archive::PointerBase&) { return false; };
    commit([] { Archive::editObject<Group>(206)->setUserName(QStringLiteral("Quiet")); });
    EXPECT_TRUE(announced.calls.empty());
    EXPECT_EQ(model.index(0, 0).data(), QStringLiteral("Quiet"));
    model.filter = nullptr;
    commit([] { Archive::editObject<Group>(206)->setUserName(QStringLiteral("Loud")); });
    EXPECT_EQ(announced.calls, std::vector<std::string>{"~0-0"});
    EXPECT_EQ(model.index(0, 0).data(), QStringLiteral("Loud"));
}

// A row keeps the version it shows alive after the database moved on.
TEST_F(ArchiveObjectModelTest, ARowKeepsTheVersionItShows)
{
    commit([] { addGroup(207, QStringLiteral("Kept")); });
    // This copy keeps the old version alive, so its address cannot be used again and comparing
    // addresses tells the two versions apart.
    const Archive::PointerBase shown = model.entryAt(0).object;
    commit([] { Archive::editObject<Group>(207)->setUserName(QStringLiteral("Newer")); });
    EXPECT_NE(model.entryAt(0).object.object(), shown.object());
    ASSERT_TRUE(shown.holdsObject());
    EXPECT_EQ(static_cast<const Group*>(shown.object())->getUserName(), QStringLiteral("Kept"));
}

TEST_F(ArchiveObjectModelTest, RemovingRowsAnnouncesEachRunAtItsCurrentPosition)
{
    commit([] {
        for (Archive::ObjectId id = 210; id < 220; ++id)
            addGroup(id, QStringLiteral("G%1").arg(id));
    });
    Announced announced(model);
    Pellin::Bitvector gone(10);
    for (unsigned row : {1u, 2u, 5u, 6u, 7u})
        gone.set(row);
    model.removeRows(gone);
    // Rows 1 and 2 go first. That moves the run 5 to 7 up by two, so it is announced as 3 to 5.
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"-1-2", "-3-5"}));
    EXPECT_EQ(rows(), (std::vector<Archive::ObjectId>{210, 213, 214, 218, 219}));
    // 218 stood at row 8, with five removed rows above it: 8 - 5 = 3.
    EXPECT_EQ(model.rowOfObject(218), 3);
}

TEST_F(ArchiveObjectModelTest, TheSortProxyOrdersNamesNaturallyAndObjectsAreFoundThroughTwoProxies)
{
    commit([] {
        addGroup(221, QStringLiteral("Space 10"));
        addGroup(222, QStringLiteral("Space 2"));
        addGroup(223, QStringLiteral("Hall"));
        addGroup(224, QStringLiteral("Space 2"));
    });
    ArchiveObjectSortFilterModel sorted;
    sorted.setSourceModel(&model);
    // Without this call the proxy would keep the source order.
    sorted.sort(0);
    QSortFilterProxyModel filtered;
    filtered.setSourceModel(&sorted);
    std::vector<Archive::ObjectId> order;
    for (int row = 0; row < filtered.rowCount(); ++row)
        order.push_back(filtered.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
    // Equal names keep their source order.
    EXPECT_EQ(order, (std::vector<Archive::ObjectId>{223, 222, 224, 221}));

    // The source row of 221 is 0; the sorting proxy maps it to 3, behind the two rows named Space
    // 2, and the second proxy keeps it there. The index returned belongs to the model passed in.
    const QModelIndex found = ArchiveObjectModel::indexOfObject(&filtered, 221);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.model(), &filtered);
    EXPECT_EQ(found.row(), 3);
    EXPECT_EQ(ArchiveObjectModel::proxyRowOfObject(&sorted, 222), 1);
    EXPECT_EQ(ArchiveObjectModel::proxyRowOfObject(&filtered, 222), -1); // not directly over the model
    EXPECT_FALSE(ArchiveObjectModel::indexOfObject(&filtered, 999).isValid());

    filtered.setFilterFixedString(QStringLiteral("Hall"));
    // 221 is still in the source model, but a row the filter hides has no index in the proxy.
    EXPECT_FALSE(ArchiveObjectModel::indexOfObject(&filtered, 221).isValid());
}

// The typed form, as the application's models use it: modified first, then
// removals, then additions in ascending id.
TEST_F(ArchiveObjectModelTest, ATypedChangeSetIsAppliedModifiedRemovedThenAdded)
{
    // The fixture's model stops following here, so only typed hears the commits.
    relay.reset();
    GroupList typed;
    auto typedRelay = std::make_unique<Archive::ArrayTransponder>(Group::_getArrayId(), db);
    typedRelay->callback = [&typed](const Archive::ArrayChangeSignal& signal) {
        // The first function takes the name from the changed object itself, not through a lookup
        // by id; the second decides from both versions whether the row is announced.
        typed.applyArrayChange(
            Archive::ArrayChange<Group>(signal), [](const Group& group) { return group.getUserName(); },
            [](const Group& before, const Group& after) { return before.getUserName() != after.getUserName(); });
    };
    commit([] {
        addGroup(231, QStringLiteral("A"));
        addGroup(232, QStringLiteral("B"));
    });
    Announced announced(typed);
    commit([] {
        addGroup(234, QStringLiteral("D"));
        addGroup(233, QStringLiteral("C"));
        Archive::removeObject(Group::_getArrayId(), Archive::get(Group::_getArrayId(), 231));
        Archive::editObject<Group>(232)->setUserName(QStringLiteral("B2"));
    });
    // 232 is at row 1 while 231 still stands at 0. After the removal it is row 0, and 233 and 234
    // follow at 1 and 2.
    EXPECT_EQ(announced.calls, (std::vector<std::string>{"~1-1", "-0-0", "+1-2"}));
    std::vector<QString> names;
    for (int row = 0; row < typed.rowCount(); ++row)
        names.push_back(typed.index(row, 0).data().toString());
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("B2"), QStringLiteral("C"), QStringLiteral("D")}));
}

// A commit renaming many objects reaches the views as one announcement per
// run of consecutive rows, in either form, the texts all taken first.
TEST_F(ArchiveObjectModelTest, ModifiedRowsAreAnnouncedOneRunAtATime)
{
    relay.reset();
    GroupList typed;
    GroupList untyped;
    auto both = std::make_unique<Archive::ArrayTransponder>(Group::_getArrayId(), db);
    both->callback = [&](const Archive::ArrayChangeSignal& signal) {
        typed.applyArrayChange(Archive::ArrayChange<Group>(signal),
                               [](const Group& group) { return group.getUserName(); });
        untyped.applyArrayChange(signal, [&untyped](Archive::ObjectId id) { return untyped.nameOf(id); });
    };
    commit([] {
        for (Archive::ObjectId id = 240; id < 250; ++id)
            addGroup(id, QStringLiteral("G%1").arg(id));
    });
    Announced typedCalls(typed);
    Announced untypedCalls(untyped);
    std::vector<QString> shownAtFirstCall;
    // Takes the names at the first announcement only. Row 9 belongs to the last run, so finding
    // R249 there proves that its text was set before any view was told of a change.
    QObject::connect(&typed, &QAbstractItemModel::dataChanged, [&] {
        if (shownAtFirstCall.empty())
            for (int row = 0; row < typed.rowCount(); ++row)
                shownAtFirstCall.push_back(typed.index(row, 0).data().toString());
    });
    commit([] {
        for (Archive::ObjectId id : {240u, 241u, 242u, 243u, 246u, 248u, 249u})
            Archive::editObject<Group>(id)->setUserName(QStringLiteral("R%1").arg(id));
    });
    // Ids start at 240, so a row is id - 240. The unchanged rows 4, 5 and 7 split the changes into
    // three runs; the last row, 9, has to close its run too.
    const std::vector<std::string> expected = {"~0-3", "~6-6", "~8-9"};
    EXPECT_EQ(typedCalls.calls, expected);
    EXPECT_EQ(untypedCalls.calls, expected);
    ASSERT_EQ(shownAtFirstCall.size(), 10u);
    EXPECT_EQ(shownAtFirstCall[9], QStringLiteral("R249"));
    EXPECT_EQ(untyped.index(6, 0).data(), QStringLiteral("R246"));
}

TEST(ArchiveObjectEvent, OneObjectOrASetAndItsSingleId)
{
    const ArchiveObjectEvent one(QEvent::User, 45, 7);
    EXPECT_EQ(one.arrayId(), 45u);
    // Bit 7 needs a vector of 7 + 1 = 8 bits.
    EXPECT_EQ(one.objectIds().size(), 8u);
    EXPECT_EQ(ArchiveObjectEvent::singleObjectId(one.objectIds()), 7);
    EXPECT_TRUE(one.payload().isNull());
    Pellin::Bitvector two(10);
    two.set(2);
    two.set(5);
    // -1 stands for two objects as well as for none, so a caller cannot tell a larger set from an
    // empty one by it.
    EXPECT_EQ(ArchiveObjectEvent::singleObjectId(ArchiveObjectEvent(QEvent::User, 45, two).objectIds()), -1);
    EXPECT_EQ(ArchiveObjectEvent::singleObjectId(Pellin::Bitvector(4)), -1);
}

} // namespace ArchiveObjectModelTestFile
