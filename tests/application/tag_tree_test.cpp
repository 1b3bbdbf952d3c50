// The tag tree over an open project: the object cache its rows live in, the
// tree following the project's commits, and the sorting and filtering
// proxies the tag lists are built from, each checked by Qt's model tester.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/reorder_tag_command.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "models/editable_tag_set_filter_model.h"
#include "models/enabled_tag_set_filter_model.h"
#include "models/hidden_default_tag_filter_model.h"
#include "models/object_cache.h"
#include "models/schedulable_tag_sets_filter_model.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"
#include "models/tagged_cache_entry.h"
#include "operations/scheduling_event_creation.h"
#include "operations/tag_operations.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace TagTreeTestFile {

using AppTest::ChangeRelays;
using AppTest::OpenProject;
using AppTest::ProjectBinding;

using SetCache = Archive::ObjectCache<TagSet, Archive::TaggedCacheEntry<TagSet, int>>;
using Ranges = std::vector<std::pair<int, int>>;

// Collects two neighbouring integer arguments from every recorded signal, in the order emitted.
// The default 0 suits signals whose first two arguments are the first and last row. A signal with
// a parent index in front, such as QAbstractItemModel::rowsInserted, would need 1.
Ranges ranges(const QSignalSpy& spy, int firstArgument = 0)
{
    Ranges result;
    for (const QList<QVariant>& call : spy)
        result.emplace_back(call.at(firstArgument).toInt(), call.at(firstArgument + 1).toInt());
    return result;
}

// A fresh project and an empty, unbound tag model per test. The model follows the project once a
// test calls bindModel(); after that, a commit made through edit() shows up in the model's signals
// by the time edit() returns.
class TagTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        // A fatal failure in SetUp keeps the test body from running, so the bodies use `open`
        // without checking it.
        ASSERT_TRUE(open->created);
    }
    void TearDown() override
    {
        // The binding was built on the project's database and its callbacks use the model, so it
        // goes while both still exist.
        binding.reset();
        open.reset();
    }

    // Binds the tag model to the project as activation binds it.
    void bindModel()
    {
        binding = std::make_unique<ProjectBinding>(
            open->db(),
            [this](ChangeRelays& relays) {
                // The full load comes before the relays are followed, so later commits are applied
                // as increments to a tree that already holds the project's content.
                model.reload();
                relays.follow<TagSet>([this](const auto& changes) { model.onTagSetArrayChanged(changes); });
                relays.follow<Tag>([this](const auto& changes) { model.onTagArrayChanged(changes); });
            },
            [this] { model.clear(); });
        binding->activate();
    }

    // One call is one transaction with one commit. The signal counts in the tests depend on this:
    // two reorders in one call are announced differently from the same two in separate calls.
    void edit(const std::function<void()>& work)
    {
        Archive::EditContext transaction(open->db());
        work();
        transaction.commit();
    }

    // A set of the kind with the kind's tags (or `plain` unnamed ones).
    std::uint32_t makeSet(std::uint8_t type, const QString& name = {}, std::uint32_t plain = 2,
                          std::uint32_t number = 0)
    {
        // The set is stored before its tags, because addTagToTagSet() needs the set's id. All of
        // it happens in one commit, so a bound model sees the set and its tags arrive together.
        std::uint32_t setId = 0;
        edit([&] {
            std::shared_ptr<TagSet> set(TagSetBuilder::makeTagSet(type));
            set->setUserName(name);
            set->setUserNumber(number);
            // Goes in as INVALID_OBJECT and comes back from addObject() holding the new set's id.
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(set));
            setId = std::uint32_t(id);
            // The usage tracker learns of the set before the first tag is added to it. The lookup
            // uses the id just assigned and runs while the transaction is still open.
            UsageTracker::addTagSet(*Archive::findCommittedObject<TagSet>(id));
            for (auto& tag : TagSetBuilder::makeTags(type, plain))
                TarnelOperations::addTagToTagSet(std::shared_ptr<Tag>(std::move(tag)), setId);
        });
        return setId;
    }
    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        // Returns a copy, so a list fetched before a reorder keeps the old order and can serve as
        // the reference afterwards. The set must exist, as the result of the lookup is
        // dereferenced unchecked.
        return Archive::findObject<TagSet>(setId)->getTagIds();
    }
    std::uint32_t scheduleTag(std::uint32_t tagId)
    {
        // Links event and tag from both sides: the event names the tag's array and id, and the
        // usage tracker records the event under the tag.
        std::uint32_t eventId = 0;
        edit([&] {
            auto event = VeskoOperations::createSchedulingEvent();
            event->setDataObjectArray(Tag::_getArrayId());
            event->setDataObjectId(tagId);
            eventId = std::uint32_t(event->getObjectId());
            // The vector is just long enough for the tag's own bit: tag 7 needs 8 bits, 0 to 7,
            // with bit 7 set.
            Pellin::Bitvector tags(tagId + 1);
            tags.set(tagId);
            UsageTracker::addEventToTags(tags, eventId);
        });
        return eventId;
    }

    // Declared first and so destroyed last: the project is created with this object's flavour, and
    // tests push commands onto its undo stack.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    // Stands before the binding, whose callbacks reach it through `this`; members are destroyed in
    // reverse order, so the model outlives them.
    TagModel model;
    std::unique_ptr<ProjectBinding> binding;
};

// ---- the object cache ----

TEST_F(TagTree, TheObjectCacheAnnouncesOnlyWhatItChanges)
{
    bindModel();
    // Eight of the nine sets go into the cache. The ninth, sets[8], exists in the project but has
    // no row, and serves as the unknown object below.
    std::vector<std::uint32_t> sets;
    for (int i = 0; i < 9; ++i)
        sets.push_back(makeSet(TagSet::Custom, QStringLiteral("S%1").arg(i)));
    // This cache is not connected to any relay, so nothing but the direct calls below changes it.
    SetCache cache;
    QSignalSpy aboutToInsert(&cache, &Archive::ObjectCacheSignals::rowsAboutToBeInserted);
    QSignalSpy inserted(&cache, &Archive::ObjectCacheSignals::rowsInserted);
    QSignalSpy aboutToRemove(&cache, &Archive::ObjectCacheSignals::rowsAboutToBeRemoved);
    QSignalSpy removed(&cache, &Archive::ObjectCacheSignals::rowsRemoved);
    QSignalSpy changed(&cache, &Archive::ObjectCacheSignals::dataChanged);
    QSignalSpy aboutToReset(&cache, &Archive::ObjectCacheSignals::cacheAboutToBeReset);
    QSignalSpy reset(&cache, &Archive::ObjectCacheSignals::cacheReset);
    const auto entry = [](std::uint32_t id) {
        return Archive::TaggedCacheEntry<TagSet, int>(QString::number(id), Archive::findObject<TagSet>(id), 0);
    };

    // Zero rows must not be announced: the range would have its last row below its first.
    cache.appendRows({});
    EXPECT_EQ(aboutToInsert.size() + inserted.size(), 0);
    std::vector<Archive::TaggedCacheEntry<TagSet, int>> eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back(entry(sets[std::size_t(i)]));
    cache.appendRows(std::move(eight));
    // Eight rows appended in one call make one pair of signals covering 0 to 7, not eight pairs.
    EXPECT_EQ(ranges(aboutToInsert), (Ranges{{0, 7}}));
    EXPECT_EQ(ranges(inserted), (Ranges{{0, 7}}));
    ASSERT_EQ(cache.rowCount(), 8);
    EXPECT_EQ(cache.rowOfObject(sets[5]), 5);
    EXPECT_FALSE(cache.rowOfObject(sets[8]));

    // Ranges that are empty, start below 0 or end at or past the row count.
    for (const auto& [first, last] : Ranges{{2, 1}, {-1, 0}, {5, 8}, {7, 9}})
        cache.removeRowRange(first, last);
    // A bad range is refused whole, not cut to fit: with eight rows the last valid one is 7, so
    // {5, 8} removes nothing although rows 5 to 7 exist.
    EXPECT_EQ(aboutToRemove.size() + removed.size(), 0);
    EXPECT_EQ(cache.rowCount(), 8);

    // Rows 1, 2 and 5 leave as two runs, each at its shifted position.
    Pellin::Bitvector rows(8);
    for (const std::size_t row : {1u, 2u, 5u})
        rows.set(row);
    cache.removeRows(rows);
    // Once rows 1 and 2 are gone, old row 5 sits at 5 - 2 = 3, hence {3, 3}. Listeners can apply
    // the ranges one after another without correcting them.
    EXPECT_EQ(ranges(aboutToRemove), (Ranges{{1, 2}, {3, 3}}));
    EXPECT_EQ(ranges(removed), (Ranges{{1, 2}, {3, 3}}));
    ASSERT_EQ(cache.rowCount(), 5);
    // Old rows 0, 3, 4, 6 and 7 remain, so sets[3] is now row 1, sets[6] row 3 and sets[7] row 4.
    // The lookup by object id has to follow the shift as well.
    EXPECT_EQ(cache.entryAt(1).objectId(), sets[3]);
    EXPECT_EQ(cache.entryAt(3).objectId(), sets[6]);
    EXPECT_EQ(cache.rowOfObject(sets[7]), 4);

    // An object without a row changes nothing.
    cache.updateRow(Archive::findObject<TagSet>(sets[8]), QStringLiteral("x"), true);
    EXPECT_EQ(changed.size(), 0);
    // The row is found by the object's id, not its former position: sets[3] is updated at row 1.
    cache.updateRow(Archive::findObject<TagSet>(sets[3]), QStringLiteral("Three"), true);
    EXPECT_EQ(ranges(changed), (Ranges{{1, 1}}));
    EXPECT_EQ(cache.entryAt(1).displayName, QStringLiteral("Three"));

    // Clearing an already empty cache still emits its pair of reset signals, so two calls give two
    // of each.
    cache.clear();
    cache.clear();
    EXPECT_EQ(aboutToReset.size(), 2);
    EXPECT_EQ(reset.size(), 2);
    EXPECT_EQ(cache.rowCount(), 0);
}

// Separates updating a row from announcing it: when the predicate returns false, the cache takes
// over the new name and object but emits no dataChanged.
TEST_F(TagTree, AChangeThePredicateRefusesStillUpdatesTheRowSilently)
{
    bindModel();
    const std::uint32_t set = makeSet(TagSet::Custom, QStringLiteral("Before"));
    SetCache cache;
    cache.appendRows({Archive::TaggedCacheEntry<TagSet, int>(QStringLiteral("Before"), Archive::findObject<TagSet>(set), 0)});
    ChangeRelays relays(open->db());
    // Captured by reference, so setting it to true later changes the predicate's answer without
    // following the array anew.
    bool announce = false;
    relays.follow<TagSet>([&](const Archive::ArrayChange<TagSet>& changes) {
        // The cache is given three functions: one reads an object's name by id, one builds the
        // entry for a row from name and object, and the last decides whether a changed row is
        // announced.
        cache.applyArrayChange(
            changes, [](Archive::ObjectId id) { return Archive::findObject<TagSet>(id)->getUserName(); },
            [](const QString& name, const Archive::ConstObjectPtr<TagSet>& object) {
                return Archive::TaggedCacheEntry<TagSet, int>(name, object, 0);
            },
            [&](const auto&, const auto&) { return announce; });
    });
    QSignalSpy changed(&cache, &Archive::ObjectCacheSignals::dataChanged);
    QSignalSpy inserted(&cache, &Archive::ObjectCacheSignals::rowsInserted);
    edit([&] { Archive::editObject<TagSet>(set)->setUserName(QStringLiteral("After")); });
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(cache.entryAt(0).displayName, QStringLiteral("After"));
    // The row's object is replaced along with its name; with the old object kept, name and object
    // would disagree.
    EXPECT_EQ(cache.entryAt(0).object->getUserName(), QStringLiteral("After"));

    announce = true;
    const std::uint32_t added = makeSet(TagSet::Custom, QStringLiteral("New"));
    edit([&] { Archive::editObject<TagSet>(set)->setUserName(QStringLiteral("Again")); });
    // Just the second rename is counted. The first was silent, and the commit that added a set is
    // reported as an insertion at row 1, behind the existing row 0.
    EXPECT_EQ(ranges(changed), (Ranges{{0, 0}}));
    EXPECT_EQ(ranges(inserted, 0), (Ranges{{1, 1}}));
    EXPECT_EQ(cache.rowOfObject(added), 1);
    // The handler refers to locals of this test, and `announce` is declared after the relays and
    // so destroyed before them. Clearing here ends the following while everything it refers to is
    // alive.
    relays.clear();
}

// ---- the tag model ----

TEST_F(TagTree, RolesMapperAndTheEmptyTree)
{
    // Attached before the model is bound, so the empty tree and the loading are checked too. In
    // Fatal mode the first broken model rule aborts the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    bindModel();
    const std::uint32_t setId = makeSet(TagSet::Custom, QStringLiteral("Moods"), 3);
    const std::uint32_t empty = makeSet(TagSet::Custom, QStringLiteral("Empty"), 0);
    // Rebuilds the tree from the project, so the checks below apply to a full load instead of the
    // increments. The indexes are fetched afterwards because a reset invalidates earlier ones.
    model.reload();
    const QModelIndex set = model.indexForTagSet(std::int32_t(setId));
    ASSERT_TRUE(set.isValid());
    // The tag tree answers the object id in 256 and the array in 257, one
    // below the other archive lists.
    EXPECT_EQ(set.data(256).toUInt(), setId);
    // 46 is the array id reported for tag sets and 47 the one for tags; arrayIdOfIndex() gives the
    // same numbers below, and -1 for an invalid index.
    EXPECT_EQ(set.data(257).toUInt(), 46u);
    EXPECT_FALSE(set.data(258).isValid());
    EXPECT_FALSE(set.data(Qt::DecorationRole).isValid());
    const QModelIndex tag = model.index(1, 0, set);
    EXPECT_EQ(tag.data(256).toUInt(), tagsOf(setId)[1]);
    EXPECT_EQ(tag.data(257).toUInt(), 47u);
    // A tag without a user name still gets a display text, counted from 1: row 1 reads "Tag 2".
    EXPECT_EQ(tag.data(Qt::DisplayRole).toString(), QStringLiteral("Tag 2"));
    EXPECT_EQ(model.arrayIdOfIndex(tag), 47);
    EXPECT_EQ(model.arrayIdOfIndex(set), 46);
    EXPECT_EQ(model.arrayIdOfIndex(QModelIndex()), -1);
    const QHash<int, QByteArray> roles = model.roleNames();
    // data() answers the two roles by number, but they are absent from roleNames(), so a lookup by
    // role name does not find them.
    EXPECT_FALSE(roles.contains(256));
    EXPECT_FALSE(roles.contains(257));
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(model.flags(set).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(tag).testFlag(Qt::ItemNeverHasChildren));
    EXPECT_EQ(model.rowCount(model.indexForTagSet(std::int32_t(empty))), 0);
    EXPECT_EQ(model.indexForTag(std::int32_t(tagsOf(setId)[2])), model.index(2, 0, set));
    // Negative and unknown ids give an invalid index, so callers can test the result instead of
    // checking the id first.
    EXPECT_FALSE(model.indexForTag(-1).isValid());
    EXPECT_FALSE(model.indexForTag(99999).isValid());
    EXPECT_FALSE(model.indexForTagSet(-1).isValid());
    EXPECT_FALSE(model.indexForTagSet(9999).isValid());
    EXPECT_FALSE(model.data(model.index(7, 0, set)).isValid());
}

TEST_F(TagTree, MovesRenamesAndLateTagsAreAnnouncedExactly)
{
    bindModel();
    const std::uint32_t setId = makeSet(TagSet::Custom, QStringLiteral("Moods"), 3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // This plain index is used across the commits below while the set keeps its row. It is not
    // used again once the set is deleted.
    const QModelIndex set = model.indexForTagSet(std::int32_t(setId));
    const std::vector<std::uint32_t> tags = tagsOf(setId);

    // rowsMoved carries the source parent, first and last row, the destination parent and the
    // destination row, at arguments 0 to 4. The destination counts rows as they were before the
    // move.
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    edit([&] { TarnelOperations::reorderTag(setId, 2, 0); });
    ASSERT_EQ(moved.size(), 1);
    // With the tags called t0, t1 and t2, row 2 moves in front of row 0, giving t2 t0 t1.
    EXPECT_EQ(moved.at(0).at(1).toInt(), 2);
    EXPECT_EQ(moved.at(0).at(2).toInt(), 2);
    EXPECT_EQ(moved.at(0).at(4).toInt(), 0);
    // Back to the old order: the old first tag, now at row 1, moves to the front.
    edit([&] { TarnelOperations::reorderTag(setId, 1, 0); });
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved.at(1).at(1).toInt(), 1);
    EXPECT_EQ(moved.at(1).at(4).toInt(), 0);
    EXPECT_EQ(*model.tagIdsOfTagSet(setId),
              (std::vector<std::int32_t>{std::int32_t(tags[0]), std::int32_t(tags[2]), std::int32_t(tags[1])}));
    // A single move that keeps the first tag is announced as that move.
    edit([&] { TarnelOperations::reorderTag(setId, 2, 1); });
    ASSERT_EQ(moved.size(), 3);
    // The order went from t0 t2 t1 to t0 t1 t2. The request moved row 2 up to 1, but the signal
    // tells the same result as row 1 moving behind the last row, so the destination is 3.
    EXPECT_EQ(moved.at(2).at(1).toInt(), 1); // the middle tag goes to the end
    EXPECT_EQ(moved.at(2).at(4).toInt(), 3);
    EXPECT_EQ(*model.tagIdsOfTagSet(setId),
              (std::vector<std::int32_t>{std::int32_t(tags[0]), std::int32_t(tags[1]), std::int32_t(tags[2])}));
    // Two moves in one commit (the order reversed) are a layout change of the set's children.
    edit([&] {
        // t0 t1 t2 becomes t2 t0 t1 and then t2 t1 t0. No single move of one tag reverses three,
        // so rowsMoved cannot describe this commit.
        TarnelOperations::reorderTag(setId, 2, 0);
        TarnelOperations::reorderTag(setId, 2, 1);
    });
    EXPECT_EQ(moved.size(), 3);
    EXPECT_EQ(layout.size(), 1);
    EXPECT_EQ(*model.tagIdsOfTagSet(setId),
              (std::vector<std::int32_t>{std::int32_t(tags[2]), std::int32_t(tags[1]), std::int32_t(tags[0])}));
    EXPECT_EQ(model.index(0, 0, set).data(256).toUInt(), tags[2]);
    // The same two steps reverse the order again, t2 t1 t0 to t0 t2 t1 to t0 t1 t2, so the checks
    // below can rely on tags[1] being at row 1.
    edit([&] {
        TarnelOperations::reorderTag(setId, 2, 0);
        TarnelOperations::reorderTag(setId, 2, 1);
    });
    ASSERT_EQ(layout.size(), 2);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    edit([&] { Archive::editObject<Tag>(tags[1])->setUserName(QStringLiteral("Lively")); });
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(1, 0, set));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), model.index(1, 0, set));
    edit([&] { Archive::editObject<TagSet>(setId)->setUserName(QStringLiteral("Feelings")); });
    // Renaming the set announces its own top-level row once and none of its tags.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex(), set);
    EXPECT_EQ(set.data().toString(), QStringLiteral("Feelings"));

    // Tags listed at positions 3 to 5 arrive in id order: the one listed last
    // comes first and enters as the next row, not at row 5.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    std::vector<std::uint32_t> added;
    edit([&] {
        for (int i = 0; i < 3; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            auto tag = std::make_shared<Tag>();
            tag->setUserNumber(std::uint32_t(10 + i));
            // Each tag is stored and registered with the usage tracker before the set lists it, so
            // the list never names an id that does not exist.
            Archive::addObject(Tag::_getArrayId(), id, Archive::PointerBase(tag));
            added.push_back(std::uint32_t(id));
            UsageTracker::addTag(*Archive::findCommittedObject<Tag>(id), setId);
        }
        // Hides the outer `set`, which is the model index; inside this block the name means the
        // editable object.
        auto set = Archive::editObject<TagSet>(setId);
        set->insertTag(added[1]);
        set->insertTag(added[2]);
        set->insertTag(added[0]);
    });
    ASSERT_EQ(inserted.size(), 3);
    // The set lists t0 t1 t2, then added[1], added[2], added[0]. The model has three rows when
    // added[0] arrives, so announcing row 5 would leave a gap at 3 and 4.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3); // listed at 5, entered as row 3
    EXPECT_EQ(model.rowCount(set), 6);

    // Deleting the set takes its row once; a tag made later under an id it
    // used shows normally.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    edit([&] { TarnelOperations::deleteTagSet(setId); });
    // The set has six tags by now, yet one signal is enough: removing a parent row takes its
    // children with it.
    EXPECT_EQ(removed.size(), 1);
    EXPECT_FALSE(model.indexForTagSet(std::int32_t(setId)).isValid());
    const std::uint32_t again = makeSet(TagSet::Custom, QStringLiteral("Again"), 3);
    const QModelIndex againSet = model.indexForTagSet(std::int32_t(again));
    ASSERT_TRUE(againSet.isValid());
    EXPECT_EQ(model.rowCount(againSet), 3);
    EXPECT_EQ(model.index(0, 0, againSet).data(256).toUInt(), tagsOf(again)[0]);
}

TEST_F(TagTree, ACommitTouchingEveryTagAnnouncesEachTagRowOnceWithoutAReset)
{
    bindModel();
    std::vector<std::uint32_t> sets;
    for (int i = 0; i < 4; ++i)
        sets.push_back(makeSet(TagSet::Custom, QStringLiteral("S%1").arg(i), 5));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    edit([&] {
        for (const std::uint32_t set : sets)
            for (const std::uint32_t tag : tagsOf(set))
                Archive::editObject<Tag>(tag)->setUserName(QStringLiteral("Renamed %1").arg(tag));
    });
    EXPECT_EQ(reset.size(), 0);
    // Four sets of five tags give 20 signals, even though the five rows of a set are neighbours
    // and could have been merged into one range.
    ASSERT_EQ(changed.size(), 20);
    std::set<std::uint32_t> announced;
    for (const QList<QVariant>& call : changed) {
        const QModelIndex first = call.at(0).toModelIndex();
        EXPECT_EQ(first, call.at(1).toModelIndex());
        // A valid parent shows that the row is a tag, since sets are at the top level. The new
        // name contains the tag's id, so a text delivered for the wrong row would be noticed.
        EXPECT_TRUE(first.parent().isValid());
        EXPECT_EQ(first.data().toString(), QStringLiteral("Renamed %1").arg(first.data(256).toUInt()));
        announced.insert(first.data(256).toUInt());
    }
    // Together with the count of 20 signals, 20 distinct ids prove that no tag was announced twice
    // and none left out.
    EXPECT_EQ(announced.size(), 20u);
}

TEST_F(TagTree, MakingATagTheDefaultIsOneMoveAndItsUndoTheReverseMove)
{
    bindModel();
    const std::uint32_t setId = makeSet(TagSet::Custom, QStringLiteral("Moods"), 3);
    const std::vector<std::uint32_t> tags = tagsOf(setId);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Qt carries a persistent index along with an announced move. Had the row been removed and
    // inserted again, the index would have become invalid instead of reporting row 0.
    const QPersistentModelIndex third = model.indexForTag(std::int32_t(tags[2]));
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    std::unique_ptr<ReorderTagCommand> command =
        std::make_unique<ReorderTagCommand>(tags[2], 0, CommandServices(services.selectionManager()));
    // Pushing also executes the command, so the move is already recorded on the next line.
    ASSERT_TRUE(services.undoFramework().push(command));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 2);
    EXPECT_EQ(moved.at(0).at(4).toInt(), 0);
    EXPECT_EQ(third.row(), 0);
    // The reverse: the tag goes back from the front to the end.
    services.undoFramework().baseStack()->undo();
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved.at(1).at(1).toInt(), 0);
    EXPECT_EQ(moved.at(1).at(2).toInt(), 0);
    // Destination 3 means behind row 2, the last of three, in the numbering before the move; the
    // tag therefore ends at row 2.
    EXPECT_EQ(moved.at(1).at(4).toInt(), 3);
    EXPECT_EQ(third.row(), 2);
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(*model.tagIdsOfTagSet(setId),
              (std::vector<std::int32_t>{std::int32_t(tags[0]), std::int32_t(tags[1]), std::int32_t(tags[2])}));
    // Drops the command while the project is still open. The stack belongs to `services`, which
    // outlives the project closed in TearDown().
    services.undoFramework().baseStack()->clear();
}

// ---- the proxies ----

TEST_F(TagTree, TagSetsSortInNaturalOrderAndTagsByNumber)
{
    bindModel();
    // The two unnamed sets are shown by kind and number, "Custom 10" and "Custom 2". The named one
    // has number 1, which puts it in a different place by number than by name.
    const std::uint32_t ten = makeSet(TagSet::Custom, {}, 2, 10);
    const std::uint32_t two = makeSet(TagSet::Custom, {}, 2, 2);
    const std::uint32_t moods = makeSet(TagSet::Custom, QStringLiteral("custom 3"), 3, 1);
    // The tags of "custom 3" numbered out of list order.
    const std::vector<std::uint32_t> tags = tagsOf(moods);
    edit([&] {
        Archive::editObject<Tag>(tags[0])->setUserNumber(30);
        Archive::editObject<Tag>(tags[2])->setUserNumber(5);
    });
    TagSortFilterModel sorted;
    sorted.setSourceModel(&model);
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex rowTwo = sorted.indexForTagSet(std::int32_t(two));
    const QModelIndex rowMoods = sorted.indexForTagSet(std::int32_t(moods));
    const QModelIndex rowTen = sorted.indexForTagSet(std::int32_t(ten));
    ASSERT_TRUE(rowTwo.isValid() && rowMoods.isValid() && rowTen.isValid());
    // Plain text order would put "Custom 10" before "Custom 2", and the lower-case name after
    // both. Rows are compared with each other, so other sets in the project would not matter.
    EXPECT_LT(rowTwo.row(), rowMoods.row()); // "Custom 2" < "custom 3" < "Custom 10"
    EXPECT_LT(rowMoods.row(), rowTen.row());
    // tags[0] has number 30 and tags[2] number 5, while tags[1] keeps its smaller one. The order
    // by number is therefore 1, 2, 0, against 0, 1, 2 in the set's list.
    EXPECT_EQ(sorted.index(0, 0, rowMoods).data(256).toUInt(), tags[1]);
    EXPECT_EQ(sorted.index(1, 0, rowMoods).data(256).toUInt(), tags[2]);
    EXPECT_EQ(sorted.index(2, 0, rowMoods).data(256).toUInt(), tags[0]);
    EXPECT_EQ(sorted.indexForTag(std::int32_t(tags[0])), sorted.index(2, 0, rowMoods));

    QSignalSpy layout(&sorted, &QAbstractItemModel::layoutChanged);
    // These are the modes already in force, so setting them again must not sort anew.
    sorted.setTagSetSortMode(0);
    sorted.setTagSortMode(1);
    EXPECT_EQ(layout.size(), 0);
    QSignalSpy reset(&sorted, &QAbstractItemModel::modelReset);
    sorted.setTagSetSortMode(1);
    // The sum accepts either a layout change or a reset for the new mode, but exactly one of them.
    EXPECT_EQ(layout.size() + reset.size(), 1);
    // Mode 1 sorts sets by number: "custom 3" has number 1 and now precedes the set with number 2,
    // the reverse of the order by name.
    EXPECT_LT(sorted.indexForTagSet(std::int32_t(moods)).row(), sorted.indexForTagSet(std::int32_t(two)).row());
    sorted.setTagSetSortMode(1);
    EXPECT_EQ(layout.size() + reset.size(), 1);
}

TEST_F(TagTree, TheEnabledAndHiddenDefaultFiltersKeepWhatTheListsShow)
{
    bindModel();
    const std::uint32_t emergency = makeSet(TagSet::Emergency);
    const std::uint32_t dial = makeSet(TagSet::RotaryDial, {}, 3);
    const std::uint32_t occupancy = makeSet(TagSet::Occupancy);
    const std::uint32_t rhythm = makeSet(TagSet::TwentyFourHourRhythm);
    // The proxies are chained: tag model, sorting, enabled sets, hidden default tags. A lookup in
    // `hidden` has to pass through all of them.
    TagSortFilterModel sorted;
    sorted.setSourceModel(&model);
    EnabledTagSetFilterModel enabled;
    enabled.setSourceModel(&sorted);
    HiddenDefaultTagFilterModel hidden;
    hidden.setSourceModel(&enabled);
    QAbstractItemModelTester enabledTester(&enabled, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester hiddenTester(&hidden, QAbstractItemModelTester::FailureReportingMode::Fatal);

    const auto shown = [&](std::uint32_t set) { return hidden.rowCount(hidden.indexForTagSet(std::int32_t(set))); };
    EXPECT_EQ(shown(emergency), 1);
    // The hidden tag is the first in the set's list; lookups by its id fail as well, not just the
    // row count.
    EXPECT_FALSE(hidden.indexForTag(std::int32_t(tagsOf(emergency)[0])).isValid());
    EXPECT_EQ(shown(dial), 2);
    // Nothing is hidden here: the set has two tags and both stay, so the filter does not drop the
    // first tag of every kind of set.
    EXPECT_EQ(shown(occupancy), 2);
    EXPECT_EQ(shown(rhythm), 4); // no default tag: all shown

    const int sets = enabled.rowCount();
    edit([&] { TarnelOperations::setTagSetEnabled(occupancy, false); });
    EXPECT_EQ(enabled.rowCount(), sets - 1);
    EXPECT_FALSE(enabled.indexForTagSet(std::int32_t(occupancy)).isValid());
    // A tag of a disabled set has no index either, although the tag itself was not changed. The
    // next line checks that the same holds one proxy further down.
    EXPECT_FALSE(enabled.indexForTag(std::int32_t(tagsOf(occupancy)[1])).isValid());
    EXPECT_FALSE(hidden.indexForTag(std::int32_t(tagsOf(occupancy)[1])).isValid());
    edit([&] { TarnelOperations::setTagSetEnabled(occupancy, true); });
    EXPECT_EQ(enabled.rowCount(), sets);
    EXPECT_EQ(enabled.rowCount(enabled.indexForTagSet(std::int32_t(occupancy))), 2);

    // The editable filter follows the control-panel flag.
    EditableTagSetFilterModel editable;
    // Takes the sorted model as its source, not the enabled one, so a set's enabled state does not
    // influence these checks.
    editable.setSourceModel(&sorted);
    edit([&] { Archive::editObject<TagSet>(emergency)->setEditableByControlPanel(false); });
    EXPECT_FALSE(editable.indexForTagSet(std::int32_t(emergency)).isValid());
    EXPECT_TRUE(editable.indexForTagSet(std::int32_t(occupancy)).isValid());
    // Without a source there is nothing to map.
    EnabledTagSetFilterModel unbound;
    EXPECT_FALSE(unbound.indexForTagSet(std::int32_t(occupancy)).isValid());
}

TEST_F(TagTree, TheSchedulableFilterTakesItsTwoOptions)
{
    bindModel();
    const std::uint32_t season = makeSet(TagSet::Season);
    const std::uint32_t custom = makeSet(TagSet::Custom, QStringLiteral("Zones"), 3);
    const std::uint32_t single = makeSet(TagSet::Custom, QStringLiteral("One"), 1);
    const std::uint32_t occupancy = makeSet(TagSet::Occupancy);
    // The custom sets lose their calendar flag, so scheduled tags are all that can keep them. The
    // season and occupancy sets get the flag, and occupancy also hides its default tag.
    edit([&] {
        for (const std::uint32_t set : {custom, single})
            Archive::editObject<TagSet>(set)->setEditableByCalendar(false);
        Archive::editObject<TagSet>(season)->setEditableByCalendar(true);
        Archive::editObject<TagSet>(occupancy)->setDefaultTagVisibleOnSchedule(false);
        Archive::editObject<TagSet>(occupancy)->setEditableByCalendar(true);
    });
    TagSortFilterModel sorted;
    sorted.setSourceModel(&model);
    SchedulableTagSetsFilterModel schedulable;
    schedulable.setSourceModel(&sorted);
    QAbstractItemModelTester tester(&schedulable, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto kept = [&](std::uint32_t set) { return schedulable.indexForTagSet(std::int32_t(set)).isValid(); };

    // Both on: the custom set is kept only once a tag other than its first is scheduled.
    EXPECT_TRUE(kept(season));
    EXPECT_FALSE(kept(custom));
    scheduleTag(tagsOf(custom)[0]);
    scheduleTag(tagsOf(single)[0]);
    // Scheduling adds an event and a usage entry without editing the set or the tag, so the proxy
    // is told to filter again before its answer is read.
    schedulable.invalidate();
    EXPECT_FALSE(kept(custom));
    // The first tag counts as the default, so a set with a single tag cannot qualify, however
    // often that tag is scheduled.
    EXPECT_FALSE(kept(single));
    scheduleTag(tagsOf(custom)[2]);
    schedulable.invalidate();
    EXPECT_TRUE(kept(custom));
    EXPECT_TRUE(SchedulableTagSetsFilterModel::hasScheduledNonDefaultTag(*Archive::findObject<TagSet>(custom)));
    EXPECT_FALSE(SchedulableTagSetsFilterModel::hasScheduledNonDefaultTag(*Archive::findObject<TagSet>(single)));

    // A set that hides its default tag on the schedule shows the others.
    const QModelIndex occupancyRow = schedulable.indexForTagSet(std::int32_t(occupancy));
    ASSERT_TRUE(occupancyRow.isValid());
    // Two tags less the hidden default leave one, tagsOf(occupancy)[1].
    EXPECT_EQ(schedulable.rowCount(occupancyRow), 1);
    EXPECT_FALSE(schedulable.indexForTag(std::int32_t(tagsOf(occupancy)[0])).isValid());
    EXPECT_TRUE(schedulable.indexForTag(std::int32_t(tagsOf(occupancy)[1])).isValid());

    // Both off: the season set goes whatever its flags, so does the custom one.
    schedulable.acceptScheduledTagSets = false;
    schedulable.acceptTagSetsWithoutDefaultTag = false;
    schedulable.invalidate();
    EXPECT_FALSE(kept(season));
    EXPECT_FALSE(kept(custom));
    // Needs neither option: it has a default tag, and its calendar flag keeps it without a look at
    // scheduled tags.
    EXPECT_TRUE(kept(occupancy));
}

} // namespace TagTreeTestFile
