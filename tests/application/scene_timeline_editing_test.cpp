// The scene editor's timeline editing in the running application (offscreen):
// a timeline scene of the open project shown by the engine's scene editor,
// its element editor pushing every time edit through the engine's undo
// framework with the merge window timed by a clock the test moves, the
// main window's Undo button taking the steps back; the delete action, the
// static-scene template's target rule, the rows of spaces and space groups,
// new elements becoming the selection; the look steps of an open scene and
// the "Edit Scene" step's rebuilds; the extended functions of the live editor.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/undo_framework.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/edit_scene_command.h"
#include "commands/modify_editor_look_command.h"
#include "commands/operations/scene_operations.h"
#include "editor/editor.h"
#include "editors/extended_function_editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "operations/group_operations.h"
#include "operations/space_operations.h"
#include "programming/presets/single_colour_preset_template.h"
#include "programming/timeline_builder.h"
#include "property_models/timeline_element_time_model.h"

#include <QAction>
#include <QCoreApplication>
#include <QPolygonF>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace SceneTimelineEditingTestFile {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The outline is a fixed 100 by 100 square, so the spaces of these tests differ only in their
// parent. Callers run it inside edit(), as every change to the project here is made.
std::uint32_t addSpace(std::uint32_t parent)
{
    return TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 100, 100)), parent);
}

// The number goes into the creation and is set again on the made group, so the group ends with
// exactly this number; the order of the rows is checked against it. The tie to the space is set on
// the group afterwards, since GroupInfo is given only the number here.
std::uint32_t addSpaceGroup(std::uint32_t space, std::uint32_t userNumber)
{
    TarnelOperations::GroupInfo info;
    info.userNumber = std::int32_t(userNumber);
    const std::uint32_t id = TarnelOperations::createGroup(info);
    const auto group = Archive::editObject<Group>(id);
    group->setSpaceGroup(std::int32_t(space));
    group->setUserNumber(userNumber);
    return id;
}

// Both scenes lie in "space", while "other" is a second space beside it that neither scene belongs
// to. Each test starts with the timeline scene open and an empty timeline; place() fills it.
class SceneTimelineEditing : public AppTest::ActivatedProject
{
protected:
    // clickUndo() presses a real tool button, which needs the main window to be there.
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    // The base class comes first, because the engine and the project used below are its work. The
    // scene can be activated only after the edit that makes it, and the clock and the prompt are
    // in place before that.
    void SetUp() override
    {
        ActivatedProject::SetUp();
        edit([this] {
            space = addSpace(0xFFFFFFFFu);
            other = addSpace(0xFFFFFFFFu);
            SpaceLocation at;
            at.spaceId = space;
            sceneId = VeskoOperations::createTimelineScene(at);
            staticSceneId = VeskoOperations::createStaticKindScene(at, 0);
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            // This is far beyond the elements the tests place, the latest of which ends at 5000,
            // so none of them reaches the timeline's end.
            Archive::editObject<Timeline>(timelineId)->setLength(60000);
        });
        QCoreApplication::processEvents();
        // The editor reads "now" at each call, so time stands still until a test adds to it.
        // Merging therefore doesn't depend on how fast the test runs.
        elements().setClock([this] { return now; });
        // The open scene's changes are thrown away when the project closes.
        scenes().setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
        // A fatal failure in SetUp keeps the test body from running, so no test works on a scene
        // that didn't open.
        ASSERT_TRUE(scenes().activate(sceneId));
        row = VeskoTimelineRowModel::spaceRowKey(space);
    }

    SceneEditor& scenes() { return *engine->sceneEditor(); }
    VeskoTimelineElEditor& elements() { return *engine->sceneEditor()->timelineElEditor(); }
    VeskoTimelineRowModel& rows() { return engine->sceneEditor()->timelineRowModel(); }
    // The open scene's own stack: its edits are its steps until it is committed.
    QUndoStack& stack() { return *engine->services().undoFramework().activeStack(); }

    // Creates one element through the undo framework and returns its index in the timeline. Each
    // call is an undo step of its own, so a test that counts steps reads the stack's count after
    // placing. A row of 0 means the fixture's row, the one of "space".
    std::uint32_t place(std::int32_t start, std::int32_t end, std::int32_t type = TimelineElColour,
                        std::uint64_t onRow = 0)
    {
        CreateTimelineElementsCommand::Element element;
        element.element.setType(type);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(onRow ? onRow : row));
        element.start = start;
        element.end = end;
        auto command = std::make_unique<CreateTimelineElementsCommand>(timelineId, element);
        command->setCallback(&rows());
        // Taken before the push, because the indexes are known only once the command has run.
        // Reading them relies on the framework keeping the pushed command alive.
        CreateTimelineElementsCommand* made = command.get();
        EXPECT_TRUE(engine->services().undoFramework().push(command));
        return made->indexes().front();
    }
    // Gives start and end, or -1 for both when the timeline has no element of that index. The
    // tests place nothing at negative times, so -1 can only mean that the element is gone.
    std::pair<std::int32_t, std::int32_t> span(std::uint32_t index) const
    {
        const TimelineFragment* fragment = Archive::findObject<Timeline>(timelineId)->findFragment(index);
        return fragment ? std::make_pair(fragment->getStart(), fragment->getEnd()) : std::make_pair(-1, -1);
    }
    // Clearing comes first because place() leaves its new element selected; the elements are then
    // added one by one to the selection.
    void selectOnly(std::initializer_list<std::uint32_t> indexes)
    {
        elements().clearSelection();
        for (const std::uint32_t i : indexes)
            elements().select(i, TimelineElEditor::Select);
    }
    // Goes through the button the user would press, so it also shows that the main window follows
    // the open scene's stack. A failed ASSERT ends only this helper, and the calling test runs on.
    void clickUndo()
    {
        QToolButton* button = workspaceButton(engine->services().undoFramework().undoAction());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Starts at the clock's epoch. Only differences between two edits matter, so the start value
    // is free.
    Clock::time_point now{};
    std::uint32_t space = 0;
    std::uint32_t other = 0;
    std::uint32_t sceneId = 0;
    std::uint32_t staticSceneId = 0;
    std::uint32_t timelineId = 0;
    // The row key of "space", in the 64-bit form that FixOrGroupKey::fromUInt64 reads back in
    // place().
    std::uint64_t row = 0;
};

// The merge window ends somewhere between 2 s and 4 s: edits 2 s apart become one step, edits 4 s
// apart stay two.
TEST_F(SceneTimelineEditing, AStartEditedTwiceWithinTheWindowIsOneUndoStepOfTheMainWindow)
{
    const std::uint32_t element = place(1000, 3000);
    EXPECT_EQ(elements().selection().count(), 1u) << "a new element becomes the selection";
    TimelineElementTimeModel& times = elements().timeModel();
    // Read after place(), whose own step is thus part of the count.
    const int before = stack().count();

    ASSERT_TRUE(times.setValue(TimelineElementTimeModel::Start, 1500));
    now += 2s;
    ASSERT_TRUE(times.setValue(TimelineElementTimeModel::Start, 1800));
    EXPECT_EQ(span(element).first, 1800);
    EXPECT_EQ(stack().count(), before + 1);
    // The merged step keeps the start from before its first edit, so one undo leads from 1800 to
    // 1000 and not to 1500.
    clickUndo();
    EXPECT_EQ(span(element).first, 1000);

    // 4 s apart: two steps.
    ASSERT_TRUE(times.setValue(TimelineElementTimeModel::Start, 1500));
    now += 4s;
    ASSERT_TRUE(times.setValue(TimelineElementTimeModel::Start, 1800));
    // The undone merged step drops off the stack when the next edit is pushed, so the count grows
    // from "before" again: two new steps, not three.
    EXPECT_EQ(stack().count(), before + 2);
    clickUndo();
    EXPECT_EQ(span(element).first, 1500);
}

// The setters return how much they changed: 0 for a time the element already has, 1 for the one
// selected element moved.
TEST_F(SceneTimelineEditing, EditsThatChangeNothingPushNothingAndOtherKindsMakeNewSteps)
{
    const std::uint32_t element = place(1000, 3000);
    selectOnly({element});
    const int before = stack().count();
    // An edit without effect must leave the merge number alone too, or it would cut a running
    // series of edits in two.
    const std::int32_t number = elements().mergeNumber();
    EXPECT_EQ(elements().setSelectedStartTime(1000), 0u);
    EXPECT_EQ(stack().count(), before);
    EXPECT_EQ(elements().mergeNumber(), number);

    EXPECT_EQ(elements().setSelectedStartTime(1200), 1u);
    // 1 s is well inside the merge window, so only the change from start to end keeps these two
    // edits apart.
    now += 1s;
    EXPECT_EQ(elements().setSelectedEndTime(2800), 1u);
    EXPECT_EQ(stack().count(), before + 2);

    // The length moves the end: start 1200 + 3000.
    EXPECT_EQ(elements().setSelectedDuration(3000), 1u);
    EXPECT_EQ(span(element), std::make_pair(1200, 4200));
}

TEST_F(SceneTimelineEditing, DeletingNeedsASelectionAndIsOneStep)
{
    QAction* remove = elements().deleteAction();
    const std::uint32_t first = place(1000, 2000);
    const std::uint32_t second = place(3000, 4000);
    // The second place() left its element selected, so the empty case has to be made first.
    elements().clearSelection();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(elements().deleteSelected());
    selectOnly({first, second});
    EXPECT_TRUE(remove->isEnabled());
    // One trigger removes both elements, and the single undo below must bring both back. They are
    // looked up by their old indexes, so the undo has to restore those as well as the times.
    remove->trigger();
    EXPECT_EQ(span(first).first, -1);
    EXPECT_EQ(span(second).first, -1);
    clickUndo();
    EXPECT_EQ(span(first).first, 1000);
    EXPECT_EQ(span(second).first, 3000);
}

// A template made from a static scene may be used on the scene's own space, on spaces inside it
// and on the groups of these. An ordinary colour template isn't tied to a space.
TEST_F(SceneTimelineEditing, AStaticScenesTemplateGoesOnlyToRowsInItsSpace)
{
    const VeskoPresetLibrary& library = engine->presetLibrary();
    // A static scene appears in the preset library as a template, under a uuid derived from the
    // scene's id.
    const std::uint16_t sceneTemplate = library.findTypeByUuid(Scene::presetUuid(staticSceneId));
    const std::uint16_t colour = library.findTypeByUuid(SingleColourPresetTemplate::staticUuid());
    // 0xFFFF is the id of no template; with it the table below would say nothing about the scene's
    // template.
    ASSERT_NE(sceneTemplate, 0xFFFF);
    std::uint32_t inner = 0;
    std::uint32_t innerGroup = 0;
    std::uint32_t otherGroup = 0;
    // "inner" lies within the scene's space, which tests that the rule looks up through the
    // parents. The two groups differ in the space they are tied to.
    edit([&] {
        inner = addSpace(space);
        innerGroup = addSpaceGroup(inner, 7);
        otherGroup = addSpaceGroup(other, 8);
    });
    VeskoPresetTemplateElementEditor& rule = elements().elementEditor();
    struct Case
    {
        std::uint16_t id;
        std::uint64_t target;
        bool allowed;
    };
    // Space and group rows are tried in pairs, inside and outside the scene's space. The last case
    // shows that even the colour template is refused for a fixture key, so its freedom covers
    // spaces and groups only.
    const std::vector<Case> cases = {
        {sceneTemplate, VeskoTimelineRowModel::spaceRowKey(space), true},
        {sceneTemplate, VeskoTimelineRowModel::spaceRowKey(inner), true},
        {sceneTemplate, VeskoTimelineRowModel::groupRowKey(innerGroup), true},
        {sceneTemplate, VeskoTimelineRowModel::spaceRowKey(other), false},
        {sceneTemplate, VeskoTimelineRowModel::groupRowKey(otherGroup), false},
        {colour, VeskoTimelineRowModel::spaceRowKey(other), true},
        {colour, VeskoTimelineRowModel::groupRowKey(otherGroup), true},
        {colour, FixOrGroupKey::makeFixture(1).toUInt64(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rule.isTargetAllowed(c.id, c.target), c.allowed) << c.id << " on " << std::hex << c.target;
}

TEST_F(SceneTimelineEditing, AMixedApplyLeavesElementsThatNoTemplateMakes)
{
    const std::uint16_t colour = engine->presetLibrary().findTypeByUuid(SingleColourPresetTemplate::staticUuid());
    const std::uint32_t effect = place(1000, 2000);
    // A recording isn't made by a template, so it stands for the part of a mixed selection that an
    // apply has to pass over.
    const std::uint32_t recording = place(3000, 4000, TimelineElRecording);
    selectOnly({effect, recording});
    // One call reaches the whole selection: the colour element takes the template's key, while the
    // recording keeps its type and the key 0xFFFF.
    elements().elementEditor().setPresetTemplateId(colour);
    const auto timeline = Archive::findObject<Timeline>(timelineId);
    EXPECT_EQ(timeline->findFragment(effect)->getTimelineEl().getPresetTemplateKey(), colour);
    EXPECT_EQ(timeline->findFragment(recording)->getTimelineEl().getType(), TimelineElRecording);
    EXPECT_EQ(timeline->findFragment(recording)->getTimelineEl().getPresetTemplateKey(), 0xFFFF);
}

TEST_F(SceneTimelineEditing, RowsFollowSpacesAndTheirGroupsAndUnknownTemplatesShowNothing)
{
    // A space without sub-spaces or groups: one row.
    EXPECT_EQ(rows().rowKeys(), (std::vector<std::uint64_t>{row}));

    std::uint32_t flagged = 0;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::uint32_t flaggedGroup = 0;
    // Made with no scene open: an open scene's discard would take them back.
    scenes().clearCurrentScene();
    edit([&] {
        flagged = addSpace(space);
        // This type is what takes the space and everything below it out of the rows.
        Archive::editObject<Space>(flagged)->setType(SpaceTypeIndependent);
        // Its row would be a fifth one, so the check for four rows below covers it without its id.
        addSpace(flagged);
        // The lower number is made first, so rows in order of creation would fail the check of
        // their order.
        low = addSpaceGroup(space, 2);
        high = addSpaceGroup(space, 9);
        flaggedGroup = addSpaceGroup(flagged, 4);
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(scenes().activate(sceneId));
    const std::vector<std::uint64_t> keys = rows().rowKeys();
    // No row of the flagged space or below it, but its group has one; the
    // space's groups, higher user number first, before the space's own row.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), VeskoTimelineRowModel::spaceRowKey(flagged)), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), VeskoTimelineRowModel::groupRowKey(flaggedGroup)), 1);
    // Gives a key's position. A missing key gives the size of the list, past every row, and so
    // fails wherever it should come before another.
    const auto at = [&keys](std::uint64_t key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    EXPECT_LT(at(VeskoTimelineRowModel::groupRowKey(high)), at(VeskoTimelineRowModel::groupRowKey(low)));
    EXPECT_LT(at(VeskoTimelineRowModel::groupRowKey(low)), at(row));
    // The four are the groups numbered 9 and 2, the flagged space's group and the row of the space
    // itself.
    EXPECT_EQ(keys.size(), 4u);

    // An element of a template the library lacks: no icon, no name.
    const std::uint32_t element = place(1000, 2000);
    EXPECT_TRUE(rows().elementIcon(element).isNull());
    EXPECT_TRUE(rows().elementName(element).isEmpty());
    const std::uint16_t colour = engine->presetLibrary().findTypeByUuid(SingleColourPresetTemplate::staticUuid());
    // No selection is made here, because place() has left the new element selected and the
    // template goes to the selection.
    elements().elementEditor().setPresetTemplateId(colour);
    EXPECT_EQ(rows().elementName(element), QStringLiteral("Single Colour"));
}

// The number sent with lookModified decides about merging: three signals with 7 give one step, and
// the 8 after them starts a second.
TEST_F(SceneTimelineEditing, LookChangesUnderOneSequenceNumberAreOneModifySceneStep)
{
    Editor* editor = Editor::instance();
    ASSERT_NE(editor, nullptr);
    // The look steps need a scene with a look, so the static scene takes the place of the timeline
    // scene opened by SetUp.
    ASSERT_TRUE(scenes().activate(staticSceneId));
    ASSERT_TRUE(scenes().isLookLoaded());
    QUndoStack& looks = scenes().lookUndoStack();
    for (int i = 0; i < 3; ++i)
        emit editor->lookModified(7);
    ASSERT_EQ(looks.count(), 1);
    EXPECT_EQ(looks.undoText(), QStringLiteral("Modify Scene"));
    emit editor->lookModified(8);
    EXPECT_EQ(looks.count(), 2);

    // Pushing changes nothing in the editor; undo swaps the kept look in.
    const centisecs fadeBefore = editor->fadeTime();
    Look before;
    editor->fillLook(before);
    Look kept;
    kept.setFadeTime(1200);
    // Read back through the getter, so the value compared with the editor's fade is in the
    // getter's unit, whatever the setter takes.
    const std::int32_t keptFade = kept.getFadeTime();
    // With equal fades the swap below couldn't be seen.
    ASSERT_NE(keptFade, before.getFadeTime());
    // QUndoStack runs redo() at once when a command is pushed, so this command's first redo must
    // leave the editor alone. The number 9 is new, which keeps it from merging with the step of 8.
    // The stack owns the command from here on.
    looks.push(new ModifyEditorLookCommand(editor, kept, 9));
    EXPECT_EQ(editor->fadeTime(), fadeBefore);
    looks.undo();
    EXPECT_EQ(editor->fadeTime(), keptFade);
    // The undo left the replaced look in the command, so redo swaps that one back in and the first
    // fade returns.
    looks.redo();
    EXPECT_EQ(editor->fadeTime(), before.getFadeTime());

    // Closing the scene empties the stack.
    scenes().clearCurrentScene();
    EXPECT_EQ(looks.count(), 0);
}

// A scene editor destroyed with look steps on its stack (the program closing
// while a scene is edited): the stack's last signal reaches nothing gone.
TEST_F(SceneTimelineEditing, AnEditorWithLookStepsIsDestroyedCleanly)
{
    Editor* editor = Editor::instance();
    ASSERT_NE(editor, nullptr);
    // Both scene editors work on the one live editor, so the engine's own closes its scene before
    // a second one is made.
    scenes().clearCurrentScene();
    {
        const std::shared_ptr<SceneEditor> made = SceneEditor::create(&engine->presetLibrary(), editor);
        SceneEditor& own = *made;
        ASSERT_TRUE(own.activate(staticSceneId));
        ASSERT_TRUE(own.isLookLoaded());
        // Two different numbers, so the signals stay two steps instead of merging.
        emit editor->lookModified(3);
        emit editor->lookModified(4);
        ASSERT_EQ(own.lookUndoStack().count(), 2);
        // The live editor lets go of its look provider when the scene closes.
        own.clearCurrentScene();
    }
    // The test passes by getting here: the second scene editor is released at the end of the block
    // above.
    SUCCEED();
}

TEST_F(SceneTimelineEditing, UndoingEditSceneQueuesTheRebuildsItNeeds)
{
    std::vector<TimelineBuilder::Operations> queued;
    // The observer writes into a local vector, so it has to be removed before the test returns.
    TimelineBuilder::setQueueObserver([&queued](const TimelineBuilder::Operations& ops) { queued.push_back(ops); });
    // A stack apart from the framework's, so its undo() takes back just the commands pushed here.
    QUndoStack local;

    // A timeline scene: the push queues nothing, the undo its timeline.
    Archive::startRecordingEdits(open->db());
    // The change is made while edits are recorded, and the command is built from the recording. It
    // is therefore already in effect when the command is pushed.
    edit([&] { Archive::editObject<Timeline>(timelineId)->setLength(30000); });
    auto timelineEdit = EditSceneCommand::make(Archive::stopRecordingEdits(open->db()), sceneId);
    ASSERT_TRUE(timelineEdit && timelineEdit->isValid());
    EXPECT_EQ(timelineEdit->text(), QStringLiteral("Edit Scene"));
    // Counts the queued sets of operations that name this timeline; sets for other timelines don't
    // matter.
    const auto rebuilds = [&queued, this] {
        return std::count_if(queued.begin(), queued.end(),
                             [this](const TimelineBuilder::Operations& ops) { return ops.count(timelineId) != 0; });
    };
    // The edit above may have queued rebuilds of its own, which must not count for the push.
    queued.clear();
    // release() hands the command to the stack, which deletes it.
    local.push(timelineEdit.release());
    EXPECT_EQ(rebuilds(), 0);
    local.undo();
    EXPECT_GE(rebuilds(), 1);

    // A static scene played by an element: rebuilds at its start and end.
    const std::uint16_t sceneTemplate =
        engine->presetLibrary().findTypeByUuid(Scene::presetUuid(staticSceneId));
    const std::uint32_t element = place(2000, 5000);
    selectOnly({element});
    elements().elementEditor().setPresetTemplateId(sceneTemplate);
    // The element was placed as a colour; applying the scene's template has to turn it into one
    // that plays the scene, or the undo below would have no timeline to rebuild.
    ASSERT_EQ(Archive::findObject<Timeline>(timelineId)->findFragment(element)->getTimelineEl().getType(),
              TimelineElScene);
    const std::uint32_t look = Archive::findObject<Scene>(staticSceneId)->getContentId();
    Archive::startRecordingEdits(open->db());
    edit([&] { VeskoOperations::setStaticSceneFadeTime(look, 300); });
    auto staticEdit = EditSceneCommand::make(Archive::stopRecordingEdits(open->db()), staticSceneId);
    ASSERT_TRUE(staticEdit);
    local.push(staticEdit.release());
    // Cleared after the push this time, so only what the undo queues is looked at.
    queued.clear();
    local.undo();
    TimelineBuilder::setQueueObserver({});
    // One set must hold at least two operations for the timeline, as for the element from 2000 to
    // 5000. count() is asked first, so at() is reached only for a timeline in the set.
    const auto found = std::find_if(queued.begin(), queued.end(), [this](const TimelineBuilder::Operations& ops) {
        return ops.count(timelineId) != 0 && ops.at(timelineId).size() >= 2;
    });
    EXPECT_NE(found, queued.end()) << "a rebuild at the element's start and end";
    // Rebuilds run on their own, so they are waited for before the project they read is closed.
    TimelineBuilder::waitUntilIdle(nullptr);
    local.clear();
}

TEST_F(SceneTimelineEditing, WithoutASelectionNoExtendedFunctionIsEditableAndTheChangeIsStillTold)
{
    ExtendedFunctionEditor* functions = scenes().extendedFunctionEditor();
    ASSERT_NE(functions, nullptr);
    QSignalSpy changed(functions, &ExtendedFunctionEditor::editableFunctionsChanged);
    functions->refreshEditableFunctions();
    // The signal comes once per refresh even though the set was empty before and stays empty, so
    // listeners can't take it as proof of a change.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(functions->editableFunctions().none());
    for (std::uint32_t f = 0; f < ExtendedFunctionEditor::FirstExtendedFunction; ++f)
        EXPECT_FALSE(functions->editableFunctions().test(f));
}

} // namespace SceneTimelineEditingTestFile
