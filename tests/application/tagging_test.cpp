// The tagging editor's machinery on a real project: the live (object, tag)
// index and its signals, the selection's check states, the tagging roles over
// the real tag tree and a scene list, and the chips toggling a tag on the
// selected scenes through the real undo framework.

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "model/programming/scene.h"
#include "models/tag_model.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"
#include "models/tagging_tag_set_model.h"
#include "operations/tag_operations.h"
#include "text_utils/text_utils.h"
#include "widgets/tagging_edit_view.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TaggingTestFile {

using AppTest::OpenProject;
using AppTest::ProjectBinding;
using Tagging::TagInstance;

// Runs the tagging classes against a real opened project instead of mocks. Each test gets a fresh
// project with two tag sets, makes its scenes in committed transactions, then builds a display
// data cache over the scene array and puts the models or the chip view on top of it. The binding
// relays only tag and tag set changes, and only to tagModel. A test that changes scenes therefore
// has to pass their ids to the cache's update() before it reads anything derived from the cache.
// Checks read either the cache's answers or the archive itself.
class TaggingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        // A fatal failure here makes gtest skip the test body, but TearDown still runs, so
        // TearDown has to cope with a binding that was never made.
        ASSERT_TRUE(open->created);
        binding = std::make_unique<ProjectBinding>(
            open->db(),
            [this](AppTest::ChangeRelays& relays) {
                tagModel.reload();
                relays.follow<TagSet>([this](const auto& changes) { tagModel.onTagSetArrayChanged(changes); });
                relays.follow<Tag>([this](const auto& changes) { tagModel.onTagArrayChanged(changes); });
            },
            [this] { tagModel.clear(); });
        // Activated before the first makeSet, so tagModel has to learn of both sets from relayed
        // changes and not from its own reload.
        binding->activate();
        setA = makeSet(3);
        setB = makeSet(2);
        a = tagsOf(setA);
        b = tagsOf(setB);
    }
    void TearDown() override
    {
        // The order matters: commands left on the stack are destroyed while their project is still
        // open, and the binding goes before the project whose database it was given.
        services.undoFramework().baseStack()->clear();
        binding.reset();
        open.reset();
    }

    // Runs work inside one transaction and commits it afterwards, so everything a helper does in
    // its lambda lands together. Results leave the lambda through captured references.
    void edit(const std::function<void()>& work)
    {
        Archive::EditContext transaction(open->db());
        work();
        transaction.commit();
    }
    // Builds the set and its tags in a single transaction. The set must be in the archive first,
    // because each tag is then attached by the set's id and not through the pointer.
    std::uint32_t makeSet(std::uint32_t tags)
    {
        std::uint32_t setId = 0;
        edit([&] {
            std::shared_ptr<TagSet> set(TagSetBuilder::makeTagSet(TagSet::Custom));
            set->setEnabled(true);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            // The id goes in as INVALID_OBJECT and comes back holding the id the new object was
            // stored under.
            Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(set));
            setId = std::uint32_t(id);
            UsageTracker::addTagSet(*Archive::findCommittedObject<TagSet>(id));
            for (auto& tag : TagSetBuilder::makeTags(TagSet::Custom, tags))
                TarnelOperations::addTagToTagSet(std::shared_ptr<Tag>(std::move(tag)), setId);
        });
        return setId;
    }
    // Keeps the set's own order. Some tests also rely on a[0] being a lower id than a[2], but none
    // assumes how the ids of setA compare with those of setB.
    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        return Archive::findObject<TagSet>(setId)->getTagIds();
    }
    std::int32_t scene(std::initializer_list<std::uint32_t> tags)
    {
        std::int32_t id = 0;
        edit([&] {
            auto made = std::make_shared<Scene>();
            for (const std::uint32_t tag : tags)
                made->setTagged(tag, true);
            Archive::ObjectId object = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), object, Archive::PointerBase(made));
            id = std::int32_t(object);
        });
        return id;
    }
    // Replaces all the scene's tags instead of adding to them: a scene with a[0] and a[2],
    // retagged with a[1], keeps only a[1].
    void retag(std::int32_t sceneId, std::initializer_list<std::uint32_t> tags)
    {
        edit([&] {
            auto mod = Archive::ObjectPtr<Scene>(Archive::getMod(Scene::_getArrayId(), Archive::ObjectId(sceneId)));
            // Sized up front because set() is called on it directly; ids() starts from a
            // default-built vector and goes through safeBitvectorSet instead.
            Pellin::Bitvector set(800);
            for (const std::uint32_t tag : tags)
                set.set(tag);
            mod->setTags(set);
        });
    }
    void removeScene(std::int32_t sceneId)
    {
        edit([&] {
            Archive::removeObject(Scene::_getArrayId(),
                                  Archive::get(Scene::_getArrayId(), Archive::ObjectId(sceneId)));
        });
    }
    // Turns scene ids into the bit set that update() takes, one bit per id: ids({3, 5}) has bits 3
    // and 5 set. Ids must not be negative, since the cast would make them huge positions.
    static Pellin::Bitvector ids(std::initializer_list<std::int32_t> list)
    {
        Pellin::Bitvector set;
        for (const std::int32_t id : list)
            Pellin::safeBitvectorSet(set, std::uint32_t(id), true);
        return set;
    }
    // Reads the archive and not the cache, so it shows what a command really stored even when the
    // cache has not been updated. The scene must exist, as the result is dereferenced unchecked.
    static bool tagged(std::int32_t sceneId, std::uint32_t tagId)
    {
        return Archive::findObject<Scene>(Archive::ObjectId(sceneId))->isTagged(tagId);
    }

    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    TagModel tagModel;
    // Declared after tagModel, so it is destroyed first; its callbacks use tagModel through this.
    std::unique_ptr<ProjectBinding> binding;
    std::uint32_t setA = 0;
    std::uint32_t setB = 0;
    std::vector<std::uint32_t> a;
    std::vector<std::uint32_t> b;
};

TEST_F(TaggingTest, CheckStatesFollowTheSelection)
{
    const std::int32_t s1 = scene({a[0]});
    const std::int32_t s2 = scene({});
    const std::int32_t s3 = scene({a[1]});
    Tagging::DisplayDataCache cache(Scene::_getArrayId());
    Tagging::TagSetModel tagSets(&cache, &tagModel);
    const auto state = [&](const QModelIndex& index) { return index.data(TaggingProxyModel::CheckStateRole).toInt(); };
    // Nothing selected: every tag and tag set unchecked.
    ASSERT_TRUE(tagSets.indexOfTag(std::int32_t(a[0])).isValid());
    for (const std::uint32_t tag : {a[0], a[1], a[2], b[0]})
        EXPECT_EQ(state(tagSets.indexOfTag(std::int32_t(tag))), Qt::Unchecked);
    EXPECT_EQ(state(tagSets.indexOfTagSet(std::int32_t(setA))), Qt::Unchecked);

    // Created before the first selection, so its first two entries belong to s1. Argument 0 of
    // dataChanged is the top-left index of the refreshed range.
    QSignalSpy changed(tagSets.model(), &QAbstractItemModel::dataChanged);
    cache.setObjectSelected(s1, true);
    cache.setObjectSelected(s2, true);
    cache.setObjectSelected(s3, true);
    // Selecting s1 refreshed its tag and then that tag's set.
    ASSERT_GE(changed.size(), 2);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), tagSets.indexOfTag(std::int32_t(a[0])));
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>(), tagSets.indexOfTagSet(std::int32_t(setA)));

    // One of the three selected scenes has a[0], which makes it partial; none has a[2].
    EXPECT_EQ(state(tagSets.indexOfTag(std::int32_t(a[0]))), Qt::PartiallyChecked);
    EXPECT_EQ(state(tagSets.indexOfTag(std::int32_t(a[2]))), Qt::Unchecked);
    // The tag set by the union of its tags' objects: s2 has none of them.
    EXPECT_EQ(state(tagSets.indexOfTagSet(std::int32_t(setA))), Qt::PartiallyChecked);
    // With s2 gone the selection is s1 and s3. s1 counts through a[0] and s3 through a[1], so the
    // set covers both and is checked, although neither tag is on both scenes.
    cache.setObjectSelected(s2, false);
    EXPECT_EQ(state(tagSets.indexOfTagSet(std::int32_t(setA))), Qt::Checked);
    EXPECT_EQ(state(tagSets.indexOfTagSet(std::int32_t(setB))), Qt::Unchecked);
    // Ids beyond the array are no objects: nothing happens.
    QSignalSpy selection(&cache, &Tagging::DisplayDataCache::objectSelectionChanged);
    // The size is the first id past the end, so this probes the exact upper bound, and -1 the
    // lower one.
    cache.setObjectSelected(std::int32_t(cache.selection().size()), true);
    cache.setObjectSelected(-1, true);
    cache.setObjectSelected(s1, true); // unchanged
    EXPECT_EQ(selection.size(), 0);
    EXPECT_FALSE(cache.isObjectSelected(100000));
}

TEST_F(TaggingTest, PressingAPartialTagTagsTheOthersInOneStep)
{
    const std::int32_t s1 = scene({a[0]});
    const std::int32_t s2 = scene({});
    const std::int32_t s3 = scene({});
    Tagging::DisplayDataCache cache(Scene::_getArrayId());
    Tagging::TagSetModel tagSets(&cache, &tagModel);
    TaggingEditView view(services.undoFramework(), services.selectionManager(), tagSets.model(), &cache);
    view.resize(600, 400);
    view.show();
    // The clicks below are aimed with visualRect, so the view has to be on screen and laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const std::int32_t s : {s1, s2, s3})
        cache.setObjectSelected(s, true);
    const QModelIndex chip = tagSets.indexOfTag(std::int32_t(a[0]));
    ASSERT_EQ(chip.data(TaggingProxyModel::CheckStateRole).toInt(), Qt::PartiallyChecked);
    const QRect rect = view.visualRect(chip);
    ASSERT_TRUE(rect.isValid());
    QUndoStack& stack = *services.undoFramework().baseStack();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    // Three scenes change, but one click must give one command, so that a single undo reverts it.
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(tagged(s1, a[0]) && tagged(s2, a[0]) && tagged(s3, a[0]));
    // The click changed the archive, and nothing here tells the cache about scenes. Without this
    // call the chip's state would still rest on the old pairs, and the second click depends on
    // that state.
    cache.update(ids({s1, s2, s3}));
    EXPECT_EQ(chip.data(TaggingProxyModel::CheckStateRole).toInt(), Qt::Checked);
    // Checked: pressing removes it from all of them.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(stack.count(), 2);
    EXPECT_FALSE(tagged(s1, a[0]) || tagged(s2, a[0]) || tagged(s3, a[0]));
    stack.undo();
    EXPECT_TRUE(tagged(s1, a[0]) && tagged(s2, a[0]) && tagged(s3, a[0]));
    // Undoing the first click must restore the mixed state and not just clear the tag: s1 had it
    // before the click, s2 and s3 did not.
    stack.undo();
    EXPECT_TRUE(tagged(s1, a[0]));
    EXPECT_FALSE(tagged(s2, a[0]) || tagged(s3, a[0]));
    // Nothing selected: the command is not valid and nothing is pushed.
    for (const std::int32_t s : {s1, s2, s3})
        cache.setObjectSelected(s, false);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    // The index is checked because two undone commands still sit on the stack, so count() stays 2.
    // A push would discard them and move the index to 1.
    EXPECT_EQ(stack.index(), 0);
}

TEST_F(TaggingTest, OutsideChangesSignalRemovalsThenAdditionsAndDropDeletedObjects)
{
    const std::int32_t s = scene({a[0], a[2]});
    Tagging::DisplayDataCache cache(Scene::_getArrayId());
    std::vector<std::pair<char, TagInstance>> seen;
    // Connected once the cache exists, so seen holds only what update() reports and not the pairs
    // the scene started with.
    QObject::connect(&cache.data(), &Tagging::Data::tagAdded, [&](TagInstance i) { seen.emplace_back('+', i); });
    QObject::connect(&cache.data(), &Tagging::Data::tagRemoved, [&](TagInstance i) { seen.emplace_back('-', i); });
    QSignalSpy relayed(&cache, &Tagging::DisplayDataCache::tagsChanged);
    retag(s, {a[1], b[1], b[0]});
    cache.update(ids({s}));
    const std::vector<std::pair<char, TagInstance>> expected{
        {'-', {s, std::int32_t(a[0])}},
        {'-', {s, std::int32_t(a[2])}},
        {'+', {s, std::int32_t(std::min({a[1], b[0], b[1]}))}},
    };
    // Two removals, a[0] and a[2], plus three additions, a[1], b[0] and b[1]. It is an ASSERT
    // because the lines below index up to seen[4].
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], expected[0]);
    EXPECT_EQ(seen[1], expected[1]);
    EXPECT_EQ(seen[2], expected[2]);
    EXPECT_LT(seen[2].second.tagId, seen[3].second.tagId);
    EXPECT_LT(seen[3].second.tagId, seen[4].second.tagId);
    EXPECT_EQ(relayed.size(), 5);
    // A deleted scene loses every pair instead of being read through null.
    seen.clear();
    removeScene(s);
    cache.update(ids({s}));
    // The three pairs are those left by retag. The two checks after it look at the index from both
    // sides, by object and by tag.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(cache.data().tagsOfObject(s).none());
    EXPECT_TRUE(cache.data().objectsWithTag(std::int32_t(b[0])).none());
}

TEST_F(TaggingTest, HoverMarksTheChipAndItsObjectsAndNamesListAscending)
{
    // Given in reverse, so the ascending names expected below cannot come from the order of
    // tagging.
    const std::int32_t tagged2 = scene({a[2], a[0]});
    const std::int32_t other = scene({a[1]});
    Tagging::DisplayDataCache cache(Scene::_getArrayId());
    Tagging::TagSetModel tagSets(&cache, &tagModel);
    QStandardItemModel scenes;
    for (const std::int32_t id : {tagged2, other}) {
        auto* item = new QStandardItem(QStringLiteral("scene"));
        // Roles 266 and 257 carry the row's array id and object id. The same two numbers go to the
        // proxy's constructor, which is how it can tell which scene a row shows; change them
        // together.
        item->setData(Scene::_getArrayId(), 266);
        item->setData(id, 257);
        scenes.appendRow(item);
    }
    TaggingProxyModel sceneRows(&cache, 266, 257);
    sceneRows.setSourceModel(&scenes);
    TaggingEditView view(services.undoFramework(), services.selectionManager(), tagSets.model(), &cache);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_EQ(sceneRows.index(0, 0).data(TaggingProxyModel::TagNamesRole).toString(),
              TextUtils::tagName(a[0]) + QStringLiteral(", ") + TextUtils::tagName(a[2]));
    EXPECT_EQ(sceneRows.index(0, 0).data(TaggingProxyModel::ArrayRole).toInt(), 48);
    // Asked through the model directly, because data() on an index without a model returns an
    // empty value without calling any model.
    EXPECT_TRUE(tagSets.model()->data(tagSets.indexOfTag(0), TaggingProxyModel::TagNamesRole).toString().isNull());

    const QModelIndex chip = tagSets.indexOfTag(std::int32_t(a[2]));
    QSignalSpy hovered(&cache, &Tagging::DisplayDataCache::hoveredTagChanged);
    QSignalSpy changed(tagSets.model(), &QAbstractItemModel::dataChanged);
    QTest::mouseMove(view.viewport(), view.visualRect(chip).center());
    ASSERT_EQ(hovered.size(), 1);
    EXPECT_EQ(cache.hoveredTag(), std::int32_t(a[2]));
    EXPECT_TRUE(chip.data(TaggingProxyModel::HighlightRole).toBool());
    EXPECT_FALSE(tagSets.indexOfTag(std::int32_t(a[1])).data(TaggingProxyModel::HighlightRole).toBool());
    // The first row's scene carries a[2], the hovered tag; the second has only a[1] and stays
    // plain.
    EXPECT_TRUE(sceneRows.index(0, 0).data(TaggingProxyModel::HighlightRole).toBool());
    EXPECT_FALSE(sceneRows.index(1, 0).data(TaggingProxyModel::HighlightRole).toBool());
    ASSERT_GE(changed.size(), 1);
    EXPECT_EQ(changed.last().at(0).value<QModelIndex>(), chip);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    // Leaving resets the hovered tag to -1, meaning none.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(cache.hoveredTag(), -1);
    EXPECT_FALSE(chip.data(TaggingProxyModel::HighlightRole).toBool());
    EXPECT_EQ(changed.last().at(0).value<QModelIndex>(), chip);
}

} // namespace TaggingTestFile
