/*
 * Tests the runtime that turns stored bindings into links, each from one source to an ordered list
 * of targets, and carries changed values along them. The fixture opens a real project database and
 * gathers the binding array's changes; a test edits bindings, hands the changes over with
 * applyChanges or has all bindings read with addAllBindings, updates a source and calls propagate.
 * Deliveries and log lines are recorded in order, so the tests can check what arrived and also in
 * which sequence. The last fixture does the same through a playback engine's ticks.
 */
#include "interaction_test_support.h"

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "interactions/interaction_binding_runtime.h"
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "model/core/space.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/register_project_model_types.h"
#include "playback/playback_engine.h"
#include "playback_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace InteractionTest;

namespace InteractionRuntimeTestFile {

// Registers the model classes once for the whole program, before the first test opens a database
// that stores them.
class ModelTypes : public ::testing::Environment
{
public:
    void SetUp() override { Tarnel::registerProjectModelTypes(); }
};

// The variable exists for its initialiser, which adds the environment before the tests start.
// GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const modelTypes = ::testing::AddGlobalTestEnvironment(new ModelTypes);

// A project database with the program's array table; every commit's change
// set of the binding array is kept for the runtime, as the engine's change
// pass hands it on.
class InteractionProject : public ::testing::Test
{
protected:
    // The order counts: the database is made current and opened before the watcher is attached,
    // and the watcher is in place before a test commits anything, so no change of the binding
    // array is missed.
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser open;
        open.path = folder.file("project");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
        watch = std::make_unique<Archive::ArrayTransponder>(InteractionBinding::_getArrayId(), db);
        // The callback writes into this fixture, which is why TearDown drops the watcher before it
        // closes the database.
        watch->callback = [this](const Archive::ArrayChangeSignal& signal) {
            // A signal may come without a change set.
            if (signal.getChanges())
                for (const Archive::ArrayObjectChange& change : *signal.getChanges()) {
                    // Merged as over several commits: the first old state, the last new one.
                    Archive::ArrayObjectChange merged = change;
                    // An entry of the set is replaced, not altered in place: the earlier before
                    // state is copied first, then the old entry is erased and the merged one
                    // inserted. Adding and then deleting a binding gives nothing before and
                    // nothing after.
                    if (const auto it = pending.find(change.objectId); it != pending.end()) {
                        merged.before = it->before;
                        pending.erase(it);
                    }
                    pending.insert(std::move(merged));
                }
        };
    }
    void TearDown() override
    {
        // Detached first, so that closing the database cannot call back into the fixture.
        watch.reset();
        Archive::cleanupDatabase(db);
    }

    // Builds a binding that is not yet stored; add puts it in the project. Without a transform the
    // value goes straight from source to sink.
    static std::shared_ptr<InteractionBinding> binding(const InteractionPropertyKey& source,
                                                       const InteractionPropertyKey& sink,
                                                       InteractionBinding::TransformPtr transform = {})
    {
        auto made = std::make_shared<InteractionBinding>();
        made->setSource(source);
        made->setSink(sink);
        made->setTransform(std::move(transform));
        return made;
    }
    void add(Archive::ObjectId id, std::shared_ptr<InteractionBinding> made)
    {
        Archive::EditContext edit;
        // The object carries its own id, which has to agree with the slot it is stored under,
        // because links name their targets by binding id.
        made->setObjectId(id);
        Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(std::move(made)));
        // The commit is what raises the change signal and thereby fills pending.
        edit.commit();
    }
    void remove(Archive::ObjectId id)
    {
        Archive::EditContext edit;
        // The object to remove is fetched through the open edit context, so one added in the same
        // context can be removed too.
        Archive::removeObject(InteractionBinding::_getArrayId(),
                              Archive::getFromContext(InteractionBinding::_getArrayId(), id));
        edit.commit();
    }
    void setSink(Archive::ObjectId id, const InteractionPropertyKey& sink)
    {
        Archive::EditContext edit;
        // The edit replaces the stored state, so the change set holds the binding with its old
        // sink before and its new sink after.
        Archive::editObject<InteractionBinding>(id)->setSink(sink);
        edit.commit();
    }
    // The change sets since the last call, merged as the engine's pass sees them.
    void applyChanges(InteractionBindingRuntime& runtime)
    {
        // The changes are passed on once and then forgotten; left in place, they would be applied
        // again by the next call.
        runtime.applyBindingChanges(pending);
        pending.clear();
    }

    // Makes a number source under the button key for the index and registers it. Registering
    // creates no link, so bindings must be added or read afterwards.
    std::shared_ptr<NumberSource> source(InteractionBindingRuntime& runtime, std::uint32_t index)
    {
        auto made = std::make_shared<NumberSource>(buttonKey(index), QString("Button %1").arg(index));
        runtime.registerSource(made);
        return made;
    }
    // The sink writes to the deliveries list shared by the fixture, which makes the order across
    // several sinks visible.
    std::shared_ptr<RecordingSink> sink(InteractionBindingRuntime& runtime, std::uint32_t index)
    {
        auto made = std::make_shared<RecordingSink>(outputKey(index), "Output " + std::to_string(index), &deliveries);
        runtime.registerSink(made);
        return made;
    }

    // Declared first and so destroyed last, after the members that work with the files in it.
    TestSupport::TempDir folder;
    Archive::DatabaseId db = Archive::NO_ID;
    std::unique_ptr<Archive::ArrayTransponder> watch;
    Archive::ArrayChangeSet pending;
    DeliveryLog deliveries;
    InteractionLog log;
};

// Lists the binding ids of a link's targets in delivery order.
std::vector<std::uint32_t> targetIds(const InteractionBindingRuntime::Link& link)
{
    std::vector<std::uint32_t> ids;
    for (const auto& target : link.targets)
        ids.push_back(target.bindingId);
    return ids;
}

TEST_F(InteractionProject, AChangedSourceReachesEveryTargetOnceWithItsOwnLogLine)
{
    InteractionBindingRuntime runtime;
    const auto button = source(runtime, 0);
    const auto direct = sink(runtime, 0);
    const auto viaTransform = sink(runtime, 1);
    runtime.getTransformFactory().addTransform<PlusOneTransform>();
    add(1, binding(buttonKey(0), outputKey(0)));
    add(2, binding(buttonKey(0), outputKey(1), std::make_shared<PlusOneDefinition>()));
    runtime.addAllBindings();
    // Two bindings with the same source share one link.
    ASSERT_EQ(runtime.getLinkCount(), 1u);

    button->updateValue(4);
    runtime.propagate();
    // The value is taken once for the link, not once per target. A take settles the change, so a
    // second one for the second target would find nothing new.
    EXPECT_EQ(button->takes, 1);
    EXPECT_EQ(deliveries, (DeliveryLog{"Output 0 4", "Output 1 5"}));
    // Each delivery started from its own copy of the source's messages.
    EXPECT_EQ(direct->received.at(0), QStringList{"Button 0 shows 4."});
    // If the list were shared, this one would also hold what the first sink had added.
    EXPECT_EQ(viaTransform->received.at(0), (QStringList{"Button 0 shows 4.", "Adding one."}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Button 0 shows 4. Output 0 took it.",
                                                   "Button 0 shows 4. Adding one. Output 1 took it."}));

    // Nothing changed: nothing is taken, delivered or logged.
    runtime.propagate();
    // With no change reported, the source is not even asked.
    EXPECT_EQ(button->takes, 1);
    EXPECT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(InteractionProject, ASinkThatWritesItsOwnLineLeavesTheRuntimeNothingToWrite)
{
    InteractionBindingRuntime runtime;
    const auto button = source(runtime, 0);
    const auto output = sink(runtime, 0);
    // Makes the sink flush the messages itself during delivery. The runtime's own flush then meets
    // an empty list, so the line appears once and not twice.
    output->flushFirst = true;
    add(1, binding(buttonKey(0), outputKey(0)));
    runtime.addAllBindings();
    button->updateValue(1);
    runtime.propagate();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Button 0 shows 1. Output 0 took it."}));
}

TEST_F(InteractionProject, LinksFollowTheOrderTheirFirstBindingWasAdded)
{
    InteractionBindingRuntime runtime;
    const auto first = source(runtime, 0);
    const auto second = source(runtime, 1);
    sink(runtime, 0);
    sink(runtime, 1);
    sink(runtime, 2);
    add(1, binding(buttonKey(1), outputKey(0)));
    add(2, binding(buttonKey(0), outputKey(1)));
    // Goes to the link that binding 1 opened, so it is served ahead of binding 2 despite its
    // higher id.
    add(3, binding(buttonKey(1), outputKey(2)));
    runtime.addAllBindings();
    ASSERT_EQ(runtime.getLinkCount(), 2u);
    EXPECT_EQ(targetIds(runtime.getLinks()[0]), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(targetIds(runtime.getLinks()[1]), (std::vector<std::uint32_t>{2}));

    first->updateValue(10);
    second->updateValue(20);
    runtime.propagate();
    // The order of the links decides, not the order of the updates: button 0 changed first but is
    // served last.
    EXPECT_EQ(deliveries, (DeliveryLog{"Output 0 20", "Output 2 20", "Output 1 10"}));
}

TEST_F(InteractionProject, ABindingWhoseSourceWasMissingWaitsForAnEditOrARebuild)
{
    InteractionBindingRuntime runtime;
    sink(runtime, 0);
    sink(runtime, 1);
    add(1, binding(buttonKey(0), outputKey(0)));
    runtime.addAllBindings();
    // Drops the record of the commit that addAllBindings has just read. Otherwise the next
    // applyChanges would see the binding as newly added and link it at once.
    pending.clear();
    EXPECT_EQ(runtime.getLinkCount(), 0u);

    // Registering links nothing by itself.
    const auto late = source(runtime, 0);
    // The value waits in the source, as nothing takes it while there is no link.
    late->updateValue(3);
    runtime.propagate();
    EXPECT_TRUE(deliveries.empty());
    applyChanges(runtime);
    // A binding that never had a link does not mark the runtime for a rebuild, so an empty change
    // set leaves it as it was.
    EXPECT_EQ(runtime.getLinkCount(), 0u);

    // An edit of the binding removes and adds it again: now it links.
    setSink(1, outputKey(1));
    applyChanges(runtime);
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    // The 3 reported before the link existed is delivered now, because it was never taken.
    runtime.propagate();
    EXPECT_EQ(deliveries, (DeliveryLog{"Output 1 3"}));
}

TEST_F(InteractionProject, ReRegisteredEndpointsAreRelinkedInTheSameChangeStep)
{
    InteractionBindingRuntime runtime;
    runtime.getTransformFactory().addTransform<PlusOneTransform>();
    auto oldSource = source(runtime, 0);
    auto oldSink = sink(runtime, 0);
    const auto keptSink = sink(runtime, 1);
    add(1, binding(buttonKey(0), outputKey(0), std::make_shared<PlusOneDefinition>()));
    add(2, binding(buttonKey(0), outputKey(1)));
    runtime.addAllBindings();
    ASSERT_EQ(runtime.getLinkCount(), 1u);

    // An engine reloads: its sink goes (the transform leading to it goes with
    // it, the other target stays) and comes back as a new object.
    runtime.unregisterSink(oldSink);
    // Losing an endpoint that a link uses sets the mark, since the bindings in the project still
    // ask for it.
    EXPECT_TRUE(runtime.isRebuildNeeded());
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    EXPECT_EQ(targetIds(runtime.getLinks()[0]), (std::vector<std::uint32_t>{2}));
    runtime.unregisterSource(oldSource);
    // Without its source a link cannot work, so it goes together with its remaining target.
    EXPECT_EQ(runtime.getLinkCount(), 0u);
    const auto newSource = source(runtime, 0);
    const auto newSink = sink(runtime, 0);

    // The pass's change set is empty; the rebuild links everything again.
    applyChanges(runtime);
    // The mark is cleared by the step that does the rebuild, so later passes do not repeat it.
    EXPECT_FALSE(runtime.isRebuildNeeded());
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    // The link must hold the new object; matching keys are not enough, as the old source has the
    // same one.
    EXPECT_EQ(runtime.getLinks()[0].source, newSource);
    newSource->updateValue(7);
    // The old source is still alive in this test, but a value reported to it may not reach any
    // sink.
    oldSource->updateValue(9);
    runtime.propagate();
    // Binding 1 again goes through its transform, 7 + 1 = 8, and is ahead of binding 2 although it
    // was the first to be lost.
    EXPECT_EQ(deliveries, (DeliveryLog{"Output 0 8", "Output 1 7"}));
    EXPECT_TRUE(oldSink->values.empty());
}

TEST_F(InteractionProject, UnregisteringWhatNoLinkUsesNeedsNoRebuild)
{
    InteractionBindingRuntime runtime;
    const auto unused = source(runtime, 5);
    const auto unusedSink = sink(runtime, 5);
    runtime.unregisterSource(unused);
    runtime.unregisterSink(unusedSink);
    // Null is accepted and ignored, so an owner need not check whether it ever made its endpoint.
    runtime.unregisterSource(nullptr);
    runtime.unregisterSink(nullptr);
    // The mark depends on a link being affected, not on the call itself; a rebuild here would have
    // nothing to restore.
    EXPECT_FALSE(runtime.isRebuildNeeded());
    EXPECT_EQ(runtime.findSource(buttonKey(5)), nullptr);
    EXPECT_EQ(runtime.findSink(outputKey(5)), nullptr);
}

TEST_F(InteractionProject, DeletingBindingsKeepsTheOthersInOrderAndDropsAnEmptyLink)
{
    InteractionBindingRuntime runtime;
    const auto button = source(runtime, 0);
    sink(runtime, 0);
    sink(runtime, 1);
    sink(runtime, 2);
    add(1, binding(buttonKey(0), outputKey(0)));
    add(2, binding(buttonKey(0), outputKey(1)));
    add(3, binding(buttonKey(0), outputKey(2)));
    runtime.addAllBindings();
    // The bindings are linked already; from here on pending holds the deletions alone.
    pending.clear();

    remove(2);
    applyChanges(runtime);
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    // The gap closes and the remaining targets keep their order.
    EXPECT_EQ(targetIds(runtime.getLinks()[0]), (std::vector<std::uint32_t>{1, 3}));
    button->updateValue(1);
    runtime.propagate();
    EXPECT_EQ(deliveries, (DeliveryLog{"Output 0 1", "Output 2 1"}));

    remove(1);
    remove(3);
    applyChanges(runtime);
    // The link goes with its last target.
    EXPECT_EQ(runtime.getLinkCount(), 0u);
    // A deleted binding is not expected back, in contrast to an unregistered endpoint, so no
    // rebuild is asked for.
    EXPECT_FALSE(runtime.isRebuildNeeded());
}

TEST_F(InteractionProject, AnUnknownTransformLeavesALinkThatTakesTheValueAndDeliversNothing)
{
    InteractionBindingRuntime runtime;
    const auto button = source(runtime, 0);
    const auto output = sink(runtime, 0);
    // No maker for the tests' definition class in this runtime's factory.
    add(1, binding(buttonKey(0), outputKey(0), std::make_shared<PlusOneDefinition>()));
    runtime.addAllBindings();
    // The link is made for the source before the transform is known to be unavailable, and it
    // stays without targets.
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    EXPECT_TRUE(runtime.getLinks()[0].targets.empty());

    button->updateValue(2);
    runtime.propagate();
    EXPECT_EQ(button->takes, 1);
    // The empty link still takes the value, so the change is used up and does not wait for a
    // target to appear later.
    EXPECT_FALSE(button->hasChanged());
    EXPECT_TRUE(output->values.empty());
    EXPECT_TRUE(log.lines.empty());

    // Unregistering the sink takes no target from it: the empty link stays
    // and nothing asks for a rebuild.
    runtime.unregisterSink(output);
    EXPECT_EQ(runtime.getLinkCount(), 1u);
    EXPECT_FALSE(runtime.isRebuildNeeded());
}

TEST_F(InteractionProject, ASecondEndpointWithARegisteredKeyIsNotRegistered)
{
    InteractionBindingRuntime runtime;
    const auto first = source(runtime, 0);
    const auto second = source(runtime, 0);
    const auto firstSink = sink(runtime, 0);
    const auto secondSink = sink(runtime, 0);
    // The first endpoint under a key stays, and a later one is turned away without replacing it.
    EXPECT_EQ(runtime.findSource(buttonKey(0)), first);
    EXPECT_EQ(runtime.findSink(outputKey(0)), firstSink);
    add(1, binding(buttonKey(0), outputKey(0)));
    runtime.addAllBindings();
    // The rejected source is not asked by the runtime, so its value goes nowhere.
    second->updateValue(1);
    runtime.propagate();
    EXPECT_TRUE(deliveries.empty());
    first->updateValue(1);
    runtime.propagate();
    EXPECT_EQ(firstSink->values.size(), 1u);
    EXPECT_TRUE(secondSink->values.empty());
}

TEST_F(InteractionProject, BindingsThatCannotRunAreIgnoredSilently)
{
    InteractionBindingRuntime runtime;
    const auto button = source(runtime, 0);
    sink(runtime, 0);
    // The two keys differ only in the tag set, 1 against 2, so binding 5 pairs equal kinds and can
    // fail only because the sets are not the same.
    const InteractionPropertyKey tagSet1(InteractionProperties::ActiveTag, InteractionProperties::TagSetArray, 1);
    const InteractionPropertyKey tagSet2(InteractionProperties::ActiveTag, InteractionProperties::TagSetArray, 2);
    runtime.registerSource(std::make_shared<NumberSource>(tagSet1, "Tags"));
    runtime.registerSink(std::make_shared<RecordingSink>(tagSet2, "Tag sink", &deliveries));
    const InteractionPropertyKey master(InteractionProperties::IntensityMaster, InteractionProperties::SpaceArray, 1);
    // The tag endpoints and the master are registered so that bindings 4, 5 and 6 cannot be passed
    // over merely for lack of an endpoint.
    runtime.registerSink(std::make_shared<RecordingSink>(master, "Master", &deliveries));

    add(1, binding(InteractionPropertyKey(), outputKey(0)));            // no source key
    add(2, binding(buttonKey(0), InteractionPropertyKey()));            // no sink key
    add(3, binding(buttonKey(0), buttonKey(0)));                        // the same key twice
    add(4, binding(buttonKey(0), master));                              // On/Off into a level
    add(5, binding(tagSet1, tagSet2));                                  // a tag of another set
    add(6, binding(buttonKey(0), master, std::make_shared<TagEqualityTransformDefinition>())); // fits neither end
    add(7, binding(buttonKey(9), outputKey(0)));                        // nothing registered under it
    runtime.addAllBindings();
    EXPECT_EQ(runtime.getLinkCount(), 0u);
    button->updateValue(1);
    runtime.propagate();
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(log.lines.empty());
    // No output of another sort may appear either: such bindings are skipped without a warning.
    EXPECT_EQ(log.otherLines, 0);
}

TEST_F(InteractionProject, ABindingAddedAndDeletedInOneBatchLeavesNothing)
{
    InteractionBindingRuntime runtime;
    source(runtime, 0);
    sink(runtime, 0);
    {
        // One edit context spans both steps, so the commit has no net change to the binding array.
        Archive::EditContext edit;
        Archive::ObjectId id = 4;
        Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(binding(buttonKey(0), outputKey(0))));
        Archive::removeObject(InteractionBinding::_getArrayId(), Archive::getFromContext(InteractionBinding::_getArrayId(), id));
        edit.commit();
    }
    applyChanges(runtime);
    EXPECT_EQ(runtime.getLinkCount(), 0u);

    // Two commits merged into one pass, added and then deleted: the pass
    // sees neither state.
    add(5, binding(buttonKey(0), outputKey(0)));
    remove(5);
    // Both commits concern object 5 and are merged into one entry.
    ASSERT_EQ(pending.size(), 1u);
    // The before state comes from the first commit and the after state from the second, and both
    // are empty. The runtime has to cope with an entry that offers nothing to remove and nothing
    // to add.
    EXPECT_FALSE(pending.begin()->after.holdsObject() || pending.begin()->before.holdsObject());
    applyChanges(runtime);
    EXPECT_EQ(runtime.getLinkCount(), 0u);
}

TEST_F(InteractionProject, ABindingLinksOnceHoweverOftenItIsAdded)
{
    InteractionBindingRuntime runtime;
    const auto button = source(runtime, 0);
    sink(runtime, 0);
    add(1, binding(buttonKey(0), outputKey(0)));
    // The rebuild read the commit whose change set the next pass applies.
    runtime.addAllBindings();
    // The change set still reports binding 1 as new although it is already linked. A second target
    // for it would deliver each value twice.
    applyChanges(runtime);
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    EXPECT_EQ(runtime.getLinks()[0].targets.size(), 1u);
    button->updateValue(1);
    runtime.propagate();
    EXPECT_EQ(deliveries.size(), 1u);

    // Removed, it may come back.
    runtime.removeBinding(1);
    EXPECT_EQ(runtime.getLinkCount(), 0u);
    // Taking the binding out of the runtime left the project untouched, so it can be read from
    // there and linked again under the same id.
    runtime.addBinding(*Archive::findObject<InteractionBinding>(1));
    EXPECT_EQ(runtime.getLinkCount(), 1u);
}

TEST_F(InteractionProject, ASlotOfAnotherClassInTheChangeSetIsNoBinding)
{
    InteractionBindingRuntime runtime;
    source(runtime, 0);
    sink(runtime, 0);
    add(1, binding(buttonKey(0), outputKey(0)));
    runtime.addAllBindings();
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    // A crafted project: a space where binding 1 was, and one where 2 is new.
    Archive::ArrayChangeSet changes;
    // The entry gives the id, the new state and the old one, here taken from the commit of binding
    // 1. The old binding has to be unlinked even though what replaces it is of another class.
    changes.insert({1, Archive::PointerBase(std::make_shared<Space>()), pending.begin()->after});
    // Has no old state, and its new one is not a binding, so there is nothing to link.
    changes.insert({2, Archive::PointerBase(std::make_shared<Space>()), {}});
    runtime.applyBindingChanges(changes);
    EXPECT_EQ(runtime.getLinkCount(), 0u);
}

// A sink that makes its engine drop endpoints while it is being delivered to.
class UnloadingSink : public RecordingSink
{
public:
    // No delivery log is given to the base class, so what this sink receives shows in its own
    // values and not in deliveries.
    UnloadingSink(InteractionBindingRuntime& runtime, std::vector<std::shared_ptr<InteractionSource>> sources)
        : RecordingSink(outputKey(0), "Unloading")
        , m_runtime(runtime)
        , m_sources(std::move(sources))
    {
    }
    // Records the value first and then unregisters the sources, which changes the runtime's links
    // while propagate is still working through them. Clearing the list makes this happen on the
    // first delivery only.
    void deliver(const InteractionValue& value, QStringList& messages) override
    {
        RecordingSink::deliver(value, messages);
        for (const auto& source : m_sources)
            m_runtime.unregisterSource(source);
        m_sources.clear();
    }

private:
    // Held by reference, so the runtime has to outlive any delivery to this sink.
    InteractionBindingRuntime& m_runtime;
    std::vector<std::shared_ptr<InteractionSource>> m_sources;
};

TEST_F(InteractionProject, ASinkThatUnregistersEndpointsDuringPropagationSendsNoValueAstray)
{
    InteractionBindingRuntime runtime;
    const auto first = source(runtime, 0);
    const auto second = source(runtime, 1);
    // Gets the first source, so handling its value removes the very link that is being served.
    auto unloading = std::make_shared<UnloadingSink>(runtime, std::vector<std::shared_ptr<InteractionSource>>{first});
    runtime.registerSink(unloading);
    sink(runtime, 1);
    sink(runtime, 2);
    sink(runtime, 3);
    add(1, binding(buttonKey(0), outputKey(0)));
    add(2, binding(buttonKey(0), outputKey(1)));
    // The second link has two targets like the first. After the removal it stands at position 0,
    // so a loop that went on by position would hand the first source's 1 to output 3.
    add(3, binding(buttonKey(1), outputKey(2)));
    add(4, binding(buttonKey(1), outputKey(3)));
    runtime.addAllBindings();
    first->updateValue(1);
    second->updateValue(2);
    runtime.propagate();
    EXPECT_EQ(unloading->values.size(), 1u);
    // The second source's link moved into the first one's place: it got
    // nothing of the first source's value.
    EXPECT_TRUE(deliveries.empty());
    // The link of button 1 is the one left. Its value was not delivered in this round but is not
    // lost either.
    ASSERT_EQ(runtime.getLinkCount(), 1u);
    EXPECT_TRUE(runtime.isRebuildNeeded());
    // The next round brings the waiting 2 to both of its targets; output 1 gets nothing, as its
    // source is gone.
    runtime.propagate();
    EXPECT_EQ(deliveries, (DeliveryLog{"Output 2 2", "Output 3 2"}));
}

// The real engine: its tick propagates before engine time advances, its
// activation links the project's bindings, and deactivation clears them.
class InteractionEngine : public InteractionProject
{
protected:
    // The project has to be open before the modules start, since their thread reads it.
    void SetUp() override
    {
        InteractionProject::SetUp();
        IoM::initialise({folder.file("io_modules"), {}, {}});
        // The runtime reads the project as its thread starts: let it finish
        // before the test edits or closes the database.
        IoM::heartbeat();
    }
    void TearDown() override
    {
        // Stops the modules before the base class closes the database that they read.
        IoM::shutdown();
        InteractionProject::TearDown();
    }

    // The engine in the test is given pointers to the clock and the triggers; as fixture members
    // they outlive it.
    SteppedClock clock;
    TriggerManager triggers;
};

TEST_F(InteractionEngine, EachTickCarriesAChangedValueOnce)
{
    add(1, binding(buttonKey(0), outputKey(0)));
    PlaybackEngine engine({&clock, nullptr, &triggers, {}});
    engine.activateProject(-1, folder.path(), false);
    InteractionBindingRuntime& runtime = engine.getInteractionRuntime();
    // The endpoints are registered after activation, so the links made during activation could not
    // include them; the bindings have to be built once more below.
    const auto button = source(runtime, 0);
    const auto output = sink(runtime, 0);
    engine.buildInteractionBindings();
    ASSERT_EQ(runtime.getLinkCount(), 1u);

    engine.step(10);
    // A tick with an unchanged source delivers nothing, not even the initial zero.
    EXPECT_TRUE(output->values.empty());
    button->updateValue(6);
    // Replaces the 6 before a tick has seen it, so the sink gets 8 alone.
    button->updateValue(8);
    engine.step(16);
    // The change was used up by the tick before, so this one adds no second delivery.
    engine.step(22);
    EXPECT_EQ(output->values, std::vector<InteractionValue>{InteractionValue::number(8)});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Button 0 shows 8. Output 0 took it."}));

    engine.unload();
    EXPECT_EQ(runtime.getLinkCount(), 0u);
    // Unloading clears the registered endpoints as well as the links. The runtime itself belongs
    // to the engine and can still be asked.
    EXPECT_EQ(runtime.findSource(buttonKey(0)), nullptr);
    button->updateValue(9);
    // The test still holds the button and changes it, but a tick after the unload has no link to
    // carry the 9.
    engine.step(28);
    EXPECT_EQ(output->values.size(), 1u);
}

} // namespace InteractionRuntimeTestFile
