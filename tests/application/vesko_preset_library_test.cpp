// The application's preset library on projects activated by the real engine:
// the built-ins numbered in table order into the project's preset template
// state, numbers held twice or as none repaired at activation, the project's
// static scenes added, followed and removed through the engine's change
// handlers, and everything but the built-ins gone at deactivation. Then the
// library's models over real spaces and scenes: the kinds offered, static
// scenes only on one line of the space tree with the edited scene, the tag
// filter, and the order of scenes after the other templates.

#include "appengine/engine/vesko_app_engine.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/operations/scene_operations.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_library_model.h"
#include "editors/vesko_preset_library_sort_filter_model.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"
#include "operations/space_operations.h"
#include "plan/geometry/space_meta_data.h"
#include "programming/presets/acid_symmetry_preset_template.h"
#include "programming/presets/amorphous_preset_template.h"
#include "programming/presets/aurora_preset_template.h"
#include "programming/presets/preset_tag_model.h"
#include "programming/presets/yin_yang_preset_template.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPolygonF>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace VeskoPresetLibraryTestFile {

// The highest 16-bit value marks a template without a number, so real numbers can run from 0 to
// 0xFFFE.
constexpr std::uint16_t None = 0xFFFF;

// Reads the numbers from the database rather than from the library, so a test can compare the two.
// The result is a copy that later edits leave alone, and it is empty when the project has no such
// state object. Callers use at() on it, which throws for a missing uuid instead of inserting a
// zero that could pass for a number.
std::map<QUuid, std::uint16_t> committedNumbers()
{
    const Archive::ConstObjectPtr<PresetTemplateState> state(Archive::get(0, 18));
    return state ? state->getTemplateNumbers() : std::map<QUuid, std::uint16_t>();
}

// Every space gets the same 100 by 100 square, so spaces differ in a test only by their place in
// the tree. A parent of 0xFFFFFFFF makes a space at the top. The callers run this inside an edit
// of their own.
std::uint32_t addSpace(std::uint32_t parent)
{
    return TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 100, 100)), parent);
}

// Sets nothing but the space in the location; the rest keeps its defaults. Like addSpace, it is
// called inside an open edit.
std::uint32_t addStaticScene(std::uint32_t spaceId)
{
    SpaceLocation at;
    at.spaceId = spaceId;
    return VeskoOperations::createStaticKindScene(at, 0);
}

class PresetLibraryProject : public AppTest::ActivatedProject
{
protected:
    // These tests watch the library react to edits, so the fixture has to follow commits.
    // PresetLibraryModels does not override this and activates the library again by hand instead.
    bool followsCommits() const override { return true; }

    VeskoPresetLibrary& library() { return engine->presetLibrary(); }
    std::uint16_t idOf(const QUuid& uuid) { return library().findTypeByUuid(uuid); }
    // Delivers the events still queued after an edit. Each test calls this between an edit and its
    // checks, because entries and signal counts read earlier could be those from before the
    // change.
    void settle() { QCoreApplication::processEvents(); }
};

TEST_F(PresetLibraryProject, AProjectWithoutNumbersNumbersTheBuiltInsInTableOrderFromZero)
{
    VeskoPresetLibrary& lib = library();
    ASSERT_EQ(lib.getBuiltInCount(), 51);
    ASSERT_EQ(lib.entries().size(), 51u);
    EXPECT_EQ(lib.entries().front().factory->getName(), QStringLiteral("Acid Symmetry"));
    EXPECT_EQ(lib.entries().back().factory->getName(), QStringLiteral("Yin Yang"));
    // With no stored numbers, position and number agree: Acid Symmetry at position 0 gets 0, Yin
    // Yang at position 50 gets 50.
    for (std::size_t i = 0; i < lib.entries().size(); ++i)
        EXPECT_EQ(lib.entries()[i].id, std::uint16_t(i)) << i;
    const auto numbers = committedNumbers();
    EXPECT_EQ(numbers.size(), 51u);
    EXPECT_EQ(numbers.at(AcidSymmetryPresetTemplate::staticUuid()), 0);
    EXPECT_EQ(numbers.at(YinYangPresetTemplate::staticUuid()), 50);
    // The built-ins play no scene.
    for (const auto& entry : lib.entries())
        EXPECT_EQ(Scene::idFromPresetUuid(entry.uuid), Scene::NoScene);
    // The uuid of a scene's template is worked out from the scene id, which ends up in its last
    // digits. It can therefore be found again from the id alone, as the next test does.
    EXPECT_EQ(Scene::presetUuid(5), QUuid(QStringLiteral("{00000030-0000-8000-8000-000000000005}")));
}

TEST_F(PresetLibraryProject, StaticScenesComeAndGoWithTheProjectButTimelineScenesNever)
{
    std::uint32_t space = 0;
    std::uint32_t staticScene = 0;
    std::uint32_t timelineScene = 0;
    // Both scenes are made in one edit and in the same space, so the kind of scene is the only
    // thing that can decide which of them the library takes up.
    edit([&] {
        space = addSpace(0xFFFFFFFFu);
        staticScene = addStaticScene(space);
        SpaceLocation at;
        at.spaceId = space;
        timelineScene = VeskoOperations::createTimelineScene(at);
    });
    settle();
    VeskoPresetLibrary& lib = library();
    // 51 built-ins and the static scene make 52; the timeline scene adds nothing.
    ASSERT_EQ(lib.entries().size(), 52u);
    const QUuid sceneUuid = Scene::presetUuid(staticScene);
    EXPECT_EQ(lib.entries().back().uuid, sceneUuid);
    // The number is kept in a local because it is needed again after the scene is gone, when the
    // uuid no longer leads to an entry.
    const std::uint16_t sceneTemplate = idOf(sceneUuid);
    EXPECT_EQ(sceneTemplate, committedNumbers().at(sceneUuid));
    EXPECT_EQ(lib.getSceneId(sceneTemplate), std::int32_t(staticScene));
    EXPECT_EQ(lib.getSpaceId(sceneTemplate), std::int32_t(space));
    // Number 0 belongs to Acid Symmetry, a built-in, so the lookup answers -1 rather than scene 0,
    // which could be a real scene.
    EXPECT_EQ(lib.getSceneId(0), -1);
    EXPECT_EQ(lib.entries().back().factory->getElementType(), TimelineElScene);

    // Deleting the timeline scene leaves the library alone.
    QSignalSpy removed(&lib, &PresetTemplates::Library::removedPresetTemplate);
    // Both spies start after the scenes were added and settled, so they see the deletions alone.
    // They are not cleared between the two deletions: the counts must still be 0 after the first
    // for the 1 after the second to mean the static scene.
    QSignalSpy ids(&lib, &PresetTemplates::Library::idsChanged);
    edit([&](TimelineBuilder::Operations& operations) { VeskoOperations::deleteScene(timelineScene, operations); });
    settle();
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(ids.count(), 0);
    EXPECT_EQ(lib.entries().size(), 52u);

    // Deleting the static scene removes its entry and applies the numbers again.
    edit([&](TimelineBuilder::Operations& operations) { VeskoOperations::deleteScene(staticScene, operations); });
    settle();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(ids.count(), 1);
    EXPECT_EQ(lib.entries().size(), 51u);
    EXPECT_EQ(lib.indexOfType(sceneTemplate), -1);
    // The number leaves the stored state as well as the library, so the state keeps no uuid of a
    // deleted scene.
    EXPECT_EQ(committedNumbers().count(sceneUuid), 0u);

    // Closing the project leaves the built-ins without numbers.
    deactivate();
    // The entries themselves stay, since the catalogue does not depend on an open project; only
    // their numbers are taken back.
    EXPECT_EQ(lib.entries().size(), 51u);
    for (const auto& entry : lib.entries())
        EXPECT_EQ(entry.id, None);
}

TEST_F(PresetLibraryProject, ARenamedSceneIsAnnouncedOnceAndReadsItsNewName)
{
    std::uint32_t scene = 0;
    edit([&] { scene = addStaticScene(addSpace(0xFFFFFFFFu)); });
    settle();
    // Created after the new scene has settled, so that adding it is not counted as a change.
    QSignalSpy changed(&library(), &PresetTemplates::Library::presetDataChanged);
    edit([&] { Archive::editObject<Scene>(scene)->setUserName(QStringLiteral("Dusk")); });
    settle();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(library().entries().back().factory->getName().contains(QStringLiteral("Dusk")));
}

// What the project held when it was opened, and what activation made of it.
struct NumberCase
{
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores only.
    const char* name;
    std::map<int, std::uint16_t> given; // built-in table position -> number
    // Need not list every position. Those left out are still checked for a real number that no
    // other template has.
    std::map<int, std::uint16_t> expected;
};

class RepairedNumbers : public AppTest::ActivatedProject, public ::testing::WithParamInterface<NumberCase>
{
protected:
    // Puts the case's numbers into the project before activation looks at them. The built-ins can
    // already be asked for their uuids here, because the library lists them without a project too.
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        const Archive::ObjectPtr<PresetTemplateState> state(Archive::getMod(0, 18, open->db()));
        // The state takes the numbers as given, even the same one twice or none at all. The cases
        // rely on that, since the repair under test belongs to activation.
        for (const auto& [position, number] : GetParam().given)
            state->numberTemplate(uuidAt(position), number);
        edit.commit();
    }
    // The catalogue's order is the table's.
    QUuid uuidAt(int position) const { return engine->presetLibrary().entries()[std::size_t(position)].uuid; }
};

// Checks the rules that hold for all cases first, then the exact numbers of the one at hand.
TEST_P(RepairedNumbers, NoTwoTemplatesShareANumberAfterActivation)
{
    const auto numbers = committedNumbers();
    const auto& entries = engine->presetLibrary().entries();
    std::set<std::uint16_t> seen;
    for (const auto& entry : entries) {
        EXPECT_NE(entry.id, None);
        // insert() reports false for a number already in the set, which exposes two templates
        // bound to the same one.
        EXPECT_TRUE(seen.insert(entry.id).second) << "number " << entry.id << " bound twice";
        // A repaired number has to be written back: the stored state must agree with the library,
        // or the next opening would begin from the old numbers.
        EXPECT_EQ(numbers.at(entry.uuid), entry.id);
    }
    // New numbers follow the highest one held. In Duplicate that is 5, so positions 1 and 2 get 6
    // and 7. In AtTheTop nothing is left above 0xFFFE, so the search goes on from the bottom: 0 is
    // taken, and positions 2 and 3 get 1 and 2.
    for (const auto& [position, number] : GetParam().expected)
        EXPECT_EQ(entries[std::size_t(position)].id, number) << position;
}

INSTANTIATE_TEST_SUITE_P(
    VeskoPresetLibrary, RepairedNumbers,
    ::testing::Values(
        // 40 known, the highest 71: the other 11 follow from 72 in table order.
        NumberCase{"FortyKnown",
                   [] {
                       // Positions 0 to 38 hold their own position as number and position 39 holds
                       // 71, which leaves 39 to 70 unused. Position 40 is still expected at 72, so
                       // gaps below the highest number are not filled; position 50 follows at 72 +
                       // 10 = 82.
                       std::map<int, std::uint16_t> given;
                       for (int i = 0; i < 40; ++i)
                           given[i] = std::uint16_t(i == 39 ? 71 : i);
                       return given;
                   }(),
                   {{39, 71}, {40, 72}, {50, 82}}},
        // Two templates under one number: the first in table order keeps it.
        NumberCase{"Duplicate", {{0, 5}, {1, 5}}, {{0, 5}, {1, 6}, {2, 7}}},
        // A template stored as none gets a real number.
        NumberCase{"StoredAsNone", {{0, 0}, {1, None}}, {{0, 0}, {1, 1}}},
        // Numbered up to 0xFFFE: the next is never none nor wrapped onto 0.
        NumberCase{"AtTheTop", {{0, 0}, {1, 0xFFFE}}, {{0, 0}, {1, 0xFFFE}, {2, 1}, {3, 2}}}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// ---- the models ----

// Spaces: P encloses A; A encloses A1; B is A's sibling under P.
class PresetLibraryModels : public AppTest::ActivatedProject
{
protected:
    // The base goes first because edit() and the engine need the open project. The models come
    // last, so they are built over a library that already holds all the scenes.
    void SetUp() override
    {
        ActivatedProject::SetUp();
        edit([this] {
            p = addSpace(0xFFFFFFFFu);
            a = addSpace(p);
            a1 = addSpace(a);
            b = addSpace(p);
            for (const std::uint32_t space : {p, a, a1, b})
                scenes[space] = addStaticScene(space);
            // A location without a space gives a scene that the source model lists but that no
            // case below expects the proxy to show.
            SpaceLocation nowhere;
            spaceless = VeskoOperations::createStaticKindScene(nowhere, 0);
        });
        // As at the next opening: the library takes the scenes up.
        library().deactivateProject();
        library().activateProject();
        model = std::make_unique<VeskoPresetLibraryModel>(&library(), spaces);
        // Checks the source model each time it signals a change. In fatal mode a violation ends
        // the whole test program instead of failing one expectation.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy = std::make_unique<VeskoPresetLibrarySortFilterModel>(&library());
        proxy->setSourceModel(model.get());
    }
    void TearDown() override
    {
        // Taken down from the outside in: proxy and tester both work on the model, and the model
        // on the engine's library, so all three must be gone before the base closes the project.
        proxy.reset();
        tester.reset();
        model.reset();
        ActivatedProject::TearDown();
    }

    VeskoPresetLibrary& library() { return engine->presetLibrary(); }
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < proxy->rowCount(); ++row)
            names << proxy->index(row, 0).data().toString();
        return names;
    }
    // Goes from each visible row to its template number and from there to the scene, skipping rows
    // that answer -1. Being a set, the result says nothing of the order, which has to be checked
    // on the rows.
    std::set<std::uint32_t> shownScenes() const
    {
        std::set<std::uint32_t> shownIds;
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const auto id = std::uint16_t(proxy->index(row, 0).data(PresetTemplates::LibraryModel::IdRole).toInt());
            const std::int32_t scene = engine->presetLibrary().getSceneId(id);
            if (scene >= 0)
                shownIds.insert(std::uint32_t(scene));
        }
        return shownIds;
    }

    std::uint32_t p = 0, a = 0, a1 = 0, b = 0, spaceless = 0;
    // From a space's id to the static scene made in it. The spaceless scene is not in here.
    std::map<std::uint32_t, std::uint32_t> scenes;
    // Knows no space: every scene sorts as unknown, then by space id.
    SpaceMetaData spaces;
    std::unique_ptr<VeskoPresetLibraryModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<VeskoPresetLibrarySortFilterModel> proxy;
};

TEST_F(PresetLibraryModels, AFreshProxyShowsTheBuiltInsInNaturalOrder)
{
    // 51 built-ins, one scene for each of the four spaces, and the spaceless scene.
    EXPECT_EQ(model->rowCount(), 56);
    const QStringList names = shown();
    ASSERT_EQ(names.size(), 51);
    EXPECT_EQ(names.front(), QStringLiteral("Acid Symmetry"));
    EXPECT_EQ(names.back(), QStringLiteral("Yin Yang"));
    // Rows of scenes name their space; the others answer the defaults.
    const QModelIndex first = model->index(0, 0);
    EXPECT_EQ(first.data(VeskoPresetLibraryModel::SpaceIdRole).toInt(), 0);
    EXPECT_EQ(first.data(VeskoPresetLibraryModel::SpaceSortOrderRole).toUInt(), 30u);
    // The source model lists scenes after the built-ins in the order they were made: row 51 is P's
    // scene, row 52 is A's.
    const QModelIndex sceneRow = model->index(51 + 1, 0);
    EXPECT_EQ(sceneRow.data(VeskoPresetLibraryModel::SpaceIdRole).toUInt(), a);
    // Row 99 lies beyond the 56 rows, so the index is invalid and yields an empty variant rather
    // than a default.
    EXPECT_FALSE(model->index(99, 0).data(VeskoPresetLibraryModel::SpaceIdRole).isValid());
}

// With nothing selected, a scene shows when its space is the edited one, encloses it or lies
// inside it, so B's scene is out while A is edited. A selection narrows this to its own space and
// those around it: fixtures in A drop A1's scene, fixtures in A1 keep all three.
TEST_F(PresetLibraryModels, StaticScenesShowOnlyOnOneLineOfTheSpaceTreeWithTheEditedScene)
{
    using Selection = VeskoPresetLibrarySortFilterModel::SelectionSpace;
    proxy->setKinds(7);
    struct Case
    {
        const char* name;
        // Signed so that -1 can stand for no edited space, which is why the unsigned ids are cast
        // below.
        std::int32_t editedSpace;
        Selection selection;
        std::set<std::uint32_t> expected;
    };
    const std::vector<Case> cases = {
        {"no edited space", -1, Selection::none(), {}},
        {"mixed selection", std::int32_t(a), Selection::mixed(), {}},
        {"selection in no space", std::int32_t(a), Selection::space(-1), {}},
        {"A, nothing selected", std::int32_t(a), Selection::none(), {scenes[p], scenes[a], scenes[a1]}},
        {"A, fixtures in A1", std::int32_t(a), Selection::space(std::int32_t(a1)), {scenes[p], scenes[a], scenes[a1]}},
        {"A, fixtures in A", std::int32_t(a), Selection::space(std::int32_t(a)), {scenes[p], scenes[a]}},
        {"B, nothing selected", std::int32_t(b), Selection::none(), {scenes[p], scenes[b]}},
    };
    // One proxy serves all cases, so each also tests that the rows are filtered again after the
    // one before. The rows are read only once both settings are in place.
    for (const Case& c : cases) {
        proxy->setSpaceId(c.editedSpace);
        proxy->setSelectionSpace(c.selection);
        EXPECT_EQ(shownScenes(), c.expected) << c.name;
    }
    // Scenes follow every other template.
    proxy->setSpaceId(std::int32_t(a));
    proxy->setSelectionSpace(Selection::none());
    const int rows = proxy->rowCount();
    ASSERT_EQ(rows, 51 + 3);
    for (int row = 0; row < 51; ++row)
        EXPECT_NE(proxy->index(row, 0).data(PresetTemplates::LibraryModel::ElementTypeRole).toUInt(),
                  unsigned(TimelineElScene));
    // Unknown spaces all sort alike: then by space id.
    EXPECT_EQ(shownScenes().size(), 3u);
    std::vector<std::uint32_t> order;
    for (int row = 51; row < rows; ++row)
        order.push_back(proxy->index(row, 0).data(VeskoPresetLibraryModel::SpaceIdRole).toUInt());
    // The scenes fill the rows from 51 on, and their space ids must not descend.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(PresetLibraryModels, ACheckedTagHidesUntaggedEffectsButNeverScenes)
{
    PresetTemplates::TagModel tags;
    tags.setTags(library().allCategories());
    proxy->setTagModel(&tags);
    proxy->setKinds(7);
    proxy->setSpaceId(std::int32_t(a));
    // Counted before a tag is checked, as the measure for the filter.
    const int all = proxy->rowCount();
    // The tag model was filled from this same list, so a position in the list is also the tag's
    // row. A missing tag gives -1, and the assertion stops the test before that is used as a row.
    const int row = int(library().allCategories().indexOf(QStringLiteral("Nature")));
    ASSERT_GE(row, 0);
    // Ticks the tag as a view would. Nothing else tells the proxy, so it has to notice the change
    // in the tag model by itself.
    tags.setData(tags.index(row, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_LT(proxy->rowCount(), all);
    EXPECT_EQ(shownScenes(), (std::set<std::uint32_t>{scenes[p], scenes[a], scenes[a1]}));
    for (int r = 0; r < proxy->rowCount(); ++r) {
        const QModelIndex index = proxy->index(r, 0);
        // Scenes pass the filter without the tag, so only the other rows are held to it.
        if (index.data(PresetTemplates::LibraryModel::ElementTypeRole).toUInt() != unsigned(TimelineElScene))
            EXPECT_TRUE(index.data(PresetTemplates::LibraryModel::CategoriesRole).toStringList().contains("Nature"));
    }
}

} // namespace VeskoPresetLibraryTestFile
