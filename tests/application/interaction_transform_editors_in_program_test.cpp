// The transform editors of "Configure Interactions..." in the running
// application: the real engine and main window, offscreen, over a project
// with controller 0, two spaces (the first with four scenes) and a tag set.
// A Threshold, a Toggle and a scene Advance with a custom, reordered set of
// scenes are made through the pages' real widgets and finished; the project
// then holds the transforms as edited. A second language, compiled by
// lrelease, retranslates an open properties page. On a virtual X display the
// Toggle and Advance editors are grabbed and must be drawn.

#include "application/context_tabs.h"
#include "application/interaction_bindings_project.h"
#include "application/object_id_card_clicks.h"
#include "application/picture_run.h"
#include "commands/operations/scene_operations.h"
#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"
#include "helpers/configure_interaction_bindings/draggable_card_list_view.h"
#include "helpers/configure_interaction_bindings/fraction_pair_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_threshold_transform_widget.h"
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"
#include "helpers/configure_interaction_bindings/interaction_bindings_list_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_instance_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_card_button.h"
#include "helpers/configure_interaction_bindings/interaction_transform_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"
#include "helpers/configure_interaction_bindings/number_input_dialog.h"
#include "helpers/configure_interaction_bindings/scene_advance_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_lookup_model.h"
#include "helpers/configure_interaction_bindings/scene_lookup_transform_widget.h"
#include "helpers/configure_interaction_bindings/scene_number_transform_widget.h"
#include "helpers/configure_interaction_bindings/transform_lookup_list_view.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "operations/dali_interface_operations.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/card_button.h"
#include "style/mnemonic_letters.h"
#include "style/object_id_card_list_view.h"
#include "style/object_id_subset_widget.h"
#include "style/object_view_widget.h"
#include "style/vesko_overlay_frame.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace InteractionTransformEditorsInProgramTestFile {

using Ids = std::vector<std::uint32_t>;

// Drives the binding helper with synthetic mouse and key events, then compares committed archive
// objects with what was entered. runHelper opens the helper and passes it to a callback. Inside it
// the building methods walk from the list page to a transform's properties page, and finishBinding
// walks back to the list, where one more Finish closes the helper. After that storedTransform
// reads the result, so it is called once runHelper has returned. The two grabbing tests skip
// unless an environment variable gives a picture prefix; the two plain tests at the end set that
// up through runPictureTest and inspect the pictures.
class TransformEditorsInProgram : public AppTest::InteractionBindingsProject
{
protected:
    // The steps below assert isVisible() on the main window's button and on the helper's widgets
    // before clicking them, so this fixture asks for a shown window.
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        // The base has to run first because the edit below uses its spaces. A fatal assertion
        // inside it returns from that function alone, hence the explicit check before spaces[0] is
        // touched.
        AppTest::InteractionBindingsProject::SetUp();
        if (HasFatalFailure())
            return;
        // editAdvance needs at least four scenes in the first space: one goes to the front, one is
        // removed, and the rest must still show that their order was kept.
        edit([&] {
            for (int i = 0; i < 3; ++i)
                VeskoOperations::createStaticKindScene(SpaceLocation{spaces[0], QPointF()}, 0);
        });
    }

    // The helper is created by the application's own click handling, so the test holds no pointer
    // to it and looks through all widgets instead. The visibility test skips a closed helper that
    // has not been destroyed yet. Null means that none is open, which the tests also use as a
    // check after runHelper.
    static ConfigureInteractionBindingsHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureInteractionBindingsHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Clicks the Control tab's "Configure Interactions..." and runs `work`
    // inside the helper it opens.
    void runHelper(const std::function<void(ConfigureInteractionBindingsHelper&)>& work)
    {
        // The button sits on this tab. It has to be the current tab before the visibility
        // assertion below can hold.
        AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("configureInteractionsButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        bool ran = false;
        // Queued before the click, because the click is expected to return when the helper has
        // closed again. The callback therefore has to run from the event loop that spins inside
        // the click; code placed after the click would come too late to reach the open helper.
        QTimer::singleShot(0, [&] {
            ConfigureInteractionBindingsHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            // Set before the work starts. A fatal assertion inside the work returns from that
            // callback alone, so the closing steps below still run and the helper does not stay
            // open, blocking the click.
            ran = true;
            work(*helper);
            // What is left unfinished is dropped without a question.
            helper->summaryPage()->setCancelHandler([helper] {
                // The lambda holds a copy of the pointer, since the handler stays with the summary
                // page after this callback's local variable is gone.
                helper->editor().reset();
                helper->goBackToPage(ConfigureInteractionBindingsHelper::BindingsList);
                return false;
            });
            // Cancel goes back a page at a time, so closing takes several presses: properties
            // page, summary and list make three. The limit of six ends the loop even when a press
            // has no effect. click() is used without assertions because this is tidying up, not
            // part of what is tested.
            for (int i = 0; i < 6 && helper->isVisible(); ++i) {
                helper->cancelButton()->click();
                QCoreApplication::processEvents();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // Catches a click that opened no helper. Without this check the assertions inside the work
        // would simply not run and the test could pass empty.
        EXPECT_TRUE(ran);
    }
    // Takes the result of a cast or lookup directly, so a null widget is reported here. The point
    // is 30 pixels from the left edge at half height: for a card 80 pixels high it is (30, 40). A
    // failed assertion ends this method and not its caller, which is why callers check the current
    // page afterwards.
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(30, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    // Qt ignores a mouse click on a disabled button without any message. The assertion reports an
    // incomplete page here instead of as a puzzling page mismatch some steps later.
    static void press(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Clicks the first row that the predicate accepts. Rows are counted below the view's root
    // index, so a view that shows a subtree of its model works as well. It returns straight after
    // the click, since that click may change the page and the rows being walked.
    static void clickRow(QListView& list, const std::function<bool(const QModelIndex&)>& wanted)
    {
        for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
            const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
            if (wanted(index)) {
                // Scrolling comes first because the rectangle of a row outside the visible part
                // lies outside the viewport, where the click would miss. The event goes to the
                // viewport, which is the widget that receives mouse input in a Qt item view.
                list.scrollTo(index);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no such row in " << list.objectName().toStdString();
    }
    static void clickText(QListView& list, const QString& text)
    {
        // Compares the complete display text, so a row whose label merely contains the wanted word
        // is not taken. These are the untranslated labels; a caller that installs a translator has
        // to do so after its rows are chosen.
        clickRow(list, [&](const QModelIndex& index) { return index.data().toString() == text; });
    }
    // One end of the binding: its card, the kind of property and, when the
    // helper asks, the space that offers it.
    void chooseEnd(ConfigureInteractionBindingsHelper& helper, QWidget* card, const QString& property, int space)
    {
        click(card);
        ASSERT_EQ(helper.getCurrentPage(), helper.propertyPage());
        clickText(*helper.propertyPage()->view(), property);
        // The provider page appears when the helper has to ask which object offers the property.
        // When it goes straight back to the summary, the space argument has no effect.
        if (helper.getCurrentPage() == helper.providerPage())
            clickRow(*helper.providerPage()->view(), [&](const QModelIndex& index) {
                // The second part of the provider is the id of the object that offers the
                // property. Comparing ids keeps the choice independent of the row order and of the
                // space's displayed name.
                return index.data(Qt::UserRole).value<InteractionPropertyProvider>().second == spaces[std::size_t(space)];
            });
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
    }
    // From the list to the properties page of a new binding's transform.
    void openTransform(ConfigureInteractionBindingsHelper& helper, const QString& source, int sourceSpace,
                       const QString& sink, int sinkSpace, const QString& transform)
    {
        // An action has no geometry to click, so the tool button that the toolbar made for it is
        // looked up. If there is none, the cast gives null and click reports it.
        click(qobject_cast<QToolButton*>(helper.listPage()->objectView()->toolBar()->widgetForAction(
            helper.listPage()->objectView()->action(ObjectViewWidget::AddAction))));
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        // The source and sink are chosen before the transform card is opened. Each choice must end
        // on the summary page, as the next card to click is there.
        chooseEnd(helper, helper.summaryPage()->sourceCard(), source, sourceSpace);
        chooseEnd(helper, helper.summaryPage()->sinkCard(), sink, sinkSpace);
        click(helper.summaryPage()->transformCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.transformPage());
        // The callers pair each name with ends that offer it, such as Push Button to Active Scene
        // for Advance. A name that is not offered is reported by clickRow as a missing row.
        clickText(*helper.transformPage()->view(), transform);
        // Choosing a transform leads directly to its properties page, without a stop on the
        // summary. The callers rely on this when they look up the editor widget next.
        ASSERT_EQ(helper.getCurrentPage(), helper.editTransformPage());
    }
    // Finish on the properties page, then on the summary: back on the list.
    static void finishBinding(ConfigureInteractionBindingsHelper& helper)
    {
        // The first press accepts the properties page and the second accepts the summary. Each
        // page check stands between two presses of the same button, so a press that did not move
        // on cannot be mistaken for the next step. The helper is still open afterwards.
        press(helper.finishButton());
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        press(helper.finishButton());
        ASSERT_EQ(helper.getCurrentPage(), helper.listPage());
    }
    // A DALI interface, whose groups' "DALI Scene" is a number source and sink.
    void addDaliInterface()
    {
        // Has to run before the helper is opened, so that the interface is there to be offered.
        // The id is kept for chooseDaliScene, which recognises the provider by it.
        edit([&] { daliInterface = TarnelOperations::createDaliInterface(); });
    }
    // Chooses a property of the DALI interface's first group for that end.
    void chooseDaliScene(ConfigureInteractionBindingsHelper& helper, QWidget* card)
    {
        click(card);
        ASSERT_EQ(helper.getCurrentPage(), helper.propertyPage());
        clickText(*helper.propertyPage()->view(), QStringLiteral("DALI Scene"));
        // Two questions may follow the property: which object and which instance of it. Both are
        // answered if they are asked and skipped otherwise, so the method works for a source as
        // well as for a sink.
        if (helper.getCurrentPage() == helper.providerPage())
            clickRow(*helper.providerPage()->view(), [&](const QModelIndex& index) {
                return index.data(Qt::UserRole).value<InteractionPropertyProvider>().second == daliInterface;
            });
        // Accepts any row and thus takes the first instance; the tests do not depend on which
        // group it is.
        if (helper.getCurrentPage() == helper.instancePage())
            clickRow(*helper.instancePage()->view(), [](const QModelIndex&) { return true; });
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
    }
    // A number-to-scene mapping with the first space as sink: the editor
    // shown, two of its scenes dropped onto slot 3 as a drag from its card
    // list carries them.
    Ids buildMapping(ConfigureInteractionBindingsHelper& helper)
    {
        click(qobject_cast<QToolButton*>(helper.listPage()->objectView()->toolBar()->widgetForAction(
            helper.listPage()->objectView()->action(ObjectViewWidget::AddAction))));
        chooseDaliScene(helper, helper.summaryPage()->sourceCard());
        chooseEnd(helper, helper.summaryPage()->sinkCard(), QStringLiteral("Active Scene"), 0);
        click(helper.summaryPage()->transformCard());
        // EXPECT and an early return are used from here on, because the fatal ASSERT macros of
        // GoogleTest compile in functions returning void and this one returns the expected ids.
        EXPECT_EQ(helper.getCurrentPage(), helper.transformPage());
        clickText(*helper.transformPage()->view(), QStringLiteral("Mapping"));
        EXPECT_EQ(helper.getCurrentPage(), helper.editTransformPage());
        auto* mapping = helper.editTransformPage()->findChild<SceneLookupTransformWidget*>();
        EXPECT_TRUE(mapping && mapping->isVisible());
        if (!mapping)
            return {};
        // One row for each number from 0 to 15, the same range that the number test later finds as
        // minimum and maximum for a DALI end.
        EXPECT_EQ(mapping->lookupModel()->rowCount(), 16);
        EXPECT_TRUE(mapping->cardList()->isEnabled());
        QAbstractItemModel* cards = mapping->cardList()->model();
        const QModelIndex first = ArchiveObjectModel::indexOfObject(cards, scenes[0]);
        const QModelIndex last = cards->index(cards->rowCount() - 1, 0);
        // The two cards must be different. With a single scene in the space the first and last
        // index would coincide and one slot would be filled instead of two.
        EXPECT_TRUE(first.isValid() && last.isValid() && first != last);
        mapping->cardList()->selectionModel()->select(first, QItemSelectionModel::Select);
        mapping->cardList()->selectionModel()->select(last, QItemSelectionModel::Select);
        // The payload is what the card list itself would give to a drag, so both sides of the drag
        // and drop format are exercised. No QDrag takes it over here, therefore the test owns it.
        std::unique_ptr<QMimeData> drag(mapping->cardList()->selectionMimeData());
        EXPECT_NE(drag, nullptr);
        if (!drag)
            return {};
        QAbstractItemModel* table = mapping->lookupList()->model();
        // Row and column -1 with a valid parent is Qt's form for a drop onto an item, here slot 3,
        // as opposed to a drop between rows. Acceptance is asked first, as a view does while the
        // drag hovers.
        EXPECT_TRUE(table->canDropMimeData(drag.get(), Qt::CopyAction, -1, -1, table->index(3, 0)));
        EXPECT_TRUE(table->dropMimeData(drag.get(), Qt::CopyAction, -1, -1, table->index(3, 0)));
        QCoreApplication::processEvents();
        // 0xFFFFFFFF stands for an empty slot. With two dropped scenes A and B the expected list
        // has A at index 3, B at index 4 and this value in the other fourteen places.
        Ids expected(16, 0xFFFFFFFFu);
        // The order is read from the selection rather than assumed to be first card, then last,
        // because the drop fills consecutive slots in the order in which the selection hands the
        // cards over.
        const QModelIndexList order = mapping->cardList()->selectionModel()->selectedIndexes();
        for (int i = 0; i < order.size(); ++i)
            expected[std::size_t(3 + i)] = order[i].data(ArchiveObjectModel::ObjectIdRole).toUInt();
        return expected;
    }
    // Scene numbers for the first space's scenes sent to the DALI group: the
    // first two get 5 through Edit and the dialog.
    Ids numberTwoScenes(ConfigureInteractionBindingsHelper& helper, bool finishDialog = true)
    {
        click(qobject_cast<QToolButton*>(helper.listPage()->objectView()->toolBar()->widgetForAction(
            helper.listPage()->objectView()->action(ObjectViewWidget::AddAction))));
        // The ends are the reverse of the mapping: the space's scene is the source and the DALI
        // group the sink, so each scene is given a number instead of each number a scene.
        chooseEnd(helper, helper.summaryPage()->sourceCard(), QStringLiteral("Active Scene"), 0);
        chooseDaliScene(helper, helper.summaryPage()->sinkCard());
        click(helper.summaryPage()->transformCard());
        clickText(*helper.transformPage()->view(), QStringLiteral("Number"));
        EXPECT_EQ(helper.getCurrentPage(), helper.editTransformPage());
        auto* numbers = helper.editTransformPage()->findChild<SceneNumberTransformWidget*>();
        EXPECT_TRUE(numbers && numbers->isVisible());
        if (!numbers)
            return {};
        QListView* list = numbers->list();
        const QModelIndex a = list->model()->index(0, 0);
        const QModelIndex b = list->model()->index(1, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(a).center());
        // The Control key adds the second row to the selection; a plain click would replace the
        // first. Both rows have to be selected for one edit to reach two scenes.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(b).center());
        QCoreApplication::processEvents();
        auto* edit = qobject_cast<QToolButton*>(
            numbers->findChild<QToolBar*>()->widgetForAction(numbers->editAction()));
        EXPECT_TRUE(edit && edit->isEnabled());
        if (!edit)
            return {};
        // The dialog is checked right after this click returns, so it opens without a blocking
        // event loop of its own. That is why no timer is needed here, unlike when the helper is
        // opened.
        QTest::mouseClick(edit, Qt::LeftButton);
        NumberInputDialog* dialog = numbers->numberDialog();
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClicks(dialog->spinBox(), QStringLiteral("5"));
        // The picture test passes false to keep the dialog on screen for its grab. It then has to
        // close the dialog itself before the helper can be finished.
        if (finishDialog)
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The ids are read after the edit through the same two plain indexes. The edit may change
        // the numbers in these rows but must leave the rows in place.
        return {a.data(ArchiveObjectModel::ObjectIdRole).toUInt(), b.data(ArchiveObjectModel::ObjectIdRole).toUInt()};
    }
    // Stays 0 until addDaliInterface has run, so chooseDaliScene is of use after that call.
    std::uint32_t daliInterface = 0;

    static void type(QDoubleSpinBox* box, const QString& text)
    {
        box->setFocus();
        // Typing replaces the selection, so "37.5" takes the place of the old 50.00. In a Qt spin
        // box selectAll() leaves out the suffix, and the percent sign therefore stays.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Looks at ids 0 to 999 and returns the first committed binding whose transform is of the
    // wanted class, or null. Uncommitted edits are not seen. A test that wants a definite result
    // should create one binding per transform class, as those below do.
    template <typename Definition>
    static std::shared_ptr<const Definition> storedTransform()
    {
        for (std::uint32_t id = 0; id < 1000; ++id)
            if (auto binding = Archive::findCommittedObject<InteractionBinding>(id))
                if (auto found = std::dynamic_pointer_cast<const Definition>(binding->getTransform()))
                    return found;
        return nullptr;
    }
    // The custom advance: all scenes of the first space, the last moved to
    // the front and the second removed.
    Ids editAdvance(ConfigureInteractionBindingsHelper& helper)
    {
        openTransform(helper, QStringLiteral("Push Button"), 0, QStringLiteral("Active Scene"), 0,
                      QStringLiteral("Advance"));
        auto* advance = helper.editTransformPage()->findChild<SceneAdvanceTransformWidget*>();
        EXPECT_TRUE(advance && advance->isVisible());
        if (!advance)
            return {};
        EXPECT_EQ(helper.editTransformPage()->prompt()->text(), "Edit the Advance properties");
        // Segment data 2 is the custom choice. Finding the segment by its data keeps this
        // independent of its position and of its text, which contains the space's name.
        advance->contentControl()->clickSegment(advance->contentControl()->findData(2));
        QCoreApplication::processEvents();
        // A copy taken before the subset is changed, since the expected order is worked out from
        // the original one.
        const Ids all = advance->subset().subset();
        EXPECT_GE(all.size(), 4u);
        if (all.size() < 4u)
            return {};
        // The reorder is made on the subset object and the removal on a card. Events are processed
        // between the two so that the card view has laid out the new order before a position in it
        // is clicked.
        advance->subset().move(all.back(), 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(AppTest::clickCardAction(*advance->subsetWidget()->includedView(), all[1]));
        QCoreApplication::processEvents();
        // With scenes a, b, c, d the move gives d, a, b, c and removing b leaves d, a, c. The two
        // named ids supply d and a; the inserted range, from the third up to but without the last,
        // supplies c.
        Ids expected{all.back(), all[0]};
        expected.insert(expected.end(), all.begin() + 2, all.end() - 1);
        return expected;
    }
};

TEST_F(TransformEditorsInProgram, AThresholdAToggleAndACustomAdvanceAreStoredAsEdited)
{
    // Lives outside the callback because it is filled while the helper is open and compared after
    // it has closed.
    Ids expectedScenes;
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        openTransform(helper, QStringLiteral("Intensity Master"), 0, QStringLiteral("Suppress Schedule"), 0,
                      QStringLiteral("Threshold"));
        auto* threshold = helper.editTransformPage()->findChild<FractionThresholdTransformWidget*>();
        ASSERT_NE(threshold, nullptr);
        ASSERT_TRUE(threshold->isVisible());
        EXPECT_EQ(threshold->thresholdBox()->text(), "50.00%");
        type(threshold->thresholdBox(), QStringLiteral("37.5"));
        // The side is picked by its boolean data: false is the side below the threshold. The
        // default is above, so this click changes a value.
        threshold->sideControl()->clickSegment(threshold->sideControl()->findData(QVariant(false)));
        finishBinding(helper);

        openTransform(helper, QStringLiteral("Push Button"), 0, QStringLiteral("Intensity Master"), 1,
                      QStringLiteral("Toggle"));
        auto* toggle = helper.editTransformPage()->findChild<FractionPairTransformWidget*>();
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(toggle->isVisible());
        // Segment 0 is "No change". The Off side is given it while the On side gets a level, so a
        // mix-up of the two sides would show in the stored values.
        toggle->control(FractionPairTransformWidget::Off)->clickSegment(0);
        type(toggle->spinBox(FractionPairTransformWidget::On), QStringLiteral("80"));
        finishBinding(helper);

        expectedScenes = editAdvance(helper);
        finishBinding(helper);
        // This third kind of Finish, on the list page, closes the helper with its bindings kept.
        // Without it runHelper would find the helper open and cancel it.
        press(helper.finishButton());
    });
    EXPECT_EQ(shownHelper(), nullptr);
    const auto threshold = storedTransform<FractionThresholdTransformDefinition>();
    ASSERT_NE(threshold, nullptr);
    // The box works in percent and the definition in fractions: 37.5 typed becomes 0.375 stored,
    // and 80 becomes 0.8 further down.
    EXPECT_DOUBLE_EQ(threshold->getThreshold(), 0.375);
    EXPECT_FALSE(threshold->getOnWhenAbove());
    const auto toggle = storedTransform<FractionPairTransformDefinition>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getOffLevel(), FractionPairTransformDefinition::NoChange);
    EXPECT_DOUBLE_EQ(toggle->getOnLevel(), 0.8);
    const auto advance = storedTransform<SceneAdvanceTransformDefinition>();
    ASSERT_NE(advance, nullptr);
    EXPECT_EQ(advance->getAdvanceContent(), SceneAdvanceTransformDefinition::CustomScenes);
    // Vectors compare element by element, so this checks the order made by the move as well as the
    // removal.
    EXPECT_EQ(advance->getScenes(), expectedScenes);
    EXPECT_GE(expectedScenes.size(), 3u);
}

TEST_F(TransformEditorsInProgram, ASecondLanguageRetranslatesAnOpenPropertiesPage)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/test_translations/interaction_editors_test_fr.qm")));
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        openTransform(helper, QStringLiteral("Intensity Master"), 0, QStringLiteral("Suppress Schedule"), 0,
                      QStringLiteral("Threshold"));
        auto* threshold = helper.editTransformPage()->findChild<FractionThresholdTransformWidget*>();
        ASSERT_NE(threshold, nullptr);
        // Takes the first label found under the editor as the caption. value(0) yields null for an
        // empty list, where indexing would be out of range.
        auto* question = threshold->findChildren<QLabel*>().value(0);
        ASSERT_NE(question, nullptr);
        // The caption of the threshold field, with its Alt letter.
        const auto shown = [&] { return QString(question->text()).remove(QLatin1Char('&')); };
        EXPECT_FALSE(mnemonicOf(question->text()).isNull());
        EXPECT_EQ(shown(), "At what level would you like the threshold?");
        EXPECT_EQ(helper.editTransformPage()->prompt()->text(), "Edit the Threshold properties");
        // Finds the segment through its boolean data, which is the same in each language, and
        // reads the text it shows at that moment.
        const auto sideText = [&](bool above) {
            return threshold->sideControl()->segments()[std::size_t(threshold->sideControl()->findData(QVariant(above)))].text;
        };
        // Installing a translator makes Qt send language change events to the application and its
        // windows. Processing events lets those still queued arrive before the texts are read.
        QCoreApplication::installTranslator(&french);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), QString::fromUtf8("À quel niveau placer le seuil ?"));
        EXPECT_EQ(helper.editTransformPage()->prompt()->text(), QString::fromUtf8("Modifier les propriétés du seuil"));
        EXPECT_EQ(sideText(false), "Sous le seuil");
        EXPECT_EQ(sideText(true), QString::fromUtf8("Au-dessus du seuil"));
        // The language change touched no value of the working copy.
        const auto copy = std::dynamic_pointer_cast<FractionThresholdTransformDefinition>(helper.editor().editCopy());
        ASSERT_NE(copy, nullptr);
        // Compared exactly, because 0.5 is the untouched default. If renewing the texts reloaded
        // the controls and wrote a value back, this is where it would show.
        EXPECT_EQ(copy->getThreshold(), 0.5);
        EXPECT_TRUE(copy->getOnWhenAbove());
        // Removal sends the same kind of event, so the checks after it prove that the page can
        // return to its source texts as well as leave them.
        QCoreApplication::removeTranslator(&french);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), "At what level would you like the threshold?");
        EXPECT_EQ(sideText(false), "Below the threshold");
    });
    // Covers a fatal assertion that left the callback before its own removal. Removing a
    // translator that is not installed just returns false.
    QCoreApplication::removeTranslator(&french);
}

TEST_F(TransformEditorsInProgram, AMappingByDropAndNumbersByDialogAreStoredAsEdited)
{
    addDaliInterface();
    Ids mapped;
    Ids numbered;
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        mapped = buildMapping(helper);
        finishBinding(helper);
        numbered = numberTwoScenes(helper);
        finishBinding(helper);
        press(helper.finishButton());
    });
    EXPECT_EQ(shownHelper(), nullptr);
    const auto mapping = storedTransform<SceneLookupTransformDefinition>();
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->getScenes(), mapped);
    // The expected list is computed from the selection too. These two checks make sure that it has
    // filled slots, as two entirely empty lists would also compare equal.
    EXPECT_NE(mapped[3], 0xFFFFFFFFu);
    EXPECT_NE(mapped[4], 0xFFFFFFFFu);
    const auto numbers = storedTransform<SceneNumberTransformDefinition>();
    ASSERT_NE(numbers, nullptr);
    ASSERT_EQ(numbered.size(), 2u);
    // The test sets no range, so 0 and 15 come with the DALI sink. The number 5 is given to both
    // scenes, which shows that two scenes may share a number.
    EXPECT_EQ(numbers->getMinNumber(), 0);
    EXPECT_EQ(numbers->getMaxNumber(), 15);
    EXPECT_EQ(numbers->getSceneNumbers(),
              (SceneNumberTransformDefinition::SceneNumbers{{numbered[0], 5}, {numbered[1], 5}}));
}

// Run on a virtual display by the test below: the mapping editor with
// filled and empty slots, and the scene-number editor with its dialog open.
TEST_F(TransformEditorsInProgram, LookupEditorsGrabbedFromTheScreen)
{
    // The variable serves as a switch and as the path prefix: an ordinary run has it unset and
    // skips, while a picture run writes its files under it.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_LOOKUP_EDITORS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TransformEditorsPicture.TheMappingAndNumberEditorsAreDrawn";
    addDaliInterface();
    // Puts the window at the screen's origin to keep as much of it as possible inside the captured
    // area.
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    bool shot = false;
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        // Saves the whole screen and appends the part's position to the places file. The reader
        // matches pictures and positions by index, so the order of the calls has to equal the
        // order of its names. A null part ends the grab with a failure.
        const auto grab = [&](QWidget* part, const char* name) {
            ASSERT_NE(part, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(part->window()));
            // Being exposed does not mean that painting has ended; half a second of running events
            // gives the contents time to appear.
            QTest::qWait(500);
            // The picture covers the screen, so the rectangle is in global coordinates. A part 300
            // by 200 pixels at (40, 60) is written as the line "40 60 300 200".
            const QRect area(part->mapToGlobal(QPoint(0, 0)), part->size());
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ASSERT_FALSE(picture.isNull());
            ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32)
                            .save(prefix + QString::fromLatin1(name) + QStringLiteral(".png")));
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toLatin1());
        };
        buildMapping(helper);
        auto* mapping = helper.editTransformPage()->findChild<SceneLookupTransformWidget*>();
        grab(mapping ? mapping->lookupList() : nullptr, "slots");
        finishBinding(helper);
        numberTwoScenes(helper, false);
        auto* numbers = helper.editTransformPage()->findChild<SceneNumberTransformWidget*>();
        ASSERT_NE(numbers, nullptr);
        grab(numbers->numberDialog()->frame(), "dialog");
        // The helper closes only without the dialog over it, and with its
        // bindings finished, without a question.
        numbers->numberDialog()->reject();
        QCoreApplication::processEvents();
        finishBinding(helper);
        press(helper.finishButton());
        shot = true;
    });
    EXPECT_TRUE(shot);
}

TEST(TransformEditorsPicture, TheMappingAndNumberEditorsAreDrawn)
{
    // The run that has the variable set is the one started by this test. Skipping there keeps it
    // from starting a further one.
    if (!qEnvironmentVariable("KIVORRA_TEST_LOOKUP_EDITORS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // The directory has to live until the pictures have been read, so it belongs to the test and
    // not to a narrower scope.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("lookup-editors-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_LOOKUP_EDITORS_PICTURE"), prefix,
                                            QStringLiteral("TransformEditorsInProgram.LookupEditorsGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // One line is written for each completed grab, so a smaller number means that one was given
    // up. The count is settled before places is indexed below.
    ASSERT_EQ(places.size(), 2u);
    const std::array<const char*, 2> names{"slots", "dialog"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QImage picture(prefix + QString::fromLatin1(names[i]) + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << names[i];
        // Cuts the part down to what lies on the screen. The size checks then fail for an editor
        // that was mostly or wholly outside the captured area.
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_GT(area.width(), 100) << names[i];
        ASSERT_GT(area.height(), 60) << names[i];
        // A blank area has one colour or very few. Text and controls with smoothed edges give more
        // than six, so the check shows that something was drawn without tying it to exact pixels.
        EXPECT_GT(TestSupport::colourCount(picture, area), 6) << names[i] << ": not blank";
    }
}

// Run on a virtual display by the test below: the Toggle and the custom
// Advance editors grabbed from the screen.
TEST_F(TransformEditorsInProgram, EditorsGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_TRANSFORM_EDITORS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TransformEditorsPicture.TheToggleAndAdvanceEditorsAreDrawn";
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    bool shot = false;
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        // Writes a full-screen picture and a line with the part's global rectangle. The toggle has
        // to be grabbed before the advance, as the reading test names them in that order.
        const auto grab = [&](QWidget* part, const char* name) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(part->window()));
            QTest::qWait(500);
            const QRect area(part->mapToGlobal(QPoint(0, 0)), part->size());
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ASSERT_FALSE(picture.isNull());
            ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32)
                            .save(prefix + QString::fromLatin1(name) + QStringLiteral(".png")));
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toLatin1());
        };
        openTransform(helper, QStringLiteral("Push Button"), 0, QStringLiteral("Intensity Master"), 1,
                      QStringLiteral("Toggle"));
        grab(helper.editTransformPage()->findChild<FractionPairTransformWidget*>(), "toggle");
        // Cancel on the properties page leads to the summary and not to the list, so a second step
        // back is needed before another binding can be begun.
        press(helper.cancelButton());
        // runHelper sets its own handler after this work has returned. Cancelling the summary in
        // the middle of the work therefore needs one now, so that the editor is reset and the list
        // shown without a question.
        helper.summaryPage()->setCancelHandler([&helper] {
            helper.editor().reset();
            helper.goBackToPage(ConfigureInteractionBindingsHelper::BindingsList);
            return false;
        });
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        // Starts from the list page, where the handler above has led. The binding is left
        // unfinished on its properties page after the grab, and runHelper's cancelling drops it.
        editAdvance(helper);
        grab(helper.editTransformPage()->findChild<SceneAdvanceTransformWidget*>(), "advance");
        shot = true;
    });
    EXPECT_TRUE(shot);
}

TEST(TransformEditorsPicture, TheToggleAndAdvanceEditorsAreDrawn)
{
    // Stops the started run, which has this variable set, from starting itself again.
    if (!qEnvironmentVariable("KIVORRA_TEST_TRANSFORM_EDITORS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("transform-editors-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_TRANSFORM_EDITORS_PICTURE"), prefix,
                                            QStringLiteral("TransformEditorsInProgram.EditorsGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const std::array<const char*, 2> names{"toggle", "advance"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QImage picture(prefix + QString::fromLatin1(names[i]) + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << names[i];
        const QRect area = places[i].intersected(picture.rect());
        // The width limit is 200 here, against 100 for the slots and the dialog, since both parts
        // are whole editor widgets.
        ASSERT_GT(area.width(), 200) << names[i];
        ASSERT_GT(area.height(), 60) << names[i];
        EXPECT_GT(TestSupport::colourCount(picture, area), 6) << names[i] << ": not blank";
    }
}

} // namespace InteractionTransformEditorsInProgramTestFile
