// The interaction bindings helper on a real project activated by the real
// engine (controller 0, two spaces with a scene each, a tag set): the binding
// editor and its transform choices, the property pages and their models, the
// list and summary pages, the transform card and the waypoint strip, and the
// helper's navigation between its seven pages. Questions are answered by a
// driver that clicks the overlay's button.

#include "application/interaction_bindings_project.h"
#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"
#include "helpers/configure_interaction_bindings/interaction_binding_item_delegate.h"
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"
#include "helpers/configure_interaction_bindings/interaction_binding_waypoint_widget.h"
#include "helpers/configure_interaction_bindings/interaction_bindings_list_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_instance_model.h"
#include "helpers/configure_interaction_bindings/interaction_property_instance_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_model.h"
#include "helpers/configure_interaction_bindings/interaction_property_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_model.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_card_button.h"
#include "helpers/configure_interaction_bindings/interaction_transform_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"
#include "helpers/configure_interaction_bindings/waypoint_label.h"
#include "helpers/helper_undo_manager.h"
#include "interactions/interaction_transform_library.h"
#include "interactions/interaction_transform_library_sort_filter_model.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_property_registry.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "models/natural_order_sort_model.h"
#include "style/card_button.h"
#include "style/card_label.h"
#include "style/object_view_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_item_delegate.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_style.h"
#include "style/vesko_title_label.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace InteractionBindingsHelperTestFile {

using Project = AppTest::InteractionBindingsProject;
using T = InteractionValueType;

// The visible message overlay's button with that text, once the overlay is
// up; with `required` false a missing question is no failure.
void answerWith(const QString& button, bool* asked = nullptr, bool required = true)
{
    // The zero timer puts the search off until an event loop runs again. Callers therefore arm it
    // before the action that opens a blocking question; armed afterwards, it would come too late,
    // because that action returns only once the question is answered. The arguments are captured
    // by value since this function has long returned by then, but `asked` is a plain pointer, so
    // the bool behind it must outlive the timer.
    QTimer::singleShot(0, [button, asked, required] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* dialog = qobject_cast<VeskoMessageOverlayDialog*>(widget);
            // allWidgets() lists hidden widgets too, so an overlay that exists but is not on
            // screen has to be passed over here.
            if (!dialog || !dialog->isVisible())
                continue;
            for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>())
                if (candidate->text() == button && candidate->isVisible()) {
                    // The flag is raised only when the wanted button was really found; callers
                    // that don't need to know pass no pointer.
                    if (asked)
                        *asked = true;
                    candidate->click();
                    // The click can close the overlay and destroy widgets that both lists still
                    // point to, so the search ends at once. Leaving here also keeps a successful
                    // answer away from the failure below.
                    return;
                }
        }
        // A question that was expected but did not appear would otherwise pass unnoticed.
        // runHelper passes false, because it arms an answer before each Cancel without knowing
        // whether that Cancel will ask.
        if (required)
            ADD_FAILURE() << "no question with the button " << button.toStdString();
    });
}

// The title of the visible message overlay (the question asked), or empty.
QString questionShown()
{
    // Takes the first visible overlay it meets. With none up, the empty text makes a comparison
    // with the expected title fail instead of following a null pointer.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* dialog = qobject_cast<VeskoMessageOverlayDialog*>(widget); dialog && dialog->isVisible())
            return dialog->header()->titleLabel()->text();
    return {};
}

// ---- transform kinds ----

TEST(InteractionTransformKinds, EachKindKeepsItsTypesTextsAndOneRecordThroughClones)
{
    // One row ties a kind, identified by the address of its static record, to its types and texts.
    // The name cannot identify it: two of the rows below are both called "Toggle" and differ in
    // output type and description.
    struct Case
    {
        const InteractionTransformMetaData* record;
        T input;
        T output;
        const char* name;
        const char* description;
        const char* prompt;
    };
    const std::vector<Case> cases{
        {&FlipBoolTransformDefinition::metaData, T::OnOff, T::OnOff, "Flip", "Flip the output",
         "Edit the Flip properties"},
        {&FractionPairTransformDefinition::metaData, T::OnOff, T::Level, "Toggle", "Toggle between two values",
         "Edit the Toggle properties"},
        {&ScenePairTransformDefinition::metaData, T::OnOff, T::Scene, "Toggle", "Toggle between two scenes",
         "Edit the Toggle properties"},
        {&SceneAdvanceTransformDefinition::metaData, T::OnOff, T::Scene, "Advance", "Advance to the next scene",
         "Edit the Advance properties"},
    };
    InteractionTransformLibrary library;
    // The exact size matters to the counts at the end of the test, which were worked out for these
    // 14 kinds. A kind added to the library changes this number, the number of descriptions and
    // perhaps a count by name.
    ASSERT_EQ(library.size(), 14u);
    std::map<QString, std::set<const InteractionTransformMetaData*>> kindsByName;
    std::set<QString> descriptions;
    // A kind's position in the library is what createDefinition() and entryAt() take, and it is
    // also the id that the filter model hands out in offeredKinds().
    for (std::size_t i = 0; i < library.size(); ++i) {
        const std::unique_ptr<InteractionTransformDefinition> made = library.createDefinition(i);
        ASSERT_TRUE(made);
        const auto clone = made->clone();
        // Addresses are compared, not contents. The record's address is the kind's identity
        // throughout these tests, so a clone that carried its own copy of the record would count
        // as another kind.
        EXPECT_EQ(&clone->getMetaData(), &made->getMetaData()) << i << ": a clone shares the record";
        EXPECT_EQ(library.entryAt(i).inputType, made->getInputType());
        EXPECT_EQ(library.entryAt(i).outputType, made->getOutputType());
        kindsByName[made->getName()].insert(&made->getMetaData());
        descriptions.insert(made->getDescription());
        // Kinds without a row in the table get just the general checks above: a shared record and
        // the same types in the library entry as in the definition.
        for (const Case& c : cases)
            if (&made->getMetaData() == c.record) {
                EXPECT_EQ(made->getInputType(), c.input);
                EXPECT_EQ(made->getOutputType(), c.output);
                EXPECT_EQ(made->getName(), c.name);
                EXPECT_EQ(made->getDescription(), c.description);
                EXPECT_EQ(made->getEditPrompt(), c.prompt);
            }
    }
    // The index one past the end, 14 here, gives null rather than a definition.
    EXPECT_EQ(library.createDefinition(library.size()), nullptr);
    // One name, several kinds, each with its own description.
    EXPECT_EQ(kindsByName[QStringLiteral("Toggle")].size(), 3u);
    // The sets hold record addresses, so the numbers count distinct kinds. "Toggle" stands for
    // three kinds, of which the table above lists two.
    EXPECT_EQ(kindsByName[QStringLiteral("Advance")].size(), 2u);
    EXPECT_EQ(kindsByName[QStringLiteral("Mapping")].size(), 2u);
    // A set drops duplicates, so 14 texts from 14 kinds means no two share a description. That is
    // what lets a reader tell apart the kinds that share a name.
    EXPECT_EQ(descriptions.size(), 14u);
}

// ---- the editor ----

class InteractionEditor : public Project
{
protected:
    void SetUp() override
    {
        // The project comes first, since the editor is built on its services. A failed ASSERT in
        // the base leaves only the base's own SetUp, so the failure has to be asked for here
        // before going on.
        Project::SetUp();
        if (HasFatalFailure())
            return;
        editor = std::make_unique<InteractionBindingEditor>(services());
    }
    void TearDown() override
    {
        // The editor was built from the project's services, so it is destroyed before the project
        // is taken down. Left to the member's destructor, it would still exist after TearDown has
        // finished.
        editor.reset();
        Project::TearDown();
    }
    // The kinds the editor's filter offers, by their records.
    std::set<const InteractionTransformMetaData*> offeredKinds() const
    {
        // Turns the rows of the filter model into a set of record addresses, so that tests can
        // compare what is offered without depending on the order of the rows.
        std::set<const InteractionTransformMetaData*> kinds;
        const auto& library = engine->interactionTransformLibrary();
        auto* model = editor->transformLibraryModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            // The id kept in this role is the position in the library, not the row. Filtering
            // moves rows, so using `row` for createDefinition() would name the wrong kinds as soon
            // as one earlier entry is filtered out.
            const auto id = model->index(row, 0).data(Qt::UserRole + 1).toULongLong();
            // The definition is a temporary and gone after this statement. The pointer stays good
            // because it points to the kind's static record, not into the definition.
            kinds.insert(&library.createDefinition(std::size_t(id))->getMetaData());
        }
        return kinds;
    }
    std::unique_ptr<InteractionBindingEditor> editor;
};

TEST_F(InteractionEditor, AnEqualKeyKeepsTheTransformAndADifferentKeyAlwaysDropsIt)
{
    // Both ends are set before the transform. In the other order the transform would be lost,
    // because a change of either end drops it.
    editor->setSource(pushButton());
    editor->setSink(activeScene(0));
    editor->setTransform(std::make_unique<SceneAdvanceTransformDefinition>());
    ASSERT_TRUE(editor->binding().getTransform());
    // The spies are attached after the setup, so the counts below start at zero and hold only what
    // the following calls announce.
    QSignalSpy source(editor.get(), &InteractionBindingEditor::sourceChanged);
    QSignalSpy transform(editor.get(), &InteractionBindingEditor::transformChanged);
    QSignalSpy sink(editor.get(), &InteractionBindingEditor::sinkChanged);

    // Keys are built anew but equal in value. Equality is what counts, so neither end is seen as
    // changed and the transform survives.
    editor->setSource(pushButton());
    editor->setSink(activeScene(0));
    EXPECT_TRUE(editor->binding().getTransform());
    // Counts are never negative, so a sum of zero shows that none of the three signals was sent.
    EXPECT_EQ(source.count() + transform.count() + sink.count(), 0);

    // Another space: the same value types, still a different end.
    editor->setSink(activeScene(1));
    EXPECT_FALSE(editor->binding().getTransform());
    // One change of the sink is announced as two things, each once: the sink itself and the
    // transform that went with it.
    EXPECT_EQ(transform.count(), 1);
    EXPECT_EQ(sink.count(), 1);
    // The previous step left the binding without a transform, so a new one is needed for the
    // change of source to have something to drop.
    editor->setTransform(std::make_unique<ScenePairTransformDefinition>());
    editor->setSource(digitalInput(1));
    EXPECT_FALSE(editor->binding().getTransform());
    // Exactly one: the equal source set earlier sent nothing, and the digital input is the first
    // real change since the spy was attached.
    EXPECT_EQ(source.count(), 1);
    // An unset key empties the transform inside the binding; it is still announced.
    editor->setTransform(std::make_unique<ScenePairTransformDefinition>());
    // Setting the transform has sent its own signal by now. Clearing here leaves just the one that
    // the unset sink causes.
    transform.clear();
    editor->setSink(InteractionPropertyKey());
    EXPECT_FALSE(editor->binding().getTransform());
    EXPECT_EQ(transform.count(), 1);
}

TEST_F(InteractionEditor, TheFilterOffersOnlyKindsThatFitBothEnds)
{
    // The expected kinds are a set of record addresses, which is what offeredKinds() returns, so
    // neither the order of the rows nor their texts matter here.
    struct Case
    {
        InteractionPropertyKey source;
        InteractionPropertyKey sink;
        std::set<const InteractionTransformMetaData*> kinds;
    };
    const std::vector<Case> cases{
        // A Level source and an On/Off sink: only a threshold.
        {intensityMaster(0),
         {InteractionProperties::DigitalOutput, InteractionProperties::ControllerArray, 0, 0},
         {&FractionThresholdTransformDefinition::metaData}},
        {pushButton(),
         activeScene(0),
         {&SceneAdvanceTransformDefinition::metaData, &ScenePairTransformDefinition::metaData}},
        {pushButton(),
         intensityMaster(1),
         {&FractionPairTransformDefinition::metaData, &FractionRaiseLowerTransformDefinition::metaData}},
        // Level to Scene: nothing connects them.
        {intensityMaster(0), activeScene(1), {}},
    };
    // One editor serves all the cases, so the filter must follow from pair to pair. Between the
    // two setters it briefly holds the new source with the old sink; the offer is read only once
    // both are in place.
    for (const Case& c : cases) {
        editor->setSource(c.source);
        editor->setSink(c.sink);
        EXPECT_EQ(offeredKinds(), c.kinds);
        // A more general check beside the exact sets: an offered kind takes the source's own value
        // type or T::Any. For a push button that means On/Off or Any. The last case offers
        // nothing, so the loop does not run for it.
        for (const auto* kind : offeredKinds())
            EXPECT_TRUE(kind->inputType == InteractionPropertyRegistry::valueTypeOf(c.source.propertyId)
                        || kind->inputType == T::Any);
    }
    // Without ends the offer is empty; it does not fall back to the whole library.
    editor->reset();
    EXPECT_TRUE(offeredKinds().empty());
}

TEST_F(InteractionEditor, EditsWorkOnACloneAndTheSharedTransformNeverChanges)
{
    // On/Off to On/Off, the pair that the Flip kind connects.
    editor->setSource(pushButton());
    editor->setSink({InteractionProperties::DigitalOutput, InteractionProperties::ControllerArray, 0, 0});
    editor->setTransform(std::make_unique<FlipBoolTransformDefinition>());
    // Holding this pointer keeps the first definition alive after the binding has let go of it.
    // The last checks on its trigger need that, and the comparisons of addresses could mislead if
    // the memory were used again.
    const auto shared = editor->binding().getTransform();
    ASSERT_TRUE(shared);

    // A second definition of the same kind keeps the first with its settings.
    QSignalSpy transform(editor.get(), &InteractionBindingEditor::transformChanged);
    editor->setTransform(std::make_unique<FlipBoolTransformDefinition>());
    EXPECT_EQ(editor->binding().getTransform(), shared);
    EXPECT_EQ(transform.count(), 0);

    // An edit runs on the copy that editCopy() returns. Discarding drops the copy, committing puts
    // it into the binding. The traced value is the trigger: OnInputOn at first, OnAnyInput in the
    // copy, and OnInputOn still in the binding after the discard.
    editor->beginTransformEdit();
    auto copy = std::dynamic_pointer_cast<FlipBoolTransformDefinition>(editor->editCopy());
    ASSERT_TRUE(copy);
    // The two must be different objects. If the copy were the shared definition itself, the next
    // line would change the binding before anything was committed.
    EXPECT_NE(copy, shared);
    copy->setTrigger(FlipBoolTransformDefinition::OnAnyInput);
    editor->discardTransformEdit();
    EXPECT_EQ(editor->binding().getTransform(), shared);
    EXPECT_EQ(static_cast<const FlipBoolTransformDefinition&>(*shared).getTrigger(),
              FlipBoolTransformDefinition::OnInputOn);

    editor->beginTransformEdit();
    // A new edit gives a new copy, so the pointer has to be fetched again. The one held until now
    // belongs to the discarded edit and no longer leads to the binding.
    copy = std::dynamic_pointer_cast<FlipBoolTransformDefinition>(editor->editCopy());
    copy->setTrigger(FlipBoolTransformDefinition::OnInputOff);
    editor->commitTransformEdit();
    // The edited copy itself becomes the binding's transform, not a further clone of it, and no
    // edit stays open.
    EXPECT_EQ(editor->binding().getTransform(), copy);
    EXPECT_EQ(editor->editCopy(), nullptr);
    // Only the commit was announced. Setting a second Flip, beginning both edits and discarding
    // the first changed nothing in the binding and added nothing to the count.
    EXPECT_EQ(transform.count(), 1);
    EXPECT_EQ(static_cast<const FlipBoolTransformDefinition&>(*shared).getTrigger(),
              FlipBoolTransformDefinition::OnInputOn)
        << "the definition the binding shared is untouched";
    EXPECT_TRUE(editor->isModified());

    // Reset announces each part once and forgets everything.
    QSignalSpy source(editor.get(), &InteractionBindingEditor::sourceChanged);
    QSignalSpy sink(editor.get(), &InteractionBindingEditor::sinkChanged);
    // This spy still holds the signal of the commit, so it is emptied before the reset; the other
    // two were attached just now.
    transform.clear();
    editor->reset();
    EXPECT_EQ(source.count(), 1);
    EXPECT_EQ(transform.count(), 1);
    EXPECT_EQ(sink.count(), 1);
    EXPECT_FALSE(editor->isModified());
    EXPECT_TRUE(editor->binding().getSource().isNull());
    // -1 means that the editor is not tied to a stored binding, the same state in which a new
    // binding is made.
    EXPECT_EQ(editor->objectId(), -1);
}

TEST_F(InteractionEditor, CommitsCreateAndReplaceAndRefusesBindingsToDeletedObjects)
{
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    // Commands are counted from here, so the test does not depend on how many the setup of the
    // project has left on the stack.
    const int steps = project.count();
    editor->setSource(pushButton());
    editor->setSink(activeScene(0));
    editor->setTransform(std::make_unique<SceneAdvanceTransformDefinition>());
    ASSERT_TRUE(editor->isValid());
    QSignalSpy refused(editor.get(), &InteractionBindingEditor::error);
    // On failure the message shows the editor's own reason, the first argument of the first error
    // signal. The test for an empty spy is needed because a refusal without a signal would leave
    // nothing to read.
    ASSERT_TRUE(editor->commit()) << (refused.isEmpty() ? std::string() : refused.at(0).at(0).toString().toStdString());
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.text(steps), "Create Interaction");
    // A successful commit leaves the editor tied to no object, so it cannot tell the new binding's
    // id. The search below has to find it.
    EXPECT_EQ(editor->objectId(), -1);
    std::int32_t id = -1;
    // Takes the lowest occupied slot among 1000, the capacity of the binding array. That is the
    // new binding as long as the project held none before this test.
    for (std::int32_t candidate = 0; candidate < 1000 && id < 0; ++candidate)
        if (Archive::findCommittedObject<InteractionBinding>(Archive::ObjectId(candidate)))
            id = candidate;
    ASSERT_GE(id, 0);

    QSignalSpy started(editor.get(), &InteractionBindingEditor::editStarted);
    // Loads the stored binding into the editor, so that the next commit replaces it under the same
    // id instead of creating another.
    editor->startEdit(id);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(editor->binding().getSink(), activeScene(0));
    editor->setSink(activeScene(1));
    EXPECT_FALSE(editor->isValid()) << "the new end dropped the transform";
    editor->setTransform(std::make_unique<ScenePairTransformDefinition>());
    ASSERT_TRUE(editor->commit());
    // The stack's index counts from zero: the creation lies at `steps` and the replacement at
    // `steps + 1`.
    EXPECT_EQ(project.text(steps + 1), "Edit Interaction");
    // Read back under the same id, which shows that the edit replaced the object and did not add
    // one beside it.
    EXPECT_EQ(Archive::findCommittedObject<InteractionBinding>(Archive::ObjectId(id))->getSink(), activeScene(1));

    // A space that is gone: the key still names it, but it cannot be committed.
    const InteractionPropertyKey gone{InteractionProperties::ActiveScene, InteractionProperties::SpaceArray, 900, 0};
    editor->setSource(pushButton());
    editor->setSink(gone);
    // The binding judges only its own content. With both ends set it lacks the transform for
    // On/Off to Scene; once that is there it reports 0. That space 900 does not exist is noticed
    // by the editor's isValid(), which still says no.
    EXPECT_EQ(editor->binding().validate(), InteractionBinding::MissingProperties);
    editor->setTransform(std::make_unique<SceneAdvanceTransformDefinition>());
    EXPECT_EQ(editor->binding().validate(), 0u);
    EXPECT_FALSE(editor->isValid());
    QSignalSpy error(editor.get(), &InteractionBindingEditor::error);
    // The refusal comes out twice, as the return value and as one error signal with a text that
    // can be shown.
    EXPECT_FALSE(editor->commit());
    ASSERT_EQ(error.count(), 1);
    EXPECT_FALSE(error.at(0).at(0).toString().isEmpty());
    // Still the two commands of the successful commits, so the refused one left nothing on the
    // stack.
    EXPECT_EQ(project.count(), steps + 2);
    EXPECT_EQ(editor->binding().getSink(), gone) << "a refused commit keeps the content";
    EXPECT_TRUE(editor->isModified());
}

TEST_F(InteractionEditor, AFullBindingArrayRefusesANewBindingWithTheReason)
{
    QSignalSpy started(editor.get(), &InteractionBindingEditor::editStarted);
    QSignalSpy error(editor.get(), &InteractionBindingEditor::error);
    // With room in the array the start is announced. This gives the count of one that the refused
    // start further down must leave as it is.
    editor->startCreate();
    EXPECT_EQ(started.count(), 1);
    const std::uint32_t capacity = Archive::getArrayCapacity(InteractionBinding::_getArrayId(), 0);
    ASSERT_EQ(capacity, 1000u);
    // Fills the array with empty bindings inside a single edit. No slot is chosen by the test:
    // each round passes INVALID_OBJECT. Since the project has no bindings of its own yet, all 1000
    // fit.
    edit([&] {
        for (std::uint32_t i = 0; i < capacity; ++i) {
            Archive::ObjectId made = Archive::INVALID_OBJECT;
            Archive::addObject(InteractionBinding::_getArrayId(), made,
                               Archive::PointerBase(std::make_shared<InteractionBinding>()));
        }
    });
    editor->startCreate();
    // The refusal comes at the start, before anything is entered, so the count stays at one and no
    // editing begins that could not be committed.
    EXPECT_EQ(started.count(), 1);
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(error.at(0).at(0).toString(), "The maximum number of interactions have already been created.");
    EXPECT_EQ(editor->objectId(), -1);
    EXPECT_FALSE(editor->isModified());
}

// ---- property models and pages ----

TEST(InteractionPropertyModels, WithoutALibraryAllThreeListsAreEmpty)
{
    // No project database is current here.
    AppTest::EngineFixture fixture;
    // The engine is made but no project is activated. The models must still accept an accessor, a
    // property and a provider, and answer with empty lists.
    VeskoAppEngine& engine = fixture.make();
    InteractionBindingEditorModels models(*engine.services().flavour().gpio);
    for (auto accessor : {InteractionPropertyAccessor::Input, InteractionPropertyAccessor::Output}) {
        models.setAccessor(accessor);
        models.setPropertyId(InteractionProperties::ActiveScene);
        models.setProvider({InteractionProperties::SpaceArray, 0});
        EXPECT_EQ(models.propertyModel()->rowCount(), 0);
        EXPECT_EQ(models.providerModel()->rowCount(), 0);
        EXPECT_EQ(models.instanceModel()->rowCount(), 0);
        // The two hold a value just when there is one sole choice. No rows count as none, as here,
        // and two rows do too, as with the two spaces in the next test. The navigation can then
        // take a sole choice without showing a page for it.
        EXPECT_FALSE(models.singleProvider());
        EXPECT_FALSE(models.singleInstance());
    }
}

class InteractionPropertyPages : public Project
{
};

TEST_F(InteractionPropertyPages, ProvidersThenInstancesFollowTheChoicesAndSignalOnlyChanges)
{
    InteractionBindingEditorModels models(*engine->services().flavour().gpio);
    QSignalSpy property(&models, &InteractionBindingEditorModels::propertyIdChanged);
    QSignalSpy accessor(&models, &InteractionBindingEditorModels::accessorChanged);
    EXPECT_GT(models.propertyModel()->rowCount(), 3);
    models.setAccessor(InteractionPropertyAccessor::Input);
    // Input is what the models start with, so setting it again is no change and sends nothing.
    EXPECT_EQ(accessor.count(), 0);
    models.setAccessor(InteractionPropertyAccessor::Output);
    EXPECT_EQ(accessor.count(), 1);

    // The active scene of two spaces: no provider (0, 0), no instances yet.
    models.setPropertyId(InteractionProperties::ActiveScene);
    // The pair (0, 0) stands for no provider. The providers are already listed, one for each of
    // the two spaces, while the instances wait for one of them to be chosen.
    models.setProvider({0, 0});
    EXPECT_EQ(models.providerModel()->rowCount(), 2);
    EXPECT_EQ(models.instanceModel()->rowCount(), 0);
    EXPECT_FALSE(models.singleProvider());
    const InteractionPropertyProvider space{InteractionProperties::SpaceArray, spaces[1]};
    models.setProvider(space);
    ASSERT_EQ(models.instanceModel()->rowCount(), 1);
    ASSERT_TRUE(models.singleInstance());
    EXPECT_EQ(*models.singleInstance(), activeScene(1));
    // The total of all the calls so far. It matters as the mark for the next step, where repeating
    // the same values must leave it at 2.
    EXPECT_EQ(property.count(), 2);

    // The same provider again: nothing is announced, nothing refilled.
    QSignalSpy reset(models.instanceModel(), &QAbstractItemModel::modelReset);
    models.setProvider(space);
    models.setPropertyId(InteractionProperties::ActiveScene);
    EXPECT_EQ(property.count(), 2);
    // Views drop their selection when a model resets, so a reset without a change would disturb
    // the page that shows the list.
    EXPECT_EQ(reset.count(), 0);
    // Values that are not of the row's type give nothing.
    EXPECT_FALSE(models.providerModel()->index(0, 0).data(Qt::UserRole + 5).isValid());
    // Row 5 lies beyond the single row, so the index is invalid and the value empty. A caller gets
    // no key rather than that of some other row.
    EXPECT_FALSE(models.instanceModel()->index(5, 0).data(InteractionPropertyInstanceModel::KeyRole).isValid());

    // The controller's inputs (analog until set up otherwise): one provider
    // with two instances.
    models.setAccessor(InteractionPropertyAccessor::Input);
    // The accessor is set first, then the property and the provider, from the general to the
    // particular, as the pages lead through them.
    models.setPropertyId(InteractionProperties::AnalogInput);
    models.setProvider({0, 0});
    ASSERT_TRUE(models.singleProvider());
    // The sole provider is fed back as the chosen one. Its two instances then still call for a
    // choice, so a single provider does not by itself settle the key.
    models.setProvider(*models.singleProvider());
    EXPECT_EQ(models.instanceModel()->rowCount(), 2);
}

TEST_F(InteractionPropertyPages, TitlesFollowThePropertyAndTheEndAndRowsSortNaturally)
{
    // Locals are destroyed in reverse order, so the helper goes before the models and the editor
    // that the pages were given.
    InteractionBindingEditor editor(services());
    InteractionBindingEditorModels models(*engine->services().flavour().gpio);
    HelperWidget helper;
    auto* properties = new InteractionPropertyPage(helper, editor, models);
    auto* providers = new InteractionPropertyProviderPage(helper, editor, models);
    auto* instances = new InteractionPropertyInstancePage(helper, editor, models);
    // Brings the texts and the strip up to date before anything has changed. The models start at
    // Input, so the first label is the current one; from here on the page follows the models'
    // signals.
    properties->retranslate();
    EXPECT_EQ(properties->waypoints()->label(0)->isCurrent(), true);
    models.setAccessor(InteractionPropertyAccessor::Output);
    EXPECT_TRUE(properties->waypoints()->label(2)->isCurrent());
    EXPECT_FALSE(properties->waypoints()->label(0)->isCurrent());

    // The first title depends on the accessor alone, the second on the property. The active tag
    // appears with both accessors to show this: its first title changes, while "Select a tag set"
    // stays. The last two rows, a property without wording of its own at either end, get the plain
    // "Select an output" and "Select an input".
    struct Case
    {
        InteractionPropertyAccessor accessor;
        QUuid property;
        const char* propertyTitle;
        const char* providerTitle;
    };
    const std::vector<Case> cases{
        {InteractionPropertyAccessor::Output, InteractionProperties::ActiveTag, "Select an output type",
         "Select a tag set"},
        {InteractionPropertyAccessor::Input, InteractionProperties::ActiveTag, "Select an input type",
         "Select a tag set"},
        {InteractionPropertyAccessor::Input, InteractionProperties::ActiveScene, "Select an input type",
         "Select a space"},
        {InteractionPropertyAccessor::Input, InteractionProperties::DigitalInput, "Select an input type",
         "Select an input port"},
        {InteractionPropertyAccessor::Output, InteractionProperties::DigitalOutput, "Select an output type",
         "Select an output port"},
        {InteractionPropertyAccessor::Output, InteractionProperties::SuppressSchedule, "Select an output type",
         "Select an output"},
        {InteractionPropertyAccessor::Input, InteractionProperties::PushButton, "Select an input type",
         "Select an input"},
    };
    for (const Case& c : cases) {
        // Nothing is retranslated by hand in this loop, so the titles have to follow the changes
        // in the models.
        models.setAccessor(c.accessor);
        models.setPropertyId(c.property);
        EXPECT_EQ(properties->header()->titleLabel()->text(), c.propertyTitle);
        EXPECT_EQ(providers->header()->titleLabel()->text(), c.providerTitle);
        // The instance page has no wording of its own; it goes on with the question the provider
        // page asked.
        EXPECT_EQ(instances->header()->titleLabel()->text(), c.providerTitle);
    }

    // The controller's digital outputs, numbered: 1, 2, ... 10 in natural order.
    models.setAccessor(InteractionPropertyAccessor::Output);
    models.setPropertyId(InteractionProperties::DigitalOutput);
    models.setProvider({InteractionProperties::ControllerArray, 0});
    // The model behind the view, in the order the user sees. The check and the click below both
    // use it, so they speak of the same rows.
    QAbstractItemModel* shown = instances->view()->model();
    // With fewer than two rows the loop would compare nothing and pass without testing the order.
    ASSERT_GT(shown->rowCount(), 1);
    for (int row = 1; row < shown->rowCount(); ++row)
        EXPECT_LE(
            Pellin::naturalOrdering(shown->index(row - 1, 0).data().toString(), shown->index(row, 0).data().toString()),
            0);

    // A click carries the row's value.
    QSignalSpy chosen(instances, &InteractionPropertyInstancePage::propertyProviderActivated);
    // The list gives usable rectangles only once it has a size and its layout has run, so the page
    // is sized, shown and given its events before the click is aimed.
    instances->resize(600, 500);
    instances->show();
    QCoreApplication::processEvents();
    const QModelIndex first = shown->index(0, 0);
    QTest::mouseClick(instances->view()->viewport(), Qt::LeftButton, {}, instances->view()->visualRect(first).center());
    ASSERT_EQ(chosen.count(), 1);
    // The signal must carry the key of the row as shown. Taking the same row number in an unsorted
    // source could give another port.
    EXPECT_EQ(chosen.at(0).at(0).value<InteractionPropertyKey>(),
              first.data(InteractionPropertyInstanceModel::KeyRole).value<InteractionPropertyKey>());
}

TEST(NaturalOrderSortModelRows, NumbersInsideTextsSortByValue)
{
    // The rows go in as 10, 2, 1, an order that neither sort produces, so a sort that did nothing
    // would fail both checks.
    QStandardItemModel source;
    for (const char* text : {"Input 10", "Input 2", "Input 1"})
        source.appendRow(new QStandardItem(QString::fromLatin1(text)));
    NaturalOrderSortModel natural;
    natural.setSourceModel(&source);
    // A sort proxy keeps the order of its source until sort() is called; setting the source alone
    // would leave 10, 2, 1.
    natural.sort(0);
    // A plain proxy on the same source, for contrast. It compares character by character, and
    // since '1' comes before '2', "Input 10" lands before "Input 2". The natural one compares 10
    // with 2 as numbers.
    QSortFilterProxyModel plain;
    plain.setSourceModel(&source);
    plain.sort(0);
    QStringList naturalRows;
    QStringList plainRows;
    for (int row = 0; row < 3; ++row) {
        naturalRows << natural.index(row, 0).data().toString();
        plainRows << plain.index(row, 0).data().toString();
    }
    EXPECT_EQ(naturalRows, QStringList({"Input 1", "Input 2", "Input 10"}));
    EXPECT_EQ(plainRows, QStringList({"Input 1", "Input 10", "Input 2"}));
}

// ---- cards ----

TEST(InteractionCards, APlainDelegateWithoutFlagsPaintsTheTitleOnly)
{
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("Space 1"));
    item->setData(QStringLiteral("a second line"), Qt::UserRole);
    model.appendRow(item);
    VeskoItemDelegate delegate;
    // The role is named and the item has a text for it, yet without the subtitle flag the card
    // must not show it. A role alone turns nothing on.
    delegate.subtitleRole = Qt::UserRole;
    // There is no view here, so the test fills in the option itself: a rectangle to paint in and
    // the enabled state.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 70);
    option.state = QStyle::State_Enabled;
    const CardStyle card = delegate.cardForIndex(option, model.index(0, 0));
    EXPECT_EQ(card.flags, 0);
    EXPECT_EQ(card.title, "Space 1");
    EXPECT_FALSE(card.actions.size());
    // The title is drawn: the card is not one colour.
    QImage image(300, 70, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Without this fill the count of colours could pass on
    // leftovers.
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    // The painter is ended before the pixels are read, so that the drawing is finished and the
    // image is no longer in use.
    painter.end();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    // A flat card with a frame would give a few colours only. The smoothed edges of the letters
    // add many shades, so their number shows that text was drawn without comparing pixels.
    EXPECT_GT(colours.size(), 3u);
}

TEST_F(InteractionPropertyPages, TheTransformCardActsOnItsButtonsAndHighlightsThemOnlyUnderThePointer)
{
    InteractionTransformCardButton button;
    button.setText(QStringLiteral("Flip"));
    button.resize(400, 70);
    button.show();
    QCoreApplication::processEvents();
    // Without a transform the card is a single button: it has the arrow that leads on, no actions,
    // and a click on its surface counts as a click.
    EXPECT_TRUE(button.paintedCard().flags & CardStyle::HasDisclosureArrow);
    EXPECT_TRUE(button.paintedCard().actions.empty());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 35));
    EXPECT_EQ(clicked.count(), 1);

    button.setTransform(std::make_shared<FlipBoolTransformDefinition>());
    CardStyle card = button.paintedCard();
    EXPECT_FALSE(card.flags & CardStyle::HasDisclosureArrow);
    // With a transform the arrow gives way to two actions. Id 0 is edit and id 1 is delete; the
    // rest of the test tells them apart by these ids.
    ASSERT_EQ(card.actions.size(), 2u);
    EXPECT_EQ(card.actions[0].id, 0);
    EXPECT_EQ(card.actions[1].id, 1);
    for (const CardAction& action : card.actions)
        EXPECT_FALSE(action.state & QStyle::State_MouseOver);
    // Find the buttons' places by walking the card's width.
    QPoint editAt;
    QPoint deleteAt;
    // The layout is the style's business, so the test asks cardActionAt() for each x at half the
    // height, 35 of 70. The first hit for an id gives the button's rectangle, and its centre is
    // kept. A null point means not found yet, so later hits on the same button change nothing.
    for (int x = 0; x < button.width(); ++x) {
        const CardActionHit hit = cardActionAt(card, QPointF(x, 35));
        if (hit.id == 0 && editAt.isNull())
            editAt = hit.rect.center().toPoint();
        if (hit.id == 1 && deleteAt.isNull())
            deleteAt = hit.rect.center().toPoint();
    }
    ASSERT_FALSE(editAt.isNull());
    ASSERT_FALSE(deleteAt.isNull());
    EXPECT_GT(deleteAt.x(), editAt.x()) << "delete is the rightmost";

    QTest::mouseMove(&button, editAt);
    QCoreApplication::processEvents();
    // The card has to be fetched again: the one from before is a copy that still shows the state
    // without the pointer.
    card = button.paintedCard();
    EXPECT_TRUE(card.actions[0].state & QStyle::State_MouseOver);
    EXPECT_FALSE(card.actions[1].state & QStyle::State_MouseOver);
    // A point over the title, away from both buttons, so the highlight must go out again.
    QTest::mouseMove(&button, QPoint(20, 35));
    QCoreApplication::processEvents();
    for (const CardAction& action : button.paintedCard().actions)
        EXPECT_FALSE(action.state & QStyle::State_MouseOver);

    // The delete button acts on the press, without a click.
    QSignalSpy edited(&button, &InteractionTransformCardButton::editClicked);
    QSignalSpy deleted(&button, &InteractionTransformCardButton::deleteClicked);
    // This spy already holds the click made before a transform was set.
    clicked.clear();
    QTest::mousePress(&button, Qt::LeftButton, {}, deleteAt);
    EXPECT_EQ(deleted.count(), 1);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, deleteAt);
    // The release that follows the press must not add a click. The card would otherwise act a
    // second time on one use of the delete button.
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, editAt);
    EXPECT_EQ(edited.count(), 1);
    // A right press on an action is not the action's.
    QTest::mousePress(&button, Qt::RightButton, {}, deleteAt);
    EXPECT_EQ(deleted.count(), 1);
    QTest::mouseRelease(&button, Qt::RightButton, {}, deleteAt);

    // The edit button's tool tip.
    QHelpEvent tip(QEvent::ToolTip, editAt, button.mapToGlobal(editAt));
    // True over the edit button and false over the title: the return value tells whether the card
    // took the request for a tool tip.
    EXPECT_TRUE(button.handleHelpEvent(&tip, button.paintedCard()));
    QHelpEvent away(QEvent::ToolTip, QPoint(20, 35), button.mapToGlobal(QPoint(20, 35)));
    EXPECT_FALSE(button.handleHelpEvent(&away, button.paintedCard()));

    // Taking the transform away brings back the first state, arrow and all, so one card serves
    // both for choosing and for editing.
    button.setTransform(nullptr);
    EXPECT_TRUE(button.paintedCard().actions.empty());
    EXPECT_TRUE(button.paintedCard().flags & CardStyle::HasDisclosureArrow);
}

TEST_F(InteractionPropertyPages, TheWaypointStripShowsTheChoicesAndOutlinesOneStep)
{
    InteractionBindingEditor editor(services());
    InteractionBindingWaypointWidget strip(editor);
    strip.resize(700, 80);
    strip.show();
    QCoreApplication::processEvents();
    // The strip's order is fixed: 0 is the input, 1 the properties, 2 the output. The pages mark
    // their step by these numbers.
    WaypointLabel* input = strip.label(0);
    WaypointLabel* properties = strip.label(1);
    WaypointLabel* output = strip.label(2);
    EXPECT_EQ(input->text(), "Input");
    EXPECT_EQ(properties->text(), "Properties");
    EXPECT_EQ(output->text(), "Output");
    // While there is nothing to set between the ends, the middle label and its arrow are both
    // hidden. The first arrow stays and points from the input to the output.
    EXPECT_TRUE(properties->isHidden());
    EXPECT_TRUE(strip.arrow(1)->isHidden());
    EXPECT_FALSE(strip.arrow(0)->isHidden());
    EXPECT_FALSE(input->paintedCard().flags & CardStyle::HasSubtitle);

    editor.setSource(pushButton());
    // The subtitle comes from the editor's name for the source. The strip was told nothing
    // directly, so it must follow the editor's signals.
    EXPECT_EQ(input->paintedCard().subtitle, editor.sourceName());
    EXPECT_TRUE(input->paintedCard().flags & CardStyle::HasSubtitle);
    EXPECT_TRUE(properties->isHidden());
    editor.setSink({InteractionProperties::DigitalOutput, InteractionProperties::ControllerArray, 0, 0});
    // The middle step appears once both ends are known, even before a transform is chosen; its
    // name comes as the subtitle only afterwards.
    EXPECT_FALSE(properties->isHidden());
    editor.setTransform(std::make_unique<FlipBoolTransformDefinition>());
    EXPECT_EQ(properties->paintedCard().subtitle, "Flip");

    strip.setCurrentWaypoint(1);
    EXPECT_TRUE(properties->isCurrent());
    // The current step is marked by the frame's colour, taken from the palette rather than written
    // out, so the check holds whatever the theme.
    EXPECT_EQ(properties->paintedCard().frameColour, properties->palette().color(QPalette::Button));
    EXPECT_NE(input->paintedCard().frameColour, properties->palette().color(QPalette::Button));
    strip.setCurrentWaypoint(2);
    EXPECT_FALSE(properties->isCurrent());
    EXPECT_TRUE(output->isCurrent());
}

// ---- list and summary pages ----

class InteractionPages : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        if (HasFatalFailure())
            return;
        // The helper opens over the main window, so that one is sized and shown first; the clicks
        // in these tests need real positions.
        engine->gui().resize(1200, 800);
        engine->gui().show();
        QCoreApplication::processEvents();
    }
    // Runs `work` inside the shown helper and closes it afterwards.
    void runHelper(const std::function<void(ConfigureInteractionBindingsHelper&)>& work)
    {
        // exec() below blocks until the helper closes, so the work has to be scheduled beforehand
        // and runs inside the helper's own event loop.
        ConfigureInteractionBindingsHelper helper(services(), &engine->gui());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            work(helper);
            // Cancel may just go back a page or may ask first, so closing can take several rounds.
            // The limit of six keeps a helper that refuses to close from looping here. An ASSERT
            // that fails in `work` returns only from `work`, so the closing still happens; if
            // `work` has closed the helper itself, the loop does nothing.
            for (int i = 0; i < 6 && helper.isVisible(); ++i) {
                // Armed before the click, because a question would block inside it. If none comes
                // up, the timer finds nothing and stays silent.
                answerWith(QStringLiteral("Discard"), nullptr, false);
                helper.cancelButton()->click();
                QCoreApplication::processEvents();
            }
        });
        helper.exec();
        // Without this a helper that closed before the work began would let the test pass with
        // nothing checked.
        EXPECT_TRUE(ran);
    }
    static void clickRow(QListView& list, int row)
    {
        // rowOf() gives -1 when it finds nothing. That makes an invalid index here, which is
        // reported instead of being clicked. The ASSERT leaves only this function, so callers
        // check the page they expect next.
        const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
        ASSERT_TRUE(index.isValid()) << row;
        // A row scrolled out of sight has its rectangle outside the viewport, and the click would
        // miss it.
        list.scrollTo(index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        QCoreApplication::processEvents();
    }
    static int rowOf(QListView& list, const std::function<bool(const QModelIndex&)>& wanted)
    {
        for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row)
            if (wanted(list.model()->index(row, 0, list.rootIndex())))
                return row;
        return -1;
    }
    static int rowOfText(QListView& list, const QString& text)
    {
        return rowOf(list, [&](const QModelIndex& i) { return i.data().toString() == text; });
    }
};

TEST_F(InteractionPages, TheListFlagsBrokenBindingsAndDeletesTheSelectedInOneCommand)
{
    const std::uint32_t good =
        addBinding(pushButton(), {InteractionProperties::DigitalOutput, InteractionProperties::ControllerArray, 0, 0});
    // A binding whose sink is unset can be stored but is incomplete. It gives the list a row to
    // flag beside a good one.
    const std::uint32_t broken = addBinding(digitalInput(0), InteractionPropertyKey());
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        InteractionBindingsListPage& list = *helper.listPage();
        ASSERT_EQ(helper.getCurrentPage(), &list);
        EXPECT_EQ(list.heading()->text(), "Interactions");
        auto* view = qobject_cast<QListView*>(list.objectView()->view());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->model()->rowCount(), 2);
        // The two actions follow the selection differently: edit needs exactly one row, delete at
        // least one. The steps below go through none, one and two selected rows.
        QAction* edit = list.objectView()->action(ObjectViewWidget::EditAction);
        QAction* remove = list.objectView()->action(ObjectViewWidget::DeleteAction);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_FALSE(edit->isEnabled());

        // The broken binding's card: the error frame and the reason under it.
        auto* delegate = qobject_cast<InteractionBindingItemDelegate*>(view->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        // Role 257 is Qt::UserRole + 1, that is 256 + 1, and holds the binding's id. Searching by
        // id keeps the test free of the list's order.
        const int brokenRow = rowOf(*view, [&](const QModelIndex& i) { return i.data(257).toUInt() == broken; });
        ASSERT_GE(brokenRow, 0);
        QStyleOptionViewItem option;
        // Takes palette, font and state from the view. The rectangle is set afterwards, since
        // initFrom() fills in that of the whole widget.
        option.initFrom(view);
        option.rect = view->visualRect(view->model()->index(brokenRow, 0));
        const CardStyle card = delegate->cardForIndex(option, view->model()->index(brokenRow, 0));
        const auto* style = qobject_cast<const VeskoStyle*>(view->style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(card.frameColour, style->colour(VeskoStyle::Negative));
        EXPECT_EQ(card.subtitle, "No output.");
        EXPECT_TRUE(card.flags & CardStyle::HasSubtitle);
        // There are just two rows, so 1 - brokenRow is the other one: 0 gives 1 and 1 gives 0.
        const CardStyle fine = delegate->cardForIndex(option, view->model()->index(1 - brokenRow, 0));
        EXPECT_FALSE(fine.flags & CardStyle::HasSubtitle);
        EXPECT_NE(fine.frameColour, style->colour(VeskoStyle::Negative));

        clickRow(*view, 0);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_TRUE(remove->isEnabled());
        const QModelIndex second = view->model()->index(1, 0);
        // Control adds the second row to the selection. clickRow() sends no modifier and would
        // replace the first row instead.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualRect(second).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(list.selection().count(), 2u);
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_TRUE(remove->isEnabled());

        // Cancel keeps them; Delete takes both in one command.
        QString asked;
        // Both timers are armed before trigger(), which blocks while the question is up. The title
        // is read by the first, before the second closes the overlay.
        QTimer::singleShot(0, [&] { asked = questionShown(); });
        answerWith(QStringLiteral("Cancel"));
        remove->trigger();
        EXPECT_EQ(asked, "Delete interactions");
        EXPECT_TRUE(Archive::findCommittedObject<InteractionBinding>(good));
        answerWith(QStringLiteral("Delete"));
        remove->trigger();
        EXPECT_FALSE(Archive::findCommittedObject<InteractionBinding>(good));
        EXPECT_FALSE(Archive::findCommittedObject<InteractionBinding>(broken));
        // The helper keeps its own undo stack. Two bindings deleted together make one step on it,
        // so one undo brings back both.
        ASSERT_EQ(helper.undoManager()->stack().count(), 1);
        EXPECT_EQ(helper.undoManager()->stack().text(0), "Delete Interactions");
        // An empty list changes the heading and hides the edit action; adding stays possible, as
        // it is the way out of this state.
        EXPECT_EQ(list.heading()->text(), "There are no interactions.");
        EXPECT_FALSE(edit->isVisible());
        EXPECT_TRUE(list.objectView()->action(ObjectViewWidget::AddAction)->isVisible());
        helper.finishButton()->click();
    });
    // Finishing carries the helper's steps into the project as a single command, whatever was done
    // inside. Undoing it restores both bindings.
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.text(steps), "Configure Interactions");
    project.undo();
    EXPECT_TRUE(Archive::findCommittedObject<InteractionBinding>(good));
    EXPECT_TRUE(Archive::findCommittedObject<InteractionBinding>(broken));
}

TEST_F(InteractionPages, TheSummaryOffersRefusesAndLetsOnlyTheCardButtonsActOnASetTransform)
{
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        InteractionBindingSummaryPage& summary = *helper.summaryPage();
        InteractionBindingEditor& editor = helper.editor();
        helper.listPage()->addBinding();
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        EXPECT_EQ(summary.heading()->text(), "Create an interaction");
        EXPECT_EQ(summary.sourceCard()->text(), "Select an input...");
        EXPECT_EQ(summary.sinkCard()->text(), "Select an output...");
        // With no ends chosen there are no types to connect, so a transform is neither offered nor
        // refused.
        EXPECT_TRUE(summary.transformCard()->isHidden());
        EXPECT_EQ(helper.finishButton()->text(), "Create interaction");
        EXPECT_FALSE(helper.finishButton()->isEnabled());

        // On/Off to On/Off: offered, and valid without a transform.
        editor.setSource(pushButton());
        editor.setSink({InteractionProperties::DigitalOutput, InteractionProperties::ControllerArray, 0, 0});
        EXPECT_FALSE(summary.transformCard()->isHidden());
        EXPECT_EQ(summary.transformCard()->text(), "Edit the properties for On/Off to On/Off...");
        EXPECT_TRUE(summary.messageLabel()->isHidden());
        EXPECT_TRUE(summary.isComplete());
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_EQ(summary.sourceCard()->card.subtitle, "On/Off");

        // Level to Scene: nothing connects them.
        editor.setSource(intensityMaster(0));
        editor.setSink(activeScene(0));
        // For a pair that no kind connects, the message replaces the card, and the summary cannot
        // be finished since no transform could make it valid.
        EXPECT_TRUE(summary.transformCard()->isHidden());
        EXPECT_FALSE(summary.messageLabel()->isHidden());
        EXPECT_EQ(summary.messageLabel()->text(), "It is not possible to connect Level to Scene");
        // The colour is asked from the style in use, so the check follows the theme instead of
        // fixing a value.
        const auto* style = qobject_cast<const VeskoStyle*>(summary.style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(summary.messageLabel()->palette().color(QPalette::Text), style->colour(VeskoStyle::ErrorText));
        EXPECT_FALSE(helper.finishButton()->isEnabled());

        // With a transform set, a click on the card itself does nothing.
        editor.setSource(pushButton());
        editor.setTransform(std::make_unique<SceneAdvanceTransformDefinition>());
        EXPECT_EQ(summary.transformCard()->text(), "Advance");
        // Watches the page's signal, which leads to the choice of a transform, not the card's own
        // click.
        QSignalSpy transform(&summary, &InteractionBindingSummaryPage::transformClicked);
        InteractionTransformCardButton& card = *summary.transformCard();
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, card.height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(transform.count(), 0);
        EXPECT_EQ(helper.getCurrentPage(), &summary);
        // Its delete button removes the transform.
        const CardStyle painted = card.paintedCard();
        QPoint deleteAt;
        // Delete is the rightmost action, so the walk starts at the right edge and ends at the
        // first hit with id 1.
        for (int x = card.width() - 1; x >= 0 && deleteAt.isNull(); --x)
            if (const CardActionHit hit = cardActionAt(painted, QPointF(x, card.height() / 2.0)); hit.id == 1)
                deleteAt = hit.rect.center().toPoint();
        ASSERT_FALSE(deleteAt.isNull());
        QTest::mouseClick(&card, Qt::LeftButton, {}, deleteAt);
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor.binding().getTransform());
        EXPECT_EQ(helper.getCurrentPage(), &summary);
        // Without a transform the card leads to the choice of one.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, card.height() / 2));
        QCoreApplication::processEvents();
        // One in total: neither the click on the card with its transform set nor the press on
        // delete sent it, only this last click did.
        EXPECT_EQ(transform.count(), 1);
        EXPECT_EQ(helper.getCurrentPage(), helper.transformPage());
    });
}

TEST_F(InteractionPages, NavigationSkipsSingleChoicesAndReturnsToTheSummary)
{
    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        InteractionBindingSummaryPage& summary = *helper.summaryPage();
        InteractionBindingEditor& editor = helper.editor();
        // Cancel with nothing changed closes nothing here but is refused
        // with no question: checked at the end.
        QTest::mouseClick(helper.listPage()->objectView()->toolBar()->widgetForAction(
                              helper.listPage()->objectView()->action(ObjectViewWidget::AddAction)),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), &summary);

        // The push button: one provider, one instance, chosen at once.
        QTest::mouseClick(summary.sourceCard(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.propertyPage());
        // One page and one list serve both ends. The pointer is used again for the sink, after the
        // list has been filled with output types.
        auto* properties = helper.propertyPage()->view();
        clickRow(*properties, rowOfText(*properties, QStringLiteral("Push Button")));
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        EXPECT_EQ(editor.binding().getSource(), pushButton());

        // The active scene of two spaces, one instance each: page 3, then back.
        QTest::mouseClick(summary.sinkCard(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.propertyPage()->header()->titleLabel()->text(), "Select an output type");
        clickRow(*properties, rowOfText(*properties, QStringLiteral("Active Scene")));
        ASSERT_EQ(helper.getCurrentPage(), helper.providerPage());
        EXPECT_EQ(helper.providerPage()->header()->titleLabel()->text(), "Select a space");
        auto* providers = helper.providerPage()->view();
        EXPECT_EQ(providers->model()->rowCount(), 2);
        clickRow(*providers, rowOf(*providers, [&](const QModelIndex& i) {
            // A provider is a pair of array and object id, so `second` is the id of the space. The
            // row is picked by it and not by its text or position.
            return i.data(Qt::UserRole).value<InteractionPropertyProvider>().second == spaces[1];
        }));
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        EXPECT_EQ(editor.binding().getSink(), activeScene(1));
        // The history holds the list (0) and the summary (1). The property and provider pages just
        // passed through left no entry, so going back from the summary leads to the list and not
        // through the choices again.
        QList<HelperPageId> history;
        for (const auto& entry : helper.pageHistory())
            history << entry.id;
        EXPECT_EQ(history, QList<HelperPageId>({0, 1}));

        // No transform: the card leads to page 5; choosing one opens page 6.
        QTest::mouseClick(summary.transformCard(), Qt::LeftButton, {}, QPoint(30, 30));
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.transformPage());
        auto* kinds = helper.transformPage()->view();
        // Push button to scene fits two kinds, Advance and the Toggle between two scenes, as the
        // filter test finds too.
        EXPECT_EQ(kinds->model()->rowCount(), 2);
        clickRow(*kinds, rowOfText(*kinds, QStringLiteral("Advance")));
        ASSERT_EQ(helper.getCurrentPage(), helper.editTransformPage());
        EXPECT_EQ(helper.editTransformPage()->prompt()->text(), "Edit the Advance properties");
        EXPECT_TRUE(editor.editCopy());
        // The chosen kind is in the binding as soon as its page opens; what is open there is an
        // edit of its properties. Cancel therefore discards the copy but keeps the choice, which
        // the next checks confirm by comparing addresses.
        const auto chosen = editor.binding().getTransform();
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        EXPECT_EQ(editor.binding().getTransform(), chosen);
        EXPECT_FALSE(editor.editCopy());

        // With a transform the card's edit button opens page 6; Finish returns too.
        emit summary.transformCard()->editClicked();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.editTransformPage());
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), &summary);
        // Finish puts the edited copy in the place of the original, so the object is a new one
        // even though nothing was changed on the page. The cast below checks that the kind is
        // still the same.
        EXPECT_NE(editor.binding().getTransform(), chosen) << "the committed copy";
        EXPECT_TRUE(std::dynamic_pointer_cast<const SceneAdvanceTransformDefinition>(editor.binding().getTransform()));

        // Finish on the summary saves and returns to the list.
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        helper.finishButton()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.listPage());
        // Saving the summary makes one step on the helper's own stack. The project's stack gets
        // its single command only when Finish on the list closes the helper.
        EXPECT_EQ(helper.undoManager()->stack().count(), 1);
        helper.finishButton()->click();
    });
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.text(steps), "Configure Interactions");
}

TEST_F(InteractionPages, CancelAsksOnlyWithSomethingToLoseAndARefusedSaveStaysOnTheSummary)
{
    // Nothing changed: Cancel on the list closes without a question.
    {
        // Made by hand instead of through runHelper(), whose clean-up would close the helper in
        // the end and hide whether the first Cancel had done so.
        ConfigureInteractionBindingsHelper helper(services(), &engine->gui());
        bool closed = false;
        QTimer::singleShot(0, [&] {
            helper.cancelButton()->click();
            QCoreApplication::processEvents();
            closed = !helper.isVisible();
            // If a question did come up, it is answered here so that exec() returns and the test
            // fails instead of hanging.
            if (!closed) {
                answerWith(QStringLiteral("Discard"));
                helper.cancelButton()->click();
            }
        });
        helper.exec();
        EXPECT_TRUE(closed) << "no question was asked";
    }
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        InteractionBindingEditor& editor = helper.editor();
        helper.listPage()->addBinding();
        editor.setSource(pushButton());
        // A space that is gone since: the save is refused with a notice.
        editor.setSink({InteractionProperties::DigitalOutput, InteractionProperties::ControllerArray, 0, 0});
        editor.setSink({InteractionProperties::ActiveScene, InteractionProperties::SpaceArray, 900, 0});
        // Set after the sink, because each change of the sink drops the transform. Without it the
        // binding would be refused for being incomplete and not for the space that is gone.
        editor.setTransform(std::make_unique<SceneAdvanceTransformDefinition>());
        EXPECT_FALSE(helper.summaryPage()->isComplete());
        bool noticed = false;
        answerWith(QStringLiteral("Ok"), &noticed);
        // The handler is called directly, so the refusal is reached whether or not the finish
        // button is enabled. It blocks in the notice, which the answer armed above closes.
        helper.summaryPage()->finishHandler()();
        EXPECT_TRUE(noticed);
        EXPECT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // A refused save leaves no step on the helper's stack, and the page stays so that the
        // entries can be corrected.
        EXPECT_EQ(helper.undoManager()->stack().count(), 0);

        // Cancel on the summary with changes asks; "Cancel" keeps the page.
        bool asked = false;
        answerWith(QStringLiteral("Cancel"), &asked);
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(asked);
        EXPECT_EQ(helper.getCurrentPage(), helper.summaryPage());
        answerWith(QStringLiteral("Discard"));
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(helper.getCurrentPage(), helper.listPage());
        // Discard empties the editor as well as leaving the page, so the next binding does not
        // begin with the old ends.
        EXPECT_TRUE(editor.binding().getSource().isNull());
    });
}

TEST_F(InteractionPages, TheTransformPageEmitsTheRowsPositionAndConvertsOddValues)
{
    // Numbers of either width and texts that hold a number give that number. A text such as "five"
    // and an empty value cannot be converted and give 0.
    EXPECT_EQ(InteractionTransformPage::transformIdOf(QVariant(qulonglong(7))), 7u);
    EXPECT_EQ(InteractionTransformPage::transformIdOf(QVariant(int(3))), 3u);
    EXPECT_EQ(InteractionTransformPage::transformIdOf(QVariant(QStringLiteral("5"))), 5u);
    EXPECT_EQ(InteractionTransformPage::transformIdOf(QVariant(QStringLiteral("five"))), 0u);
    EXPECT_EQ(InteractionTransformPage::transformIdOf(QVariant()), 0u);
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        InteractionBindingEditor& editor = helper.editor();
        helper.listPage()->addBinding();
        editor.setSource(pushButton());
        // On/Off to Level, which fits two kinds: the toggle between two values and Raise/Lower.
        editor.setSink(intensityMaster(0));
        emit helper.summaryPage()->transformClicked();
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.transformPage());
        EXPECT_EQ(helper.transformPage()->header()->titleLabel()->text(), "Select an option");
        auto* kinds = helper.transformPage()->view();
        ASSERT_EQ(kinds->model()->rowCount(), 2);
        const int row = rowOfText(*kinds, QStringLiteral("Raise/Lower"));
        // The id is read before the click, since the click leads on to another page. It is the
        // kind's position in the library, which can differ from its row in this filtered list.
        const auto expected = kinds->model()->index(row, 0).data(Qt::UserRole + 1).toULongLong();
        QSignalSpy activated(helper.transformPage(), &InteractionTransformPage::transformActivated);
        clickRow(*kinds, row);
        ASSERT_EQ(activated.count(), 1);
        EXPECT_EQ(activated.at(0).at(0).value<InteractionTransformId>(), expected);
    });
}

} // namespace InteractionBindingsHelperTestFile
