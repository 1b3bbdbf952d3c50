// The commands that edit a timeline's elements and length and a fixture's
// RDM UIDs, run on a real project with the usage tracker recording: times in
// 10 ms steps, frame arrays that come back as the very same objects, scene
// rows trimmed and restored, merging by gesture, refusals before anything
// changes, and the row model told what changed.

#include "application/placement_project.h"
#include "commands/add_rdm_uid_to_fixture_command.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/delete_timeline_el_command.h"
#include "commands/modify_timeline_el_command.h"
#include "commands/move_timeline_el_command.h"
#include "commands/operations/creation_operations.h"
#include "commands/remove_rdm_uid_from_fixture_command.h"
#include "commands/set_timeline_el_end_time_command.h"
#include "commands/set_timeline_el_fade_or_release_time_command.h"
#include "commands/set_timeline_el_linked_rows_command.h"
#include "commands/set_timeline_el_start_time_command.h"
#include "commands/set_timeline_length_command.h"
#include "commands/unlink_timeline_el_rows_command.h"
#include "editor/timeline_row_model.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "operations/operation_messages.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TimelineElementCommandsTestFile {

using Message = TarnelOperations::OperationMessages::Message;

// Stands in for the editor's message display and keeps what a refused command would have told the
// user, so a test can check the wording and also that a refusal stayed silent.
class Messages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

// What the commands told the editor, in order.
class Recorder : public TimelineElEditCallbackInterface
{
public:
    // Marks the start and end of a run. In the sequences checked below a run, undo or redo leaves
    // three entries: "active", the change, "inactive". That is why tests find the change at size()
    // - 2, or at positions 1, 4 and 7 for the first three runs.
    void notifyCommandActive(bool active) override { calls.push_back(active ? "active" : "inactive"); }
    void notifyStartTimesChanged(std::uint32_t, const Indexes& i) override { note("starts", i); }
    void notifyElementsMoved(std::uint32_t, const Indexes& i, std::int32_t earliest) override
    {
        note("moved", i);
        lastEarliest = earliest;
    }
    void notifyEndTimesChanged(std::uint32_t, const Indexes& i) override { note("ends", i); }
    void notifyFadeTimesChanged(std::uint32_t, const Indexes& i) override { note("fades", i); }
    // Separates a first creation from elements that come back through the redo of a creation or
    // the undo of a deletion. Both arrive through this one callback, and the flag is the one thing
    // that tells them apart.
    void notifyElementsAdded(std::uint32_t, const Indexes& i, bool restored) override
    {
        note(restored ? "restored" : "added", i);
    }
    void notifyElementsDeleted(std::uint32_t, const Indexes& i) override { note("deleted", i); }
    void notifyElementsModified(std::uint32_t, const Indexes& i) override { note("modified", i); }
    // Carries no index list, so `last` still holds the indexes of the report before it.
    void notifyLinkedRowsChanged(std::uint32_t, std::uint32_t) override { calls.push_back("linked"); }
    void notifyRowsUnlinked(std::uint32_t, std::uint32_t, const Indexes& i) override { note("unlinked", i); }

    // Overwrites `last` on every report, so it describes the latest change and not the sum of
    // them. The "active" and "inactive" entries go past this method, which lets a test read `last`
    // after the run has ended.
    void note(const std::string& what, const Indexes& indexes)
    {
        calls.push_back(what);
        last = indexes;
    }
    std::vector<std::string> calls;
    Indexes last;
    // Stays at -1 until a move is reported, so a test that expects a time of 0 or more cannot pass
    // by accident.
    std::int32_t lastEarliest = -1;
};

// Sets up a project with three lamps and one 60000 ms timeline, and gives the tests a way to push
// commands as the editor does. Tests that need a different callback, or that ask for isValid()
// alone, build their commands directly.
class TimelineCommands : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        // Replaces the waiting with a counter. The tests then see whether a command asked to wait
        // before taking something away: creating an element leaves the count at 0, undoing that
        // creation raises it to 1.
        TimelineElCommand::setIdleWaiter([this] { ++waits; });
        lampModel = model({QPoint(0, 0)});
        for (int i = 0; i < 3; ++i)
            lamps.push_back(fixture(lampModel));
        edit([this] {
            timelineId = VeskoOperations::createTimeline();
            auto timeline = Archive::editObject<Timeline>(timelineId);
            // The limits in the tests come from this length: an element from 59950 to 60100 and a
            // start of 60010 are both refused because of it.
            timeline->setLength(60000);
            timeline->appendRow();
        });
        index();
    }
    void TearDown() override
    {
        // The waiter is static and the lambda captures this fixture. Left in place, it would point
        // at a destroyed object as soon as the next test ran a command.
        TimelineElCommand::setIdleWaiter({});
        PlacementProject::TearDown();
    }

    Archive::ConstObjectPtr<Timeline> timeline() const { return Archive::findObject<Timeline>(timelineId); }
    // Looks the element up afresh on each call, so a test sees the state after the latest command.
    // An index that is not in the timeline gives null, which the tests use to check that an
    // element is gone.
    const TimelineFragment* fragment(std::uint32_t index) const { return timeline()->findFragment(index); }

    // A noise effect on the lamps: it plays from a frame array.
    CreateTimelineElementsCommand::Element effect(std::int32_t start, std::int32_t end,
                                                  std::vector<std::size_t> rows = {0}) const
    {
        // The numbers in `rows` are positions in `lamps`, not fixture ids, so they must lie
        // between 0 and 2. Times are passed on unrounded, because rounding is the command's work
        // and is itself under test.
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElPerlinNoise);
        for (std::size_t row : rows)
            element.element.linkedRows.insert(FixOrGroupKey::makeFixture(std::uint16_t(lamps[row])));
        element.start = start;
        element.end = end;
        return element;
    }
    CreateTimelineElementsCommand::Element sceneOnRow(std::uint16_t row, std::int32_t start) const
    {
        // Scenes need no frame array, which makes them suitable for testing the rows and the
        // element limit without touching the frame array capacity.
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElScene);
        element.element.linkedRows.insert(FixOrGroupKey::make(5, row));
        element.start = start;
        element.end = start + 1000;
        return element;
    }
    // Pushed as the editor pushes: asked first, then run by the stack.
    template <class Command>
    Command* push(std::unique_ptr<Command> command)
    {
        // Both receivers are set before isValid(), since the check itself can show a message when
        // it refuses, as the capacity tests rely on.
        command->setCallback(&recorder);
        command->setMessages(&messages);
        if (!command->isValid())
            return nullptr;
        // The stack takes ownership and runs redo() at once, so the pointer is fetched before
        // release(). It is good for as long as the stack keeps the command: a command that is
        // merged into the one before it is deleted inside push(), and its returned pointer must
        // not be used.
        Command* raw = command.get();
        stack.push(command.release());
        return raw;
    }
    std::uint32_t create(const CreateTimelineElementsCommand::Element& element)
    {
        auto* command = push(std::make_unique<CreateTimelineElementsCommand>(timelineId, element));
        // Gives the index of the first element made, or NoId when the command was refused.
        return command ? command->indexes().front() : Timeline::NoId;
    }
    std::size_t frameArrays() const { return Archive::getArrayObjectCount(FrameArray::_getArrayId(), 0); }

    std::uint32_t lampModel = 0;
    std::vector<std::uint32_t> lamps;
    std::uint32_t timelineId = 0;
    // Number of times a command asked to wait for idle since SetUp.
    int waits = 0;
    Recorder recorder;
    Messages messages;
    // Declared after the recorder and the messages on purpose of lifetime: members are destroyed
    // in reverse order, so the commands go before the objects they point to.
    QUndoStack stack;
};

TEST_F(TimelineCommands, ANewElementComesBackUnderItsIndexWithTheSameFrameArray)
{
    // The start 1005 is rounded down to 1000. The end 1050 is then only 50 ms later, so it is
    // pushed out to 1100.
    auto element = effect(1005, 1050);
    element.fade = 90000000;
    element.text = QStringLiteral("Glow");
    const std::size_t before = frameArrays();
    auto* create = push(std::make_unique<CreateTimelineElementsCommand>(timelineId, element));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), QStringLiteral("New Timeline Element"));
    const std::uint32_t index = create->indexes().front();
    const TimelineFragment* made = fragment(index);
    ASSERT_NE(made, nullptr);
    // 10 ms steps, at least 100 ms, a fade above a day is none.
    EXPECT_EQ(made->getStart(), 1000);
    EXPECT_EQ(made->getEnd(), 1100);
    EXPECT_EQ(made->getFade(), 0);
    EXPECT_EQ(timeline()->getElementName(index), QStringLiteral("Glow"));
    const std::int32_t frameArrayId = made->getFrameArrayId();
    ASSERT_NE(frameArrayId, -1);
    EXPECT_EQ(frameArrays(), before + 1);
    // The address is kept for comparison only. Undo takes the array out of the archive, and redo
    // has to bring back this object rather than an equal copy.
    const FrameArray* object = Archive::findObject<FrameArray>(frameArrayId).get();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"active", "added", "inactive"}));
    EXPECT_EQ(waits, 0); // nothing was removed

    stack.undo();
    EXPECT_EQ(fragment(index), nullptr);
    EXPECT_EQ(frameArrays(), before);
    // Entries 0 to 2 belong to the creation and 3 to 5 to its undo, so position 4 is what the undo
    // reported. Position 7 below is found the same way for the redo.
    EXPECT_EQ(recorder.calls.at(4), "deleted");
    // Undoing a creation removes an element, so here the command does wait.
    EXPECT_EQ(waits, 1);
    stack.redo();
    ASSERT_NE(fragment(index), nullptr);
    EXPECT_EQ(fragment(index)->getFrameArrayId(), frameArrayId);
    EXPECT_EQ(Archive::findObject<FrameArray>(frameArrayId).get(), object);
    EXPECT_EQ(recorder.calls.at(7), "restored");
    EXPECT_EQ(recorder.last, std::vector<std::uint32_t>{index});
    // The key is looked for under the stored start of 1000, not under the 1005 that was asked for.
    EXPECT_NE(create->buildKeys().count(makeTimelineKey(TimelineKeyKind::Time, 1000)), 0u);
}

TEST_F(TimelineCommands, CreationIsRefusedBeforeAnythingChanges)
{
    // Past the timeline's length, below 0.
    EXPECT_EQ(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, effect(59950, 60100))), nullptr);
    EXPECT_EQ(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, effect(-100, 500))), nullptr);
    EXPECT_EQ(push(std::make_unique<CreateTimelineElementsCommand>(timelineId + 100, effect(0, 500))), nullptr);
    // The three refusals above, for bad times and for a missing timeline, show no message. The two
    // capacity refusals that follow do.
    EXPECT_TRUE(messages.shown.empty());

    // More frame arrays than the project has room for.
    std::vector<CreateTimelineElementsCommand::Element> many(1001, effect(0, 500));
    // Each effect needs one frame array, so 1001 of them exceed the remaining 1000 by one and the
    // whole batch is refused.
    EXPECT_EQ(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, many)), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("There is insufficient capacity to create these frame arrays."));
    EXPECT_EQ(messages.shown[0].detail,
              QStringLiteral("You can only create 1000 more frame array(s) in this project."));

    // More elements than a timeline holds.
    std::vector<CreateTimelineElementsCommand::Element> scenes(Timeline::MaxElements + 1, sceneOnRow(0, 0));
    // One scene more than the limit. Scenes take no frame arrays, so the earlier capacity message
    // cannot come first and the element limit is what refuses them.
    EXPECT_EQ(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, scenes)), nullptr);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Unable to create any more elements on timeline"));
    EXPECT_EQ(timeline()->getElementCount(), 0u);
    // Refused commands are destroyed in push() without reaching the stack, so the user gets no
    // empty undo step.
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(TimelineCommands, DragsOfOneGestureMergeAndANewGestureIsANewStep)
{
    const std::uint32_t index = create(effect(1000, 5000));
    const int steps = stack.count();
    // The last argument is the gesture number. Both drags carry 7, so the second, with 2004 stored
    // as 2000, is folded into the first and adds no step.
    push(std::make_unique<SetTimelineElStartTimeCommand>(timelineId,
                                                         std::map<std::uint32_t, std::int32_t>{{index, 1500}}, 7));
    push(std::make_unique<SetTimelineElStartTimeCommand>(timelineId,
                                                         std::map<std::uint32_t, std::int32_t>{{index, 2004}}, 7));
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(fragment(index)->getStart(), 2000);
    EXPECT_EQ(recorder.calls.back(), "inactive");
    EXPECT_EQ(recorder.last, std::vector<std::uint32_t>{index});
    // The same element and the same kind of edit, but gesture 8, so this one must remain a
    // separate step.
    push(std::make_unique<SetTimelineElStartTimeCommand>(timelineId,
                                                         std::map<std::uint32_t, std::int32_t>{{index, 3000}}, 8));
    EXPECT_EQ(stack.count(), steps + 2);
    stack.undo();
    EXPECT_EQ(fragment(index)->getStart(), 2000);
    stack.undo();
    EXPECT_EQ(fragment(index)->getStart(), 1000); // from before the first drag
    // A merged step redoes straight to the last position of the gesture. The 1500 in between is
    // not kept.
    stack.redo();
    EXPECT_EQ(fragment(index)->getStart(), 2000);

    // An element keeps at least 100 ms; an end past the length lengthens the timeline.
    push(std::make_unique<SetTimelineElEndTimeCommand>(timelineId, std::map<std::uint32_t, std::int32_t>{{index, 2010}},
                                                       9));
    // The start is 2000, so an end of 2010 would leave 10 ms; the end is moved to 2000 + 100 =
    // 2100.
    EXPECT_EQ(fragment(index)->getEnd(), 2100);
    push(std::make_unique<SetTimelineElEndTimeCommand>(timelineId,
                                                       std::map<std::uint32_t, std::int32_t>{{index, 70000}}, 10));
    EXPECT_EQ(fragment(index)->getEnd(), 70000);
    EXPECT_EQ(timeline()->getLength(), 70000);
    EXPECT_EQ(recorder.calls.at(recorder.calls.size() - 2), "ends");

    // A move keeps the length; merged moves undo to the start of the gesture.
    push(std::make_unique<MoveTimelineElCommand>(timelineId, std::map<std::uint32_t, std::int32_t>{{index, 2500}}, 11));
    // The element runs from 2000 to 70000, which is 68000 ms. Moved to 3000 it ends at 71000, past
    // the timeline's 70000, and the move is still accepted.
    push(std::make_unique<MoveTimelineElCommand>(timelineId, std::map<std::uint32_t, std::int32_t>{{index, 3000}}, 11));
    EXPECT_EQ(fragment(index)->getStart(), 3000);
    EXPECT_EQ(fragment(index)->getEnd(), 71000);
    EXPECT_EQ(recorder.lastEarliest, 3000);
    // One undo takes back both moves, returning to 2000 and not to the 2500 of the first one.
    stack.undo();
    EXPECT_EQ(fragment(index)->getStart(), 2000);
    EXPECT_EQ(fragment(index)->getEnd(), 70000);
}

TEST_F(TimelineCommands, FadeAboveADayIsNoneAndReleaseStopsAtTheNextElement)
{
    // Ends at 1000 while the next element on the same lamp starts at 1500, which leaves a gap of
    // 500 ms for the release.
    const std::uint32_t first = create(effect(0, 1000));
    create(effect(1500, 3000));
    // One command class serves both times: true sets the fade, false the release. The flag also
    // decides the text and the id().
    auto* fade = push(std::make_unique<SetTimelineElFadeOrReleaseTimeCommand>(
        timelineId, std::map<std::uint32_t, std::int32_t>{{first, 400}}, true, 1));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->text(), QStringLiteral("Set Timeline Element Fade Time"));
    EXPECT_EQ(fragment(first)->getFade(), 400);
    push(std::make_unique<SetTimelineElFadeOrReleaseTimeCommand>(
        timelineId, std::map<std::uint32_t, std::int32_t>{{first, 90000000}}, true, 2));
    EXPECT_EQ(fragment(first)->getFade(), 0);
    // Uses gesture number 2 again, like the fade just before. The two must not merge even so,
    // which the differing id() ensures: QUndoStack offers a merge only to commands with equal ids.
    auto* release = push(std::make_unique<SetTimelineElFadeOrReleaseTimeCommand>(
        timelineId, std::map<std::uint32_t, std::int32_t>{{first, 2000}}, false, 2));
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->text(), QStringLiteral("Set Timeline Element Release Time"));
    EXPECT_NE(release->id(), fade->id());
    // The 2000 ms asked for are cut to 1500 - 1000 = 500, the start of the next element.
    EXPECT_EQ(fragment(first)->getRelease(), 500);
    // A changed release is reported through the fade callback; there is no separate one for it.
    EXPECT_EQ(recorder.calls.at(recorder.calls.size() - 2), "fades");
    // Takes back the release alone. The undo after it returns the fade from 0 to 400, which shows
    // the two fade edits stayed separate as well.
    stack.undo();
    EXPECT_EQ(fragment(first)->getRelease(), 0);
    stack.undo();
    EXPECT_EQ(fragment(first)->getFade(), 400);
}

TEST_F(TimelineCommands, BadIndexesStartsAndDaliRowsAreRefused)
{
    const std::uint32_t index = create(effect(1000, 2000));
    using Times = std::map<std::uint32_t, std::int32_t>;
    // These commands are asked without being run, so nothing changes between the lines and each
    // refusal stands by itself.
    EXPECT_FALSE(SetTimelineElStartTimeCommand(timelineId, Times{{index + 50, 0}}, 1).isValid());
    EXPECT_FALSE(SetTimelineElStartTimeCommand(timelineId, Times{{index, 60010}}, 1).isValid());
    // An edit of no elements is refused too, so it cannot leave an empty step on the stack.
    EXPECT_FALSE(SetTimelineElStartTimeCommand(timelineId, Times{}, 1).isValid());
    EXPECT_FALSE(SetTimelineElEndTimeCommand(timelineId, Times{{index + 50, 0}}, 1).isValid());
    EXPECT_FALSE(MoveTimelineElCommand(timelineId, Times{{99999, 0}}, 1).isValid());
    EXPECT_FALSE(SetTimelineElFadeOrReleaseTimeCommand(timelineId, Times{{index + 1, 0}}, true, 1).isValid());
    EXPECT_FALSE(DeleteTimelineElCommand(timelineId, {index + 1}).isValid());
    EXPECT_FALSE(ModifyTimelineElCommand(timelineId, {{index + 1, TimelineEl()}}, 1).isValid());
    EXPECT_FALSE(UnlinkTimelineElRowsCommand(timelineId, index + 1).isValid());
    EXPECT_FALSE(UnlinkTimelineElRowsCommand(timelineId, index).isValid()); // one row only

    CreateTimelineElementsCommand::Element dali;
    dali.element.setType(TimelineElDaliSetLevel);
    dali.element.linkedRows.insert(FixOrGroupKey::make(6, 0));
    dali.start = 3000;
    dali.end = 4000;
    const std::uint32_t daliIndex = create(dali);
    ASSERT_NE(daliIndex, Timeline::NoId);
    // The time 3500 lies inside the timeline, so the refusal comes from the DALI element. The last
    // line is the counterpart: a similar change to the effect is accepted.
    EXPECT_FALSE(SetTimelineElStartTimeCommand(timelineId, Times{{daliIndex, 3500}}, 1).isValid());
    EXPECT_TRUE(SetTimelineElStartTimeCommand(timelineId, Times{{index, 1500}}, 1).isValid());
}

TEST_F(TimelineCommands, DeletingTheLastUsedSceneRowTrimsTheEmptyRowsButKeepsTheSpare)
{
    // Using the last free row makes the timeline add another one, so there is a spare row below:
    // row 0 is taken and row 1 appears.
    create(sceneOnRow(0, 0));
    EXPECT_EQ(timeline()->getRows(), (std::vector<std::uint32_t>{0, 1}));
    const std::uint32_t second = create(sceneOnRow(1, 0));
    EXPECT_EQ(timeline()->getRows(), (std::vector<std::uint32_t>{0, 1, 2}));

    auto* remove = push(std::make_unique<DeleteTimelineElCommand>(timelineId, std::set<std::uint32_t>{second}));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Delete Timeline Element"));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(fragment(second), nullptr);
    // Row 1 lost its only element and is removed, while row 2 stays as the spare. Row numbers may
    // therefore have gaps, and code must not take a row's number for its position in the list.
    EXPECT_EQ(timeline()->getRows(), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(recorder.calls.at(recorder.calls.size() - 2), "deleted");
    stack.undo();
    // Undo has to restore the exact list, including row 1 in its old place, since the returning
    // element is linked to that row.
    EXPECT_EQ(timeline()->getRows(), (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_NE(fragment(second), nullptr);
    EXPECT_EQ(recorder.calls.at(recorder.calls.size() - 2), "restored");
}

TEST_F(TimelineCommands, DeleteKeepsTheFrameArrayAndGivesItBack)
{
    const std::uint32_t index = create(effect(0, 1000));
    const std::int32_t frameArrayId = fragment(index)->getFrameArrayId();
    const FrameArray* object = Archive::findObject<FrameArray>(frameArrayId).get();
    push(std::make_unique<DeleteTimelineElCommand>(timelineId, std::set<std::uint32_t>{index}));
    // The array is out of the archive while the deletion stands, yet the command keeps the object,
    // so undo can put it back under the same id.
    EXPECT_FALSE(Archive::findObject<FrameArray>(frameArrayId));
    stack.undo();
    EXPECT_EQ(Archive::findObject<FrameArray>(frameArrayId).get(), object);
    EXPECT_EQ(fragment(index)->getFrameArrayId(), frameArrayId);
}

TEST_F(TimelineCommands, ModifyingAwayFromAFrameArrayAndBackKeepsOneObject)
{
    const std::uint32_t index = create(effect(0, 1000));
    const std::int32_t frameArrayId = fragment(index)->getFrameArrayId();
    const FrameArray* object = Archive::findObject<FrameArray>(frameArrayId).get();
    const std::size_t count = frameArrays();

    // A full copy in which the type alone is changed, so the linked rows and other settings play
    // no part in the result.
    TimelineEl scene = fragment(index)->getTimelineEl();
    scene.setType(TimelineElScene);
    auto* modify = push(
        std::make_unique<ModifyTimelineElCommand>(timelineId, std::map<std::uint32_t, TimelineEl>{{index, scene}}, 3));
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->text(), QStringLiteral("Modify Timeline Element"));
    EXPECT_EQ(fragment(index)->getTimelineEl().getType(), TimelineElScene);
    EXPECT_EQ(fragment(index)->getFrameArrayId(), -1);
    EXPECT_EQ(frameArrays(), count - 1);
    EXPECT_EQ(recorder.calls.at(recorder.calls.size() - 2), "modified");
    // Changing the type takes away a frame array, so the command waits just as a deletion does.
    EXPECT_EQ(waits, 1);
    stack.undo();
    EXPECT_EQ(fragment(index)->getTimelineEl().getType(), TimelineElPerlinNoise);
    EXPECT_EQ(fragment(index)->getFrameArrayId(), frameArrayId);
    EXPECT_EQ(Archive::findObject<FrameArray>(frameArrayId).get(), object);
    // A second round trip, because a command that handed its kept object over on the first undo
    // might have nothing left, or a new array, for the next.
    stack.redo();
    stack.undo();
    EXPECT_EQ(Archive::findObject<FrameArray>(frameArrayId).get(), object);
    EXPECT_EQ(frameArrays(), count);
}

TEST_F(TimelineCommands, UnlinkingThreeRowsMakesTwoElementsWithTheSourceTimesAndText)
{
    auto element = effect(2000, 4000, {0, 1, 2});
    element.text = QStringLiteral("Wash");
    element.fade = 300;
    const std::uint32_t source = create(element);
    const std::size_t count = frameArrays();
    auto* unlink = push(std::make_unique<UnlinkTimelineElRowsCommand>(timelineId, source));
    ASSERT_NE(unlink, nullptr);
    // Three rows make three elements. The source keeps one row and its own frame array, so 3 - 1 =
    // 2 new ones are needed.
    EXPECT_EQ(unlink->frameArraysNeeded(), 2u);
    ASSERT_EQ(unlink->splits().size(), 2u);
    EXPECT_EQ(fragment(source)->getTimelineEl().linkedRows.size(), 1u);
    std::vector<std::uint32_t> made;
    // The splits are keyed by row, and each holds the index of the element made for that row.
    for (const auto& [row, split] : unlink->splits()) {
        const TimelineFragment* copy = fragment(split.index);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getStart(), 2000);
        EXPECT_EQ(copy->getEnd(), 4000);
        EXPECT_EQ(copy->getFade(), 300);
        EXPECT_EQ(timeline()->getElementName(split.index), QStringLiteral("Wash"));
        EXPECT_EQ(copy->getTimelineEl().linkedRows, std::set<FixOrGroupKey>{row});
        EXPECT_NE(copy->getFrameArrayId(), -1);
        made.push_back(split.index);
    }
    EXPECT_EQ(frameArrays(), count + 2);
    // The indexes are reported in the order of the splits, which is why `made` can be compared
    // without sorting.
    EXPECT_EQ(recorder.last, made);
    stack.undo();
    EXPECT_EQ(fragment(source)->getTimelineEl().linkedRows.size(), 3u);
    EXPECT_EQ(fragment(made[0]), nullptr);
    EXPECT_EQ(frameArrays(), count);
    // Undo reports the same kind of change with an empty index list, since the copies no longer
    // exist.
    EXPECT_TRUE(recorder.last.empty());
    // The copies return under their old indexes, so `made` from the first run is still usable.
    stack.redo();
    EXPECT_NE(fragment(made[1]), nullptr);
}

TEST_F(TimelineCommands, LinkedRowsFollowTheWantedSet)
{
    const std::uint32_t index = create(effect(0, 1000, {0}));
    // Leaves out the row linked now and names two others, so the command has to remove a link as
    // well as add some.
    const std::set<FixOrGroupKey> wanted{FixOrGroupKey::makeFixture(std::uint16_t(lamps[1])),
                                         FixOrGroupKey::makeFixture(std::uint16_t(lamps[2]))};
    // Asking for the rows already linked is no change and is refused.
    EXPECT_FALSE(
        SetTimelineElLinkedRowsCommand(timelineId, index, fragment(index)->getTimelineEl().linkedRows, 1).isValid());
    auto* link = push(std::make_unique<SetTimelineElLinkedRowsCommand>(timelineId, index, wanted, 1));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(fragment(index)->getTimelineEl().linkedRows, wanted);
    // The usage tracker must follow the edit, and its undo below, or lookups by row would miss the
    // element or still find it on a row it has left.
    EXPECT_EQ(UsageTracker::getRowLinkElements(wanted.begin()->toUInt64(), timelineId).count(index), 1u);
    stack.undo();
    EXPECT_EQ(fragment(index)->getTimelineEl().linkedRows.size(), 1u);
    EXPECT_TRUE(UsageTracker::getRowLinkElements(wanted.begin()->toUInt64(), timelineId).empty());
}

// Counts the elements handed on for selection: only first creations.
class SelectingRowModel : public TimelineRowModel
{
public:
    int created = 0;

protected:
    // Counts calls, not the bits in the vector. The test adds one element at a time, so the two
    // agree there.
    void selectAddedElements(const Pellin::Bitvector&) override { ++created; }
};

TEST_F(TimelineCommands, TheRowModelRereadsAndForgetsWhatTheCommandsReport)
{
    SelectingRowModel rows;
    rows.setTimeline(std::int32_t(timelineId));
    QSignalSpy changed(&rows, &TimelineRowModel::elementsChanged);
    QSignalSpy added(&rows, &TimelineRowModel::elementsAdded);
    QSignalSpy deleted(&rows, &TimelineRowModel::elementsDeleted);
    auto command = std::make_unique<CreateTimelineElementsCommand>(timelineId, effect(0, 1000));
    // The row model itself is the callback here instead of the recorder, so the command is pushed
    // by hand.
    command->setCallback(&rows);
    CreateTimelineElementsCommand* create = command.get();
    stack.push(command.release());
    const std::uint32_t index = create->indexes().front();
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(rows.created, 1);
    EXPECT_EQ(rows.elementEnd(index), 1000);
    // The closing "inactive" call must have reached the model; otherwise it would still believe
    // that a command is running.
    EXPECT_FALSE(rows.isCommandActive());

    auto end = std::make_unique<SetTimelineElEndTimeCommand>(timelineId,
                                                             std::map<std::uint32_t, std::int32_t>{{index, 2500}}, 1);
    end->setCallback(&rows);
    stack.push(end.release());
    EXPECT_EQ(changed.size(), 1);
    // The creation had already made the model read an end of 1000, so 2500 shows that the report
    // made it read the element again.
    EXPECT_EQ(rows.elementEnd(index), 2500);
    stack.undo();
    EXPECT_EQ(rows.elementEnd(index), 1000);
    // Reading the name fills the label cache, giving the deletion below something to forget.
    rows.elementName(index);
    EXPECT_TRUE(rows.hasCachedLabel(index));
    // The first undo took back the end time; this one takes back the creation, so the element
    // itself goes.
    stack.undo();
    EXPECT_EQ(deleted.size(), 1);
    EXPECT_FALSE(rows.hasCachedLabel(index));
    // An element that is gone raises an exception instead of returning an old or made-up time.
    EXPECT_THROW(rows.elementEnd(index), std::runtime_error);
    stack.redo();
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(rows.created, 1); // brought back, not created
}

TEST_F(TimelineCommands, LengthIsRoundedBeforeTheContentCheck)
{
    EXPECT_EQ(SetTimelineLengthCommand::storedLength(1005), 1000);
    // Rounding 5 down to a 10 ms step would give 0, so the lower limit of 100 applies. At the
    // other end 90000000 is cut to 86400000, one day.
    EXPECT_EQ(SetTimelineLengthCommand::storedLength(5), 100);
    EXPECT_EQ(SetTimelineLengthCommand::storedLength(90000000), 86400000);
    edit([this] { Archive::editObject<Timeline>(timelineId)->setLength(5000); });
    // An empty timeline holds 1000 ms but not 990.
    EXPECT_TRUE(SetTimelineLengthCommand(timelineId, 1000).isValid());
    EXPECT_FALSE(SetTimelineLengthCommand(timelineId, 990).isValid());
    // Equal to the present length, so there is nothing to change and the command is refused.
    EXPECT_FALSE(SetTimelineLengthCommand(timelineId, 5000).isValid());
    EXPECT_FALSE(SetTimelineLengthCommand(timelineId, 5009).isValid()); // stored as 5000: no change

    create(effect(0, 2000));
    // 2009 would pass a check before rounding and store 2000 - the end, fine;
    // 1999 rounds to 1990, below the element's end.
    EXPECT_FALSE(SetTimelineLengthCommand(timelineId, 1999).isValid());
    EXPECT_TRUE(SetTimelineLengthCommand(timelineId, 2009).isValid());

    std::uint32_t second = 0;
    std::uint32_t third = 0;
    edit([&] {
        second = VeskoOperations::createTimeline();
        Archive::editObject<Timeline>(second)->setLength(3000);
        third = VeskoOperations::createTimeline();
        Archive::editObject<Timeline>(third)->setLength(4000);
    });
    // Timelines are chosen by bit, with the id as position. The vector therefore needs the largest
    // id plus one bits, or setting the last one would fall outside it.
    Pellin::Bitvector ids(std::size_t(std::max({timelineId, second, third})) + 1);
    ids.set(timelineId);
    ids.set(second);
    ids.set(third);
    SetTimelineLengthCommand all(ids, 4000);
    EXPECT_EQ(all.text(), QStringLiteral("Set Timeline Length"));
    // The third timeline is already 4000 long and is left out, so undo has nothing to restore
    // there. The other two go from 5000 and 3000 to 4000.
    ASSERT_EQ(all.lengths().size(), 2u);
    EXPECT_EQ(all.lengths().count(third), 0u);
    all.redo();
    EXPECT_EQ(timeline()->getLength(), 4000);
    EXPECT_EQ(Archive::findObject<Timeline>(second)->getLength(), 4000);
    all.undo();
    // Each timeline gets back its own earlier length, not a shared one.
    EXPECT_EQ(timeline()->getLength(), 5000);
    EXPECT_EQ(Archive::findObject<Timeline>(second)->getLength(), 3000);
}

TEST_F(TimelineCommands, AUidIsAttachedOnceAndRemovedOnlyWhereItIs)
{
    constexpr std::uint64_t uid = 0x4B560000002AULL;
    AddRdmUidToFixtureCommand add(lamps[0], uid);
    EXPECT_EQ(add.text(), QStringLiteral("Add RDM UID to Fixture"));
    ASSERT_TRUE(add.isValid());
    add.redo();
    EXPECT_TRUE(Archive::findObject<Fixture>(lamps[0])->hasRdmUid(uid));
    // The tracker finds a fixture by its UID, which works because a UID may be on one fixture at a
    // time.
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(uid), lamps[0]);
    // Carried already: by this fixture, or by another.
    EXPECT_FALSE(AddRdmUidToFixtureCommand(lamps[0], uid).isValid());
    EXPECT_FALSE(AddRdmUidToFixtureCommand(lamps[1], uid).isValid());
    // No fixture has this id. The UID is changed as well, so that the refusal cannot be put down
    // to the one already attached.
    EXPECT_FALSE(AddRdmUidToFixtureCommand(9999, uid + 1).isValid());
    EXPECT_FALSE(RemoveRdmUidFromFixtureCommand(lamps[1], uid).isValid());

    RemoveRdmUidFromFixtureCommand remove(lamps[0], uid);
    EXPECT_EQ(remove.text(), QStringLiteral("Remove RDM UID from Fixture"));
    ASSERT_TRUE(remove.isValid());
    remove.redo();
    EXPECT_FALSE(Archive::findObject<Fixture>(lamps[0])->hasRdmUid(uid));
    // The tracker's answer for a UID that no fixture carries; 0 is not used for this.
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(uid), 0xFFFFFFFFu);
    remove.undo();
    EXPECT_EQ(UsageTracker::getFixtureByRdmUid(uid), lamps[0]);
    add.undo(); // the remove was undone: the UID is there to take off
    EXPECT_FALSE(Archive::findObject<Fixture>(lamps[0])->hasRdmUid(uid));
    // Once taken off, the UID is free again, and the lamp that was refused above may now have it.
    EXPECT_TRUE(AddRdmUidToFixtureCommand(lamps[1], uid).isValid());
}

} // namespace TimelineElementCommandsTestFile
