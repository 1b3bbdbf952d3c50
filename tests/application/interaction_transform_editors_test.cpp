// The editors of interaction transform settings on a real project activated
// by the real engine (controller 0, two spaces with a scene each, a tag set):
// the properties page inside the real helper (working copy, Finish, Cancel,
// the validity link), and the widgets of the flip and level transforms
// loading and storing their values through their real controls.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/interaction_bindings_project.h"
#include "application/object_id_card_clicks.h"
#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"
#include "helpers/configure_interaction_bindings/flip_bool_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_pair_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_raise_lower_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_threshold_transform_widget.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"
#include "helpers/configure_interaction_bindings/scene_advance_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_equality_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_pair_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_advance_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_equality_transform_widget.h"
#include "helpers/configure_interaction_bindings/tag_pair_transform_widget.h"
#include "model/core/tag_set.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"
#include "model/programming/scene.h"
#include "style/object_id_card_list_view.h"
#include "style/object_id_subset_model.h"
#include "style/object_id_subset_widget.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace InteractionTransformEditorsTestFile {

using Project = AppTest::InteractionBindingsProject;

// The text of a segmented control's current segment, empty when none.
QString currentText(const SegmentedControl& control)
{
    // A control can have no current segment, as the pair editors show with index -1 when the sink
    // does not fit. Reading the segment list at that index would be out of range, so the empty
    // string stands for it.
    return control.isValidIndex(control.currentIndex()) ? control.segments()[control.currentIndex()].text : QString();
}

// Tests single editor widgets without the helper around them. A test sets the source or sink on
// the binding editor, makes a working copy with editCopyOf, loads the widget with setEditor and
// then works its controls. The results are read from the copy. The ends come before setEditor,
// because widgets that list scenes or tags take them from there.
class TransformEditors : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        if (HasFatalFailure())
            return;
        // Built from the services of the project, so it has to wait until the base has succeeded.
        editor = std::make_unique<InteractionBindingEditor>(services());
    }
    void TearDown() override
    {
        // The binding editor was made from the project's services and is destroyed while the
        // project still exists; the base's TearDown comes second for that reason.
        editor.reset();
        Project::TearDown();
    }
    // The editor's working copy of a new transform of that class.
    template <typename Definition>
    std::shared_ptr<Definition> editCopyOf(std::unique_ptr<Definition> definition = std::make_unique<Definition>())
    {
        // The given definition goes to the binding, and beginTransformEdit makes the separate copy
        // that is returned. The pointer refers to the object the widgets edit, so a test can
        // prepare it before setEditor and sees each change made through a control at once. The
        // cast gives null if the copy is of another class.
        editor->setTransform(std::move(definition));
        editor->beginTransformEdit();
        return std::dynamic_pointer_cast<Definition>(editor->editCopy());
    }
    std::unique_ptr<InteractionBindingEditor> editor;
};

// A widget that keeps the base's isValid and one that answers a flag.
class PlainWidget : public InteractionTransformPropertiesWidget
{
public:
    // Counts the calls instead of reading the editor, which lets the page test see how often
    // opening the page loads its widget.
    void setEditor(InteractionBindingEditor&) override { ++loads; }
    int loads = 0;
};

class GatedWidget : public PlainWidget
{
public:
    bool isValid() const override { return valid; }
    // Assigning this flag notifies nobody. A test has to emit validityChanged afterwards for the
    // page to ask again.
    bool valid = false;
};

TEST(InteractionTransformPropertiesWidget, AWidgetThatKeepsTheBaseAnswerIsAlwaysComplete)
{
    PlainWidget widget;
    EXPECT_TRUE(widget.isValid());
    // The spy is in place before the widget is shown, so a signal sent during showing would be
    // counted too.
    QSignalSpy validity(&widget, &InteractionTransformPropertiesWidget::validityChanged);
    widget.show();
    EXPECT_TRUE(widget.isValid());
    EXPECT_EQ(validity.count(), 0);
    // The range is given in percent. Passing the widget as parent hands over the box's lifetime,
    // so nothing is deleted here.
    auto* box = InteractionTransformPropertiesWidget::createPercentSpinBox(-100, 100, &widget);
    EXPECT_EQ(box->minimum(), -100.0);
    EXPECT_EQ(box->maximum(), 100.0);
    EXPECT_EQ(box->decimals(), 2);
    EXPECT_EQ(box->singleStep(), 1.0);
    EXPECT_EQ(box->suffix(), QStringLiteral("%"));
}

// ---- the properties page inside the helper ----

class TransformPage : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        if (HasFatalFailure())
            return;
        // The main window is the helper's parent in this fixture, so it is sized and shown, and
        // its events processed, before a helper is opened over it.
        engine->gui().resize(1200, 800);
        engine->gui().show();
        QCoreApplication::processEvents();
    }
    // Runs `work` inside the shown helper, on a new binding from the push
    // button with a transform of the definition's kind, and closes it.
    void runHelper(std::unique_ptr<InteractionTransformDefinition> definition,
                   const std::function<void(ConfigureInteractionBindingsHelper&)>& work)
    {
        ConfigureInteractionBindingsHelper helper(services(), &engine->gui());
        bool ran = false;
        // exec() below blocks until the helper is closed, so the whole test body is queued first
        // and runs inside that event loop. The captured references stay valid because runHelper is
        // still waiting in exec().
        QTimer::singleShot(0, [&] {
            ran = true;
            // Builds the binding directly on the editor instead of through the cards. startCreate
            // comes first, as the source and the transform belong to the binding it begins. The
            // definition is moved away, which works since the timer fires once.
            helper.editor().startCreate();
            helper.editor().setSource(pushButton());
            helper.editor().setTransform(std::move(definition));
            work(helper);
            // What is left unfinished is dropped without a question.
            helper.summaryPage()->setCancelHandler([&helper] {
                helper.editor().reset();
                helper.goBackToPage(ConfigureInteractionBindingsHelper::BindingsList);
                return false;
            });
            // Each press goes back a page, so leaving from the properties page takes more than
            // one. The bound stops the loop if a press has no effect. Once the helper is hidden,
            // exec() returns.
            for (int i = 0; i < 6 && helper.isVisible(); ++i) {
                helper.cancelButton()->click();
                QCoreApplication::processEvents();
            }
        });
        helper.exec();
        EXPECT_TRUE(ran);
    }
    static void openEditPage(ConfigureInteractionBindingsHelper& helper)
    {
        // Goes to the page by name and bypasses the transform list, which the definition set by
        // runHelper makes unnecessary. The page check makes sure that the move was really carried
        // out.
        ASSERT_TRUE(helper.goToPage(ConfigureInteractionBindingsHelper::EditTransform));
        QCoreApplication::processEvents();
        ASSERT_EQ(helper.getCurrentPage(), helper.editTransformPage());
    }
    static void press(QPushButton* button)
    {
        // Clicks on hidden or disabled buttons have no effect in Qt. Checking both first puts the
        // failure at its cause.
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static FlipBoolTransformWidget* flipWidget(ConfigureInteractionBindingsHelper& helper)
    {
        return helper.editTransformPage()->findChild<FlipBoolTransformWidget*>();
    }
};

TEST_F(TransformPage, FlipShowsItsWidgetAndPromptAndCancelKeepsTheBindingsTransform)
{
    runHelper(std::make_unique<FlipBoolTransformDefinition>(), [&](ConfigureInteractionBindingsHelper& helper) {
        // Keeps the pointer and not just the value. Comparing pointers after Cancel shows that the
        // binding still has the very same transform object.
        const auto before = helper.editor().binding().getTransform();
        openEditPage(helper);
        InteractionTransformPropertiesPage& page = *helper.editTransformPage();
        FlipBoolTransformWidget* flip = flipWidget(helper);
        ASSERT_NE(flip, nullptr);
        EXPECT_TRUE(page.stack()->isVisible());
        EXPECT_EQ(page.stack()->currentWidget(), flip);
        EXPECT_EQ(page.prompt()->text(), "Edit the Flip properties");
        EXPECT_EQ(page.focusProxy(), flip);
        EXPECT_EQ(currentText(*flip->triggerControl()), "On");
        // Segment 2 is "Any". The choice reaches the working copy at once, before Finish or Cancel
        // decides what becomes of that copy.
        flip->triggerControl()->clickSegment(2);
        EXPECT_EQ(std::dynamic_pointer_cast<FlipBoolTransformDefinition>(helper.editor().editCopy())->getTrigger(),
                  FlipBoolTransformDefinition::OnAnyInput);
        press(helper.cancelButton());
        EXPECT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // The object is the same and, as the next check shows, its trigger is still the original
        // one: the click changed the copy and not the transform it was made from.
        EXPECT_EQ(helper.editor().binding().getTransform(), before);
        EXPECT_EQ(std::dynamic_pointer_cast<const FlipBoolTransformDefinition>(before)->getTrigger(),
                  FlipBoolTransformDefinition::OnInputOn);
        // Leaving the page also ends the edit. A copy that remained here could be picked up by the
        // next visit.
        EXPECT_EQ(helper.editor().editCopy(), nullptr);

        // A second visit clones afresh: the cancelled choice is gone.
        openEditPage(helper);
        EXPECT_EQ(currentText(*flip->triggerControl()), "On");
        // The fresh copy equals the binding's transform in value but is another object, so editing
        // it leaves the binding alone.
        EXPECT_NE(helper.editor().editCopy(), before);
    });
}

TEST_F(TransformPage, FinishReplacesTheTransformByTheCopyEvenWithoutAChange)
{
    // Both cases expect a new transform object and a modified editor. The case without a change
    // shows that Finish does not compare values before it replaces the transform.
    for (const bool change : {false, true}) {
        runHelper(std::make_unique<FractionRaiseLowerTransformDefinition>(),
                  [&](ConfigureInteractionBindingsHelper& helper) {
                      const auto before = helper.editor().binding().getTransform();
                      openEditPage(helper);
                      EXPECT_EQ(helper.editTransformPage()->prompt()->text(), "Edit the Raise/Lower properties");
                      auto* widget = helper.editTransformPage()->findChild<FractionRaiseLowerTransformWidget*>();
                      ASSERT_NE(widget, nullptr);
                      if (change) {
                          // Selecting everything lets the typed text replace the old number. The
                          // -25 in the box is a percentage and reaches the definition as -0.25.
                          widget->stepBox()->selectAll();
                          QTest::keyClicks(widget->stepBox(), QStringLiteral("-25"));
                      }
                      // Created after the typing, so that the single signal counted below is the
                      // one caused by Finish.
                      QSignalSpy changed(&helper.editor(), &InteractionBindingEditor::transformChanged);
                      press(helper.finishButton());
                      EXPECT_EQ(helper.getCurrentPage(), helper.summaryPage());
                      EXPECT_EQ(changed.count(), 1);
                      const auto after = std::dynamic_pointer_cast<const FractionRaiseLowerTransformDefinition>(
                          helper.editor().binding().getTransform());
                      ASSERT_NE(after, nullptr);
                      // Compares pointers: even with an equal step the binding now holds the copy
                      // and not the object from before.
                      EXPECT_NE(after, before);
                      EXPECT_EQ(after->getStep(), change ? -0.25 : 0.0);
                      EXPECT_TRUE(helper.editor().isModified());
                  });
    }
}

TEST_F(TransformPage, OnlyTheShownWidgetsValidityReachesTheFinishButton)
{
    runHelper(std::make_unique<FlipBoolTransformDefinition>(), [&](ConfigureInteractionBindingsHelper& helper) {
        auto* gated = new GatedWidget;
        // Takes the place of the page's own editor for the Flip class; the next line confirms that
        // a lookup by this class now gives the test's widget. It has to be done before the page is
        // opened.
        helper.editTransformPage()->registerEditor(FlipBoolTransformDefinition::metaData, gated);
        EXPECT_EQ(helper.editTransformPage()->editorFor(FlipBoolTransformDefinition::metaData), gated);
        openEditPage(helper);
        // Opening the page loads its widget exactly once. A second load could overwrite input in a
        // real editor.
        EXPECT_EQ(gated->loads, 1);
        EXPECT_FALSE(helper.editTransformPage()->isComplete());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        gated->valid = true;
        // The page learns of the new answer through the signal and then asks isValid() again. The
        // test goes both ways, so the button must be disabled again as well as enabled.
        emit gated->validityChanged();
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        gated->valid = false;
        emit gated->validityChanged();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        press(helper.cancelButton());
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // The helper is on the summary page now. The spy proves that a signal from a widget no
        // longer shown is not passed on, so it cannot affect the Finish button of another page.
        QSignalSpy pageValidity(helper.editTransformPage(), &HelperPage::validityChanged);
        emit gated->validityChanged();
        EXPECT_EQ(pageValidity.count(), 0);
    });
}

// ---- flip and level widgets ----

TEST_F(TransformEditors, FlipNamesItsSegmentsAndStoresTheChosenTrigger)
{
    FlipBoolTransformWidget widget;
    // The segments exist right after construction but are still without text; the names are there
    // once the widget has been shown, as the checks below find.
    EXPECT_TRUE(widget.triggerControl()->segments()[0].text.isEmpty());
    widget.show();
    const auto copy = editCopyOf(std::make_unique<FlipBoolTransformDefinition>());
    // Set on the copy before loading, to a value other than the default. The check after setEditor
    // then shows that loading does not write the default back.
    copy->setTrigger(FlipBoolTransformDefinition::OnInputOff);
    widget.setEditor(*editor);
    EXPECT_EQ(copy->getTrigger(), FlipBoolTransformDefinition::OnInputOff);
    ASSERT_EQ(widget.triggerControl()->count(), 3);
    QStringList texts;
    for (const auto& segment : widget.triggerControl()->segments())
        texts << segment.text;
    EXPECT_EQ(texts, (QStringList{"On", "Off", "Any"}));
    EXPECT_EQ(currentText(*widget.triggerControl()), "Off");
    // Each segment carries its enum value as data, so the stored trigger does not depend on the
    // translated text.
    EXPECT_EQ(widget.triggerControl()->segmentData(2).value<FlipBoolTransformDefinition::Trigger>(),
              FlipBoolTransformDefinition::OnAnyInput);
    // Fixes the name under which the enum is registered as a meta type, including the class it
    // belongs to.
    EXPECT_STREQ(QMetaType::fromType<FlipBoolTransformDefinition::Trigger>().name(),
                 "FlipBoolTransformDefinition::Trigger");
    widget.triggerControl()->clickSegment(0);
    EXPECT_EQ(copy->getTrigger(), FlipBoolTransformDefinition::OnInputOn);
}

TEST_F(TransformEditors, ATogglePairShowsNoChangeAndSetLevelPerSide)
{
    using Side = FractionPairTransformWidget::Side;
    // The lowest double marks a side that leaves the level alone. Levels are fractions, 0.0 to 1.0
    // in this test, so no real level can be confused with it.
    constexpr double NoChange = std::numeric_limits<double>::lowest();
    FractionPairTransformWidget widget;
    widget.show();
    auto copy = editCopyOf(std::make_unique<FractionPairTransformDefinition>());
    widget.setEditor(*editor);
    for (const Side side : {Side::Off, Side::On}) {
        EXPECT_EQ(currentText(*widget.control(side)), "Set level");
        EXPECT_TRUE(widget.spinBox(side)->isEnabled());
    }
    EXPECT_EQ(widget.spinBox(Side::Off)->text(), "0.00%");
    EXPECT_EQ(widget.spinBox(Side::On)->text(), "100.00%");

    // Ends the first edit before another transform is begun, so the second part of the test does
    // not continue with the first working copy.
    editor->dropTransform();
    auto none = std::make_unique<FractionPairTransformDefinition>();
    none->setOffLevel(NoChange);
    none->setOnLevel(NoChange);
    copy = editCopyOf(std::move(none));
    widget.setEditor(*editor);
    EXPECT_EQ(copy->getOffLevel(), NoChange);
    for (const Side side : {Side::Off, Side::On}) {
        EXPECT_EQ(currentText(*widget.control(side)), "No change");
        // A side without a level shows an empty box and not 0, since 0.00% would be a level of its
        // own. The box is disabled as well, so nothing can be typed for it.
        EXPECT_TRUE(widget.spinBox(side)->cleanText().isEmpty());
        EXPECT_FALSE(widget.spinBox(side)->isEnabled());
    }
    // Choosing "Set level" has to put a real level in place of the marker. Each side has its own
    // starting value: 1.0 for On and, as checked below, 0.0 for Off.
    widget.control(Side::On)->clickSegment(1);
    EXPECT_EQ(copy->getOnLevel(), 1.0);
    EXPECT_EQ(widget.spinBox(Side::On)->text(), "100.00%");
    EXPECT_TRUE(widget.spinBox(Side::On)->isEnabled());
    // A Qt widget has the keyboard focus only while its window is the active one. Without this the
    // hasFocus() check below could fail although the editor did set the focus.
    QApplication::setActiveWindow(&widget);
    widget.control(Side::Off)->clickSegment(1);
    EXPECT_EQ(copy->getOffLevel(), 0.0);
    EXPECT_TRUE(widget.spinBox(Side::Off)->hasFocus());
    widget.spinBox(Side::Off)->setValue(37.5);
    // 37.5 percent is the fraction 0.375, which a double holds exactly; an exact comparison is
    // therefore possible.
    EXPECT_EQ(copy->getOffLevel(), 0.375);
    // Going back stores the marker again and empties the box. The 0.375 just entered must not
    // remain in the definition.
    widget.control(Side::Off)->clickSegment(0);
    EXPECT_EQ(copy->getOffLevel(), NoChange);
    EXPECT_FALSE(widget.spinBox(Side::Off)->isEnabled());
    EXPECT_TRUE(widget.spinBox(Side::Off)->cleanText().isEmpty());
}

TEST_F(TransformEditors, RaiseLowerTakesMinusToPlusAHundredPercent)
{
    FractionRaiseLowerTransformWidget widget;
    widget.show();
    const auto copy = editCopyOf(std::make_unique<FractionRaiseLowerTransformDefinition>());
    widget.setEditor(*editor);
    QDoubleSpinBox& box = *widget.stepBox();
    EXPECT_EQ(box.text(), "0.00%");
    struct Case
    {
        const char* typed;
        // The step expected after typing, as a fraction. All cases share one working copy, so
        // their order matters: the -1.0 expected for 150 is what the case of -100 before it has
        // stored.
        double stored;
    };
    // 150 is beyond the range: it stays as typed, refused, and the step
    // stays the one before (not 15 %, taken on the way).
    for (const Case& c : {Case{"-25", -0.25}, Case{"37.5", 0.375}, Case{"-100", -1.0}, Case{"150", -1.0}}) {
        box.selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(copy->getStep(), c.stored) << c.typed;
    }
    EXPECT_EQ(box.minimum(), -100.0);
    EXPECT_EQ(box.maximum(), 100.0);
}

TEST_F(TransformEditors, AThresholdShowsItsLevelAndSide)
{
    FractionThresholdTransformWidget widget;
    widget.show();
    // The first part shows the defaults of a new definition: half level, and on when above it.
    auto fresh = editCopyOf(std::make_unique<FractionThresholdTransformDefinition>());
    widget.setEditor(*editor);
    EXPECT_EQ(widget.thresholdBox()->text(), "50.00%");
    EXPECT_EQ(currentText(*widget.sideControl()), "Above the threshold");

    editor->dropTransform();
    auto below = std::make_unique<FractionThresholdTransformDefinition>();
    // Changes the side and leaves the level at its default. The checks after loading then show
    // that each control reads its own value and that neither is written back.
    below->setOnWhenAbove(false);
    const auto copy = editCopyOf(std::move(below));
    widget.setEditor(*editor);
    EXPECT_EQ(widget.thresholdBox()->text(), "50.00%");
    EXPECT_EQ(currentText(*widget.sideControl()), "Below the threshold");
    EXPECT_FALSE(copy->getOnWhenAbove());
    EXPECT_EQ(copy->getThreshold(), 0.5);
    // The segment is found through its boolean data, true for the upper side, and not through its
    // label or position.
    widget.sideControl()->clickSegment(widget.sideControl()->findData(QVariant(true)));
    EXPECT_TRUE(copy->getOnWhenAbove());
    widget.thresholdBox()->setValue(75);
    EXPECT_EQ(copy->getThreshold(), 0.75);
}

// ---- advance editors ----

using Ids = std::vector<std::uint32_t>;

// Adds three scenes to the first space, so that reordering and removing work on a list long enough
// to tell a kept order from a changed one.
class AdvanceEditors : public TransformEditors
{
protected:
    void SetUp() override
    {
        TransformEditors::SetUp();
        if (HasFatalFailure())
            return;
        edit([&] {
            for (int i = 0; i < 3; ++i)
                extraScenes.push_back(
                    VeskoOperations::createStaticKindScene(SpaceLocation{spaces[0], QPointF()}, 0));
        });
    }
    static Ids chosenCards(const ObjectIdSubsetWidget& widget)
    {
        // The card model catches up with the subset through the event loop. Without processing
        // events first, the ids read here could still show the state before the last change.
        QCoreApplication::processEvents();
        return widget.includedModel()->ids();
    }
    Ids extraScenes;
};

TEST_F(AdvanceEditors, TheCustomSubsetKeepsTheUsersOrderThroughReorderAddAndRemove)
{
    // The widget takes the owning space from the sink when it is loaded, so the sink has to be set
    // before setEditor.
    editor->setSink(activeScene(0));
    SceneAdvanceTransformWidget widget;
    widget.resize(600, 600);
    widget.show();
    const auto copy = editCopyOf(std::make_unique<SceneAdvanceTransformDefinition>());
    widget.setEditor(*editor);
    // Serves as the reference for the candidates. The loop below first confirms that it is sorted
    // by the scenes' user numbers, as the later expectations build on this order.
    const Ids all = SceneAdvanceTransformWidget::scenesOfSpace(spaces[0]);
    ASSERT_GE(all.size(), 4u);
    std::vector<std::uint32_t> numbers;
    for (const std::uint32_t id : all)
        numbers.push_back(Archive::findCommittedObject<Scene>(id)->getUserNumber());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(widget.subset().candidates(), all);
    // The subset starts with all scenes chosen, while the stored list stays empty. The list is
    // filled when the content is custom, so a plain "All scenes" does not freeze the scenes of
    // today.
    EXPECT_EQ(widget.subset().subset(), all);
    EXPECT_TRUE(copy->getScenes().empty());
    EXPECT_FALSE(widget.subsetWidget()->isVisible());
    const QString space = TextUtils::spaceName(spaces[0], false);
    EXPECT_EQ(currentText(*widget.contentControl()), QStringLiteral("All scenes in %1").arg(space));
    EXPECT_EQ(widget.contentControl()->segments()[1].text, QStringLiteral("All scenes in %1 except Off").arg(space));
    EXPECT_EQ(currentText(*widget.orderControl()), "Sequential");

    // Switching to custom copies the shown choice into the definition even before the user changes
    // anything.
    widget.contentControl()->clickSegment(2);
    EXPECT_EQ(copy->getAdvanceContent(), SceneAdvanceTransformDefinition::CustomScenes);
    EXPECT_EQ(copy->getScenes(), all);
    EXPECT_TRUE(widget.subsetWidget()->isVisible());
    EXPECT_EQ(widget.subsetWidget()->includedTitle()->text(), "Scenes");
    EXPECT_EQ(widget.subsetWidget()->excludedTitle()->text(), "Unused scenes");
    EXPECT_EQ(chosenCards(*widget.subsetWidget()), all);

    Ids expected = all;
    // Turns the list right by one place, which is what moving the last scene to the front does: a,
    // b, c, d becomes d, a, b, c.
    std::rotate(expected.begin(), expected.end() - 1, expected.end());
    widget.subset().move(all.back(), 0);
    EXPECT_EQ(copy->getScenes(), expected);
    EXPECT_EQ(chosenCards(*widget.subsetWidget()), expected);
    // The action on a card in the included list takes its scene out. From d, a, b, c this removes
    // b and leaves d, a, c with the order of the others unchanged.
    ASSERT_TRUE(AppTest::clickCardAction(*widget.subsetWidget()->includedView(), all[1]));
    expected.erase(std::find(expected.begin(), expected.end(), all[1]));
    EXPECT_EQ(copy->getScenes(), expected);
    QCoreApplication::processEvents();
    // The same action in the excluded list puts the scene back at the end and not at its former
    // place: d, a, c becomes d, a, c, b. Events are processed before this so that the card has
    // arrived in that list.
    ASSERT_TRUE(AppTest::clickCardAction(*widget.subsetWidget()->excludedView(), all[1]));
    expected.push_back(all[1]);
    EXPECT_EQ(copy->getScenes(), expected);
    EXPECT_EQ(chosenCards(*widget.subsetWidget()), copy->getScenes());

    // Leaving custom empties the stored list; coming back restores the choice.
    widget.contentControl()->clickSegment(1);
    EXPECT_TRUE(copy->getScenes().empty());
    EXPECT_FALSE(widget.subsetWidget()->isVisible());
    widget.contentControl()->clickSegment(2);
    // The widget remembered the choice while the stored list was empty, so the user's own order
    // comes back and not the sorted one.
    EXPECT_EQ(copy->getScenes(), expected);
    widget.orderControl()->clickSegment(1);
    EXPECT_EQ(copy->getAdvanceMode(), SceneAdvanceTransformDefinition::Random);
}

TEST_F(AdvanceEditors, TheSceneListFollowsTheSinkSpaceAndAStoredListKeepsWhatTheUserHasNotEdited)
{
    SceneAdvanceTransformWidget widget;
    widget.show();
    // An id that the test expects no scene to have. It stands for a stored scene that no longer
    // exists.
    const std::uint32_t missing = 499;
    editor->setSink(activeScene(1));
    auto custom = std::make_unique<SceneAdvanceTransformDefinition>();
    custom->setAdvanceContent(SceneAdvanceTransformDefinition::CustomScenes);
    // Mixes three situations: a missing scene, a scene of the other space, and one of the sink's
    // own space.
    custom->setScenes({missing, scenes[0], scenes[1]});
    const auto copy = editCopyOf(std::move(custom));
    widget.setEditor(*editor);
    EXPECT_EQ(widget.subset().candidates(), SceneAdvanceTransformWidget::scenesOfSpace(spaces[1]));
    EXPECT_NE(std::find(widget.subset().candidates().begin(), widget.subset().candidates().end(), scenes[1]),
              widget.subset().candidates().end());
    // The missing scene is not shown; the other space's scene stays chosen.
    EXPECT_EQ(widget.subset().subset(), (Ids{scenes[0], scenes[1]}));
    // Loading writes nothing, so the missing id is still stored although the widget does not show
    // it.
    EXPECT_EQ(copy->getScenes(), (Ids{missing, scenes[0], scenes[1]}));
    EXPECT_TRUE(widget.subsetWidget()->isVisible());
    widget.subset().move(scenes[1], 0);
    // The first edit stores the shown choice. From the stored 499, s0, s1 the widget shows s0, s1;
    // moving s1 to the front stores s1, s0, and the missing id is gone.
    EXPECT_EQ(copy->getScenes(), (Ids{scenes[1], scenes[0]}));

    // Another sink space offers its own scenes.
    editor->setSink(activeScene(0));
    const auto other = editCopyOf(std::make_unique<SceneAdvanceTransformDefinition>());
    // The same widget is loaded again, so the candidates of the previous sink space must be
    // replaced and not added to.
    widget.setEditor(*editor);
    EXPECT_EQ(widget.subset().candidates(), SceneAdvanceTransformWidget::scenesOfSpace(spaces[0]));
    EXPECT_GE(widget.subset().candidates().size(), 4u);

    // A sink that is not a space offers nothing but still stores the choices.
    editor->setSink(activeTag());
    const auto none = editCopyOf(std::make_unique<SceneAdvanceTransformDefinition>());
    widget.setEditor(*editor);
    // -1 says that the sink names no fitting owner. The label then ends after "in ", since there
    // is no name to put there.
    EXPECT_EQ(widget.ownerId(), -1);
    EXPECT_TRUE(widget.subset().candidates().empty());
    EXPECT_TRUE(widget.subset().subset().empty());
    EXPECT_EQ(currentText(*widget.contentControl()), "All scenes in ");
    EXPECT_TRUE(widget.orderControl()->isEnabled());
    // The order of advancing does not depend on the owner, so this control stays usable and still
    // writes to the copy.
    widget.orderControl()->clickSegment(1);
    EXPECT_EQ(none->getAdvanceMode(), SceneAdvanceTransformDefinition::Random);
}

TEST_F(AdvanceEditors, ATagAdvanceOffersTheTagsOfTheSinkSetInTheSetsOrder)
{
    TagAdvanceTransformWidget widget;
    widget.show();
    editor->setSink(activeTag());
    const auto copy = editCopyOf(std::make_unique<TagAdvanceTransformDefinition>());
    widget.setEditor(*editor);
    // The tag set's own order is the reference here; unlike the scenes, the tags are not checked
    // for any sorting.
    const Ids tags = Archive::findCommittedObject<TagSet>(tagSet)->getTagIds();
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(widget.subset().candidates(), tags);
    // Tags have two choices where scenes have three, because there is no variant without Off.
    // Custom is therefore segment 1 here and segment 2 for scenes.
    ASSERT_EQ(widget.contentControl()->count(), 2);
    EXPECT_EQ(currentText(*widget.contentControl()),
              QStringLiteral("All tags in %1").arg(TextUtils::tagSetName(tagSet).text));
    EXPECT_EQ(widget.contentControl()->segments()[1].text, "Custom");
    widget.contentControl()->clickSegment(1);
    // As with scenes, choosing custom stores all tags at first, and going back to segment 0
    // empties the stored list.
    EXPECT_EQ(copy->getTags(), tags);
    EXPECT_TRUE(widget.subsetWidget()->isVisible());
    EXPECT_EQ(widget.subsetWidget()->includedTitle()->text(), "Tags");
    widget.contentControl()->clickSegment(0);
    EXPECT_TRUE(copy->getTags().empty());
}

// ---- match and pair editors ----

TEST_F(TransformEditors, AMatchShowsTheStoredSceneOfTheSourceSpaceOrNothing)
{
    SceneEqualityTransformWidget widget(engine->sceneModel());
    widget.show();
    editor->setSource(activeScene(0));
    auto match = std::make_unique<SceneEqualityTransformDefinition>();
    // The stored scene belongs to the second space while the source is the first. The combo box
    // has no row for it and shows nothing, but the definition must keep the id until the user
    // chooses.
    match->setScene(scenes[1]);
    const auto copy = editCopyOf(std::move(match));
    widget.setEditor(*editor);
    QComboBox& combo = *widget.sceneCombo();
    EXPECT_TRUE(combo.isEnabled());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(copy->getScene(), scenes[1]);
    ASSERT_GE(combo.count(), 1);
    // Role 257 holds the scene id of a row. Each listed row has to be a scene of the source space,
    // which proves that the shared scene model is filtered.
    for (int row = 0; row < combo.count(); ++row)
        EXPECT_TRUE(UsageTracker::getSpaceSceneBits(spaces[0]).test(combo.itemData(row, 257).toUInt()));
    const int own = combo.findData(scenes[0], 257);
    ASSERT_GE(own, 0);
    combo.setCurrentIndex(own);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user.
    // The signal is sent by hand so that the widget stores the scene.
    emit combo.activated(own);
    EXPECT_EQ(copy->getScene(), scenes[0]);
    // Loading the same copy again shows that a stored scene of the right space is found and
    // selected, in contrast to the first load.
    widget.setEditor(*editor);
    EXPECT_EQ(combo.currentIndex(), own);

    // A push button has no scenes to match, so the combo box is disabled and empty. The stored
    // scene is still kept, as the last check shows.
    editor->setSource(pushButton());
    auto other = std::make_unique<SceneEqualityTransformDefinition>();
    other->setScene(scenes[0]);
    const auto kept = editCopyOf(std::move(other));
    widget.setEditor(*editor);
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(kept->getScene(), scenes[0]);
}

TEST_F(TransformEditors, ATagMatchListsTheTagsOfTheSourceSet)
{
    TagEqualityTransformWidget widget(engine->tagModel());
    widget.show();
    editor->setSource(activeTag());
    const Ids tags = Archive::findCommittedObject<TagSet>(tagSet)->getTagIds();
    ASSERT_FALSE(tags.empty());
    auto match = std::make_unique<TagEqualityTransformDefinition>();
    // Uses the last tag, so that with more than one tag the selection after loading cannot simply
    // be the first row.
    match->setTag(tags.back());
    const auto copy = editCopyOf(std::move(match));
    widget.setEditor(*editor);
    QComboBox& combo = *widget.tagCombo();
    EXPECT_TRUE(combo.isEnabled());
    EXPECT_EQ(combo.count(), int(tags.size()));
    ASSERT_GE(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentData(256).toUInt(), tags.back());
    // The signal is sent without moving the current index. The widget has to use the row it is
    // given, so the tag of row 0 is what is stored. Role 256 holds the tag id.
    emit combo.activated(0);
    EXPECT_EQ(copy->getTag(), combo.itemData(0, 256).toUInt());

    editor->setSource(pushButton());
    const auto kept = editCopyOf(std::make_unique<TagEqualityTransformDefinition>());
    widget.setEditor(*editor);
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.count(), 0);
    // This value means that no tag is set. It comes from the new definition and is left as it was
    // by loading with an unsuitable source.
    EXPECT_EQ(kept->getTag(), 0xFFFFFFFFu);
}

TEST_F(TransformEditors, APairActivatesTheFirstSceneOfTheSpaceOrFallsBackToNoChange)
{
    using Side = PairTransformWidget::Side;
    ScenePairTransformWidget widget(engine->sceneModel());
    widget.show();
    // Needed for the hasFocus() check below, as focus counts only in the active window.
    QApplication::setActiveWindow(&widget);
    editor->setSink(activeScene(0));
    auto pair = std::make_unique<ScenePairTransformDefinition>();
    // Sets one side and leaves the other at its default, so that one load covers a side with a
    // scene and a side without.
    pair->setOnScene(scenes[0]);
    const auto copy = editCopyOf(std::move(pair));
    widget.setEditor(*editor);
    EXPECT_EQ(currentText(*widget.control(Side::Off)), "No change");
    EXPECT_FALSE(widget.combo(Side::Off)->isEnabled());
    EXPECT_EQ(currentText(*widget.control(Side::On)), "Activate scene");
    EXPECT_TRUE(widget.combo(Side::On)->isEnabled());
    EXPECT_EQ(widget.combo(Side::On)->currentData(257).toUInt(), scenes[0]);
    // The default is the first row of the combo box. The disabled Off side already lists the
    // scenes, so they are at hand as soon as it is switched on.
    EXPECT_EQ(widget.defaultId(), widget.combo(Side::Off)->itemData(0, 257).toUInt());

    // Activating a side stores the default scene right away and moves the focus to its combo box,
    // ready for another choice.
    widget.control(Side::Off)->clickSegment(1);
    EXPECT_EQ(copy->getOffScene(), widget.defaultId());
    EXPECT_TRUE(widget.combo(Side::Off)->isEnabled());
    EXPECT_TRUE(widget.combo(Side::Off)->hasFocus());
    widget.control(Side::On)->clickSegment(0);
    EXPECT_EQ(copy->getOnScene(), 0xFFFFFFFFu);
    EXPECT_FALSE(widget.combo(Side::On)->isEnabled());

    // A space without scenes: activation falls back to no change.
    editor->setSink({InteractionProperties::ActiveScene, InteractionProperties::SpaceArray, Space::TopLevelSpaceId, 0});
    const auto empty = editCopyOf(std::make_unique<ScenePairTransformDefinition>());
    widget.setEditor(*editor);
    // The fallback can be seen only if this space has no scenes, so the checks run under that
    // condition. With scenes present, activation would store one.
    if (UsageTracker::getSpaceSceneBits(Space::TopLevelSpaceId).none()) {
        // There is no scene that could be stored. The control therefore returns to "No change" by
        // itself, and no half-set state with an activated side and no scene remains.
        widget.control(Side::On)->clickSegment(1);
        EXPECT_EQ(empty->getOnScene(), 0xFFFFFFFFu);
        EXPECT_EQ(currentText(*widget.control(Side::On)), "No change");
        EXPECT_FALSE(widget.combo(Side::On)->isEnabled());
    }

    // A sink that is not a space: nothing chosen, everything disabled.
    editor->setSink(activeTag());
    // Both sides hold real scenes while the sink is a tag. The widget shows nothing and allows
    // nothing, yet the two stored ids must survive the load.
    auto stored = std::make_unique<ScenePairTransformDefinition>();
    stored->setOffScene(scenes[0]);
    stored->setOnScene(scenes[1]);
    const auto kept = editCopyOf(std::move(stored));
    widget.setEditor(*editor);
    for (const Side side : {Side::Off, Side::On}) {
        EXPECT_EQ(widget.control(side)->currentIndex(), -1);
        EXPECT_EQ(widget.combo(side)->currentIndex(), -1);
        EXPECT_FALSE(widget.control(side)->isEnabled());
        EXPECT_FALSE(widget.combo(side)->isEnabled());
    }
    EXPECT_EQ(kept->getOffScene(), scenes[0]);
    EXPECT_EQ(kept->getOnScene(), scenes[1]);
}

TEST_F(TransformEditors, ATagPairStartsFromTheSetsDefaultTag)
{
    using Side = PairTransformWidget::Side;
    TagPairTransformWidget widget(engine->tagModel());
    widget.show();
    editor->setSink(activeTag());
    const auto set = Archive::findCommittedObject<TagSet>(tagSet);
    // The set's default tag is expected if there is one, otherwise its first tag. 0xFFFFFFFF is
    // the value for no default, and front() relies on the set having at least one tag.
    const std::uint32_t expected = set->getDefaultTagId() != 0xFFFFFFFFu ? set->getDefaultTagId() : set->getTagIds().front();
    const auto copy = editCopyOf(std::make_unique<TagPairTransformDefinition>());
    widget.setEditor(*editor);
    EXPECT_EQ(widget.defaultId(), expected);
    EXPECT_EQ(widget.combo(Side::On)->count(), int(set->getTagIds().size()));
    widget.control(Side::On)->clickSegment(1);
    EXPECT_EQ(copy->getOnTag(), expected);
    // The stored id and the row selected in the combo box have to agree after the side is
    // activated.
    EXPECT_EQ(widget.combo(Side::On)->currentData(256).toUInt(), expected);
    EXPECT_EQ(widget.control(Side::On)->segments()[1].text, "Activate tag");

    // The reverse of the scene pair's last case: a space as sink offers no tags, so the control
    // has no current segment and is disabled.
    editor->setSink(activeScene(0));
    const auto kept = editCopyOf(std::make_unique<TagPairTransformDefinition>());
    widget.setEditor(*editor);
    EXPECT_FALSE(widget.control(Side::Off)->isEnabled());
    EXPECT_EQ(widget.control(Side::Off)->currentIndex(), -1);
}

} // namespace InteractionTransformEditorsTestFile
