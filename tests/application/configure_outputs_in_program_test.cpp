// The output configuration helper in the running application: the real
// engine and main window, offscreen, with a new project activated. The helper
// is opened from the main menu's "Configure outputs"; universes are created
// by typing ranges into its real create pages, and Finish keeps the run as
// one "Configure outputs" undo step (none when nothing changed). The modal
// run is driven by single-shot timers.

#include "appengine/app/application_translator.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/kinet_address_typing.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "helpers/configure_outputs/add_discovered_kinet_outputs_page.h"
#include "helpers/configure_outputs/add_kinet_outputs_from_library_page.h"
#include "helpers/configure_outputs/configure_output_properties_helper_page.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_outputs/configure_outputs_property_widget.h"
#include "helpers/configure_outputs/create_art_net_universe_helper_page.h"
#include "helpers/configure_outputs/create_kinet_outputs_page.h"
#include "helpers/configure_outputs/create_sacn_universe_helper_page.h"
#include "helpers/configure_outputs/discover_kinet_outputs_page.h"
#include "helpers/configure_outputs/kinet_outputs_delegate.h"
#include "helpers/configure_outputs/kinet_outputs_page.h"
#include "helpers/configure_outputs/kinet_role_to_column_mapper.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/configure_outputs/universe_helper_page.h"
#include "helpers/configure_outputs/universe_item_delegate.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/incomplete_reason_label.h"
#include "kinet/discovered_kinet_power_supplies.h"
#include "kinet/kinet_power_supply_library.h"
#include "kinet/kinet_test_environment.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "models/universe_filter_model.h"
#include "models/universe_model.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "node_network/loopback_host_interface.h"
#include "node_network/network_interface_monitor.h"
#include "operations/fixture_creation.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/segmented_control.h"
#include "property_models/configure_outputs_property_model.h"
#include "style/abstract_vesko_item_delegate.h"
#include "style/card_style.h"
#include "style/information_popup_button.h"
#include "style/object_view_widget.h"
#include "style/switch_control.h"
#include "style/universe_range_edit.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "widgets/patch/patch_replace_question.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAddressEntry>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>
#include <QUndoStack>
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ConfigureOutputsInProgramTestFile {

// Opens the output configuration helper in the activated application, works it with clicks and
// keys, and compares the project, the undo stack and the shown words with what the run should
// leave. The runs go through runHelper(), which queues the test's body, triggers the menu action
// and returns once the helper is gone; choose(), type() and the answer functions act inside that
// body. Many results are collected by reference and checked after the run, because a fatal
// assertion in a lambda leaves just that lambda. The derived fixtures add the settings page, a
// fake supply or a host network to the same engine and project.
class ConfigureOutputsInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }
    void addContent() override { addNewProjectContent(); }
    // The stack a finished run leaves its one step on. One test also compares it with
    // activeStack() after the helper closed, to see that no other stack stays active once the run
    // is over.
    QUndoStack& stack() const { return *engine->services().undoFramework().baseStack(); }
    // Waits for the timeline's pending work first and delivers the queued events second, so that
    // what the work posted has reached the models and widgets too. Call it between an action that
    // changes the project and the check that reads the result; in the reverse order the check
    // could see the state before the change.
    static void settle()
    {
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
    }
    // The helper is created behind the menu action, so the tests find it among the application's
    // widgets. Hidden widgets are in that list as well, hence the visibility test. Null means that
    // no helper is on screen, which runHelper() expects after the run and takes as a failure at
    // its start.
    static ConfigureOutputsHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureOutputsHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // The stored numbers of the project's universes of one protocol, in list order.
    std::vector<std::uint32_t> numbers(OutputProtocol protocol) const
    {
        // Universes of the other protocols are passed over, so a caller can compare with a literal
        // list although a new project already holds its DMX outputs.
        std::vector<std::uint32_t> found;
        UniverseModel& model = engine->universeModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.data(UniverseModel::OutputTypeRole).toInt() == int(protocol))
                found.push_back(index.data(UniverseModel::SortKeyRole).toUInt());
        }
        // Ascending order makes the comparison independent of how the model lists its rows.
        // Duplicates are kept: a universe created twice would show up as a repeated number.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Opens the helper as the user does, from the main menu, and runs `work`
    // while it is shown; `work` ends the helper.
    void runHelper(const std::function<void(ConfigureOutputsHelper&)>& work)
    {
        // The checks on the action come before the body is queued. A fatal one leaves runHelper()
        // with nothing pending, so no timer can fire later with references to a frame that is
        // gone.
        QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
        ASSERT_NE(configure, nullptr);
        ASSERT_TRUE(engine->gui().mainMenu()->actions().contains(configure));
        ASSERT_TRUE(configure->isEnabled());
        ASSERT_TRUE(configure->isVisible());
        EXPECT_EQ(configure->text(), "Configure outputs");
        // Becomes true only when the queued body ran and found a helper. If the action opened
        // nothing, the expectation after trigger() reports it; otherwise the test's own checks
        // would compare untouched locals.
        bool ran = false;
        // Queued before the action is triggered, because trigger() does not return while the
        // helper is open: the timer fires in the event loop that the helper runs. The captures by
        // reference rely on that, since the frame of runHelper() is still alive then. The body has
        // to end the helper on each path it takes, or trigger() keeps waiting.
        QTimer::singleShot(0, [&] {
            ConfigureOutputsHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            work(*helper);
        });
        configure->trigger();
        EXPECT_TRUE(ran);
        // Looks again for a visible helper, so a run that returned but left its window behind is
        // caught here and not in the next run, where shownHelper() could pick the old one.
        EXPECT_EQ(shownHelper(), nullptr);
        // Lets the closing of the run take effect, so that callers can read models and stack
        // directly after runHelper().
        settle();
    }
    // Chooses a protocol by clicking its card, whose item id is the protocol's value. The
    // assertion leaves just this function when there is no such card, so callers that depend on
    // the page check getCurrentPage() themselves.
    static void choose(ConfigureOutputsHelper& helper, OutputProtocol protocol)
    {
        QAbstractButton* card = helper.protocolPage()->itemWidget(int(protocol));
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton);
    }
    // Replaces the whole text with key events, as a user would, so the edit judges each character
    // as it comes in. Selecting all and deleting first makes the result independent of what an
    // earlier case typed; an empty text just clears the field.
    static void type(UniverseRangeEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Two fixtures, "Wash 1" and "Wash 2", of a two-element model of four
    // channels an element, patched one after the other from channel 0.
    std::vector<std::uint32_t> patchTwoWashes(std::uint32_t universeId)
    {
        // Collects the ids in creation order; the callers rely on index 0 being "Wash 1" and index
        // 1 being "Wash 2".
        std::vector<std::uint32_t> fixtures;
        // Model, fixtures and patch are made in one edit, so undoing a later helper run leaves
        // them in the project and takes back just what the helper did.
        edit([&](TimelineBuilder::Operations& operations) {
            auto model = std::make_shared<FixtureModel>();
            model->getSpec().key = FixtureModelKey(12, 34, 1);
            model->getSpec().name = QStringLiteral("Wash");
            // Both elements use the same patch block: point 0 with four channels. Each element
            // therefore needs one patch record of four channels further down, which gives two
            // records for a fixture.
            for (int i = 0; i < 2; ++i) {
                FixtureModelElement element;
                element.elementIndex = std::uint16_t(i);
                PatchPointData block;
                block.patchPoint = 0;
                block.channelCount = 4;
                element.patchPoints.push_back(block);
                model->addElement(element);
            }
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            // Fills in modelId, which starts as the invalid id. The lookup on the next line and
            // the fixture settings below both need the id, so the model has to be added first.
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
            UsageTracker::addFixtureModel(*Archive::findCommittedObject<FixtureModel>(modelId));
            TarnelOperations::FixtureSettings settings;
            settings.modelKey = model->getSpec().key;
            settings.modelId = std::uint32_t(modelId);
            settings.userNumber = 1;
            const auto created =
                TarnelOperations::createFixtures({QPoint(0, 50), QPoint(100, 50)}, settings,
                                                 TarnelOperations::FixtureInstanceSettings(), {}, operations);
            // Needs the id of a universe that exists already. The records added below all go to
            // this one object, whatever its protocol: the tests pass Art-Net, sACN and KiNET
            // universes.
            const auto universe = Archive::editObject<Universe>(Archive::ObjectId(universeId));
            // Runs on across both fixtures and is not reset between them. The four records start
            // at channels 0, 4, 8 and 12, so two fixtures of two elements fill channels 0 to 15
            // without overlap.
            std::uint16_t channel = 0;
            for (const auto& fixture : created.fixtures) {
                // The id is stored before the name is set, because the name takes its number from
                // the size of the list: the first fixture sees size 1 and becomes "Wash 1".
                fixtures.push_back(fixture.fixtureId);
                Archive::editObject<Fixture>(Archive::ObjectId(fixture.fixtureId))
                    ->setUserName(QStringLiteral("Wash %1").arg(fixtures.size()));
                for (const std::uint32_t element :
                     Archive::findCommittedObject<Fixture>(fixture.fixtureId)->getElementIds()) {
                    PatchRecord record;
                    record.objectId = element;
                    record.value = 0;
                    record.startChannel = channel;
                    record.channelCount = 4;
                    universe->addPatchRecord(record);
                    // The sum of a 16-bit channel and 4 is an int, so it is cast back explicitly
                    // to the type the record uses.
                    channel = std::uint16_t(channel + 4);
                }
            }
        });
        return fixtures;
    }
    // One supply added from the library on the KiNET page, back on its
    // list: the list's view, or null when the helper went elsewhere.
    QListView* addKinetSupplyFromLibrary(ConfigureOutputsHelper& helper)
    {
        // Takes the library page as it opens, with whatever type and quantity it offers, and
        // presses Add, so callers must not count on a particular number of ports. They get the one
        // new supply as the first row.
        choose(helper, OutputProtocol::Kinet);
        helper.kinetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::mouseClick(helper.createKinetPage()->itemWidget(int(CreateKinetOutputsPage::FromLibrary)),
                          Qt::LeftButton);
        helper.finishButton()->click();
        // The new supply has to reach the list before callers ask for the index and the rectangle
        // of its card.
        settle();
        if (helper.getCurrentPage() != helper.kinetPage())
            return nullptr;
        // Also null if the page's view is not a QListView. Callers need that class for
        // modelColumn(), the column whose index the card is drawn from.
        return qobject_cast<QListView*>(helper.kinetPage()->objectView()->view());
    }
    // The text of the shown message overlay, its button of that text clicked.
    static QString answerOverlay(const QString& button)
    {
        // Stays empty when no overlay is visible, so a caller that compares the text also learns
        // that nothing was asked.
        QString text;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* overlay = qobject_cast<VeskoMessageOverlayDialog*>(widget); overlay && overlay->isVisible()) {
                // Read before a button is clicked, because the click ends the question. Button
                // texts have to match exactly; with no match nothing is clicked and the question
                // stays open.
                text = overlay->header()->subtitleLabel()->text();
                for (QAbstractButton* candidate : overlay->buttonBox()->buttons())
                    if (candidate->text() == button)
                        candidate->click();
            }
        return text;
    }
    // Clicks the button of that text on the shown message overlays.
    static int answerOverlays(const QString& button)
    {
        // Counts the visible overlays and not the clicks, so callers can tell "asked once" from
        // "not asked". An overlay without a button of that text is counted too, but it stays open.
        int shown = 0;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* overlay = qobject_cast<VeskoMessageOverlayDialog*>(widget); overlay && overlay->isVisible()) {
                ++shown;
                for (QAbstractButton* candidate : overlay->buttonBox()->buttons())
                    if (candidate->text() == button)
                        candidate->click();
            }
        return shown;
    }
};

// Follows one range from the empty list to the project and back: typed, added, listed, finished as
// a single step, undone and redone. What the list shows is stored during the run, because the
// pages are gone by the time it is compared.
TEST_F(ConfigureOutputsInProgram, ArtNetUniversesAddedFromATypedRangeAreOneConfigureOutputsStep)
{
    // The number of steps before the run is also the index of the step the run adds, which is why
    // text(steps) names it further down.
    const int steps = stack().count();
    ASSERT_TRUE(numbers(OutputProtocol::ArtNet).empty());
    bool stayedOpen = false;
    bool backOnList = false;
    QString header;
    QString emptyHeader;
    bool deleteHiddenWhenEmpty = false;
    bool deleteShownWithRows = false;
    runHelper([&](ConfigureOutputsHelper& helper) {
        EXPECT_EQ(helper.title(), "Configure Outputs");
        EXPECT_EQ(helper.protocolPage()->count(), 4);
        choose(helper, OutputProtocol::ArtNet);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.artNetPage()));
        // The header is read before Add and again after it, since the same label tells an empty
        // list from a filled one.
        emptyHeader = helper.artNetPage()->header()->text();
        deleteHiddenWhenEmpty =
            !helper.artNetPage()->objectView()->action(ObjectViewWidget::DeleteAction)->isVisible();
        helper.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.createArtNetPage()));
        // One button serves several purposes: on this page finishButton() adds the range and goes
        // back to the list, and on the list it ends the helper. The two clicks in this run
        // therefore do different things.
        EXPECT_EQ(helper.finishButton()->text(), "Add");
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // A number named twice makes one universe.
        type(helper.createArtNetPage()->rangeEdit(), QStringLiteral("1-4, 3"));
        EXPECT_EQ(helper.createArtNetPage()->pendingAddresses().size(), 4);
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        helper.finishButton()->click();
        // Adding changes the project, so the page, the header and the Delete action are read only
        // after that change has reached them.
        settle();
        stayedOpen = helper.isVisible();
        backOnList = helper.getCurrentPage() == static_cast<HelperPage*>(helper.artNetPage());
        header = helper.artNetPage()->header()->text();
        deleteShownWithRows = helper.artNetPage()->objectView()->action(ObjectViewWidget::DeleteAction)->isVisible();
        // The count on the protocol card follows.
        EXPECT_EQ(helper.protocolPage()->universeCount(int(OutputProtocol::ArtNet)), 4);
        helper.finishButton()->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(backOnList);
    EXPECT_EQ(emptyHeader, "There are no Art-Net outputs");
    EXPECT_EQ(header, "Art-Net Outputs");
    EXPECT_TRUE(deleteHiddenWhenEmpty);
    EXPECT_TRUE(deleteShownWithRows);
    EXPECT_EQ(numbers(OutputProtocol::ArtNet), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // Guards the text(steps) below: without exactly one new step that index would name nothing, or
    // not the last step.
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Configure outputs");
    EXPECT_EQ(engine->services().undoFramework().activeStack(), &stack());

    // Undo first deselects the universes it removes.
    const std::vector<std::uint32_t> made = numbers(OutputProtocol::ArtNet);
    // Indexed by object id, not by universe number, so its 80 bits have to reach past the ids of
    // the universes made here. A project that hands out higher ids needs a larger size in both
    // places.
    Pellin::Bitvector all(80);
    UniverseModel& model = engine->universeModel();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data(UniverseModel::OutputTypeRole).toInt() == int(OutputProtocol::ArtNet))
            all.set(model.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
    // Selects the new universes just before the undo, so that the undo meets a selection of the
    // very objects it removes.
    engine->services().selectionManager().selectUniverses(all, 5);
    stack().undo();
    settle();
    EXPECT_TRUE(numbers(OutputProtocol::ArtNet).empty());
    Pellin::Bitvector selected = engine->services().selectionManager().selection(Universe::_getArrayId());
    // Brought to the length of the other set, so that the two can be intersected bit by bit. Only
    // the overlap must be empty; a selection of other universes would be fine.
    selected.resize(80);
    EXPECT_FALSE((selected & all).any());
    stack().redo();
    settle();
    EXPECT_EQ(numbers(OutputProtocol::ArtNet), made);
}

// Covers the two ways to end a run that leave nothing on the stack: finishing without having
// edited, and cancelling after a universe was made.
TEST_F(ConfigureOutputsInProgram, FinishWithoutEditsLeavesNoStepAndCancelDiscardsTheRun)
{
    const int steps = stack().count();
    runHelper([](ConfigureOutputsHelper& helper) { helper.finishButton()->click(); });
    EXPECT_EQ(stack().count(), steps);

    int questions = 0;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        type(helper.createSacnPage()->rangeEdit(), QStringLiteral("7"));
        // Adds the universe to the project while the run is still open. The Cancel after it thus
        // has something real to take back, which is why it asks.
        helper.finishButton()->click();
        settle();
        // Cancel on the list asks before the run is discarded.
        QTimer::singleShot(0, [&] { questions += answerOverlays(QStringLiteral("Discard")); });
        // The answer is queued before this click, because the question is up while click() is
        // still running. With the two lines swapped nobody would answer it.
        helper.cancelButton()->click();
    });
    // Exactly one question: none would mean the run was dropped in silence, and more would mean it
    // was asked repeatedly.
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(numbers(OutputProtocol::Sacn).empty());
    EXPECT_EQ(stack().count(), steps);
}

// Typed and shown numbers start at 1, stored ones at 0, so each expected title is the stored
// number plus one. Each case is a run of its own, followed by texts the field must refuse.
TEST_F(ConfigureOutputsInProgram, SacnNumbersAreTypedAndShownFromOne)
{
    struct Case
    {
        QString text;
        std::vector<std::uint32_t> stored;
    };
    // The second case is a range written backwards: "5-2" means 2 to 5 and is stored as 1, 2, 3,
    // 4. The third is the largest number allowed, 63999, stored as 63998. The first mixes a range
    // with single numbers: 8 and 10 become 7 and 9.
    const std::vector<Case> cases = {
        {QStringLiteral("1-4, 8, 10"), {0, 1, 2, 3, 7, 9}},
        {QStringLiteral("5-2"), {1, 2, 3, 4}},
        {QStringLiteral("63999"), {63998}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList titles;
        runHelper([&](ConfigureOutputsHelper& helper) {
            choose(helper, OutputProtocol::Sacn);
            helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
            type(helper.createSacnPage()->rangeEdit(), c.text);
            helper.finishButton()->click();
            settle();
            // Reads the titles through the page's own filter model, so the check covers which rows
            // the page shows and in which order, besides how the numbers are worded.
            UniverseFilterModel* rows = helper.sacnPage()->filterModel();
            for (int row = 0; row < rows->rowCount(); ++row)
                titles << UniverseItemDelegate::titleOf(rows->index(row, 0));
            helper.finishButton()->click();
        });
        EXPECT_EQ(numbers(OutputProtocol::Sacn), c.stored);
        QStringList expected;
        for (std::uint32_t stored : c.stored)
            expected << QString::number(stored + 1);
        // Compared as an ordered list, so the rows have to come in ascending order of their
        // numbers.
        EXPECT_EQ(titles, expected);
        // Takes the case's universes away again; otherwise the next case would find them in the
        // list and in numbers().
        stack().undo();
        settle();
    }
    // Numbers beyond sACN's range and letters are refused: they stay as
    // typed, marked, and nothing can be added.
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        type(helper.createSacnPage()->rangeEdit(), QStringLiteral("64000"));
        // The text must survive the refusal. If the field cut or cleared it, the reason given
        // would speak of something the user no longer sees.
        EXPECT_EQ(helper.createSacnPage()->rangeEdit()->text(), "64000");
        EXPECT_FALSE(RefusedText::reasonOf(*helper.createSacnPage()->rangeEdit()).isEmpty());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        type(helper.createSacnPage()->rangeEdit(), QStringLiteral("ab"));
        EXPECT_EQ(helper.createSacnPage()->rangeEdit()->text(), "ab");
        EXPECT_TRUE(helper.createSacnPage()->pendingAddresses().isEmpty());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // Cancel on the create page returns to the list, and the next visit starts empty.
        helper.cancelButton()->click();
        // No answer was queued for this Cancel: refused letters yield no addresses, so they go
        // without a question, while a valid range that was not added is asked about.
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
        helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        EXPECT_TRUE(helper.createSacnPage()->rangeEdit()->text().isEmpty());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // The first Cancel leaves the create page, the second ends the helper. Neither asks,
        // because the field is empty and the run has changed nothing.
        helper.cancelButton()->click();
        helper.cancelButton()->click();
    });
}

// Text and boxes describe the same addresses, so a change on either side has to reach the other
// without starting a loop that rewrites what the user types. The first half types texts and reads
// the boxes, the second sets boxes and reads the text.
TEST_F(ConfigureOutputsInProgram, ArtNetTextAndBoxesFollowEachOther)
{
    struct Case
    {
        QString text;
        // Texts and not numbers, because an emptied box must be told apart from one that shows 0.
        QString net, subNet, universe;
        bool whole;
        // The boxes can show the text; otherwise they wait, so as not to
        // rewrite it.
        bool shown = true;
    };
    // Empty texts: the box is emptied.
    const std::vector<Case> cases = {
        {QStringLiteral("256-271"), "1", "0", "", true},
        {QStringLiteral("0-7, 256-263"), "0", "0", "", true},
        {QStringLiteral("8-23"), "", "", "", false, false},
        {QStringLiteral("4660"), "18", "3", "4", false},
        {QStringLiteral("1-3"), "", "", "", false, false},
    };
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::ArtNet);
        helper.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        CreateArtNetUniverseHelperPage* page = helper.createArtNetPage();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            // Each case replaces the text of the one before on the same page. The cases that
            // expect empty boxes thus also show that values of an earlier case do not linger.
            type(page->rangeEdit(), c.text);
            EXPECT_EQ(page->netBox()->text(), c.net);
            EXPECT_EQ(page->subNetBox()->text(), c.subNet);
            EXPECT_EQ(page->universeBox()->text(), c.universe);
            EXPECT_EQ(page->wholeSubNetBox()->isChecked(), c.whole);
            // The Universe box has two reasons to be disabled: the boxes cannot show the text at
            // all, or the whole sub-net is meant and a single universe has no say. Net depends on
            // the first reason alone.
            EXPECT_EQ(page->universeBox()->isEnabled(), c.shown && !c.whole);
            EXPECT_EQ(page->netBox()->isEnabled(), c.shown);
        }
        // The boxes write the text: unchecking the whole sub-net of Net 1
        // writes base OR Universe.
        type(page->rangeEdit(), QStringLiteral("256-271"));
        // Set while the whole sub-net is still checked, when this box has no influence on the text
        // yet; it takes effect with the unchecking on the next line.
        page->universeBox()->setValue(5);
        page->wholeSubNetBox()->setChecked(false);
        EXPECT_TRUE(page->universeBox()->isEnabled());
        // Built from what the box holds at this moment: with 5 it is 256 | 5 = 261. The OR works
        // as an addition here, since a universe below 16 does not touch the bits of Net 1.
        EXPECT_EQ(page->rangeEdit()->text(), QString::number(256 | page->universeBox()->value()));
        page->netBox()->setValue(2);
        page->subNetBox()->setValue(1);
        page->universeBox()->setValue(3);
        // Net 2, Sub-Net 1, Universe 3: 2 * 256 + 1 * 16 + 3 = 531.
        EXPECT_EQ(page->rangeEdit()->text(), "531");
        page->wholeSubNetBox()->setChecked(true);
        // The whole of that sub-net starts at 2 * 256 + 1 * 16 = 528 and ends fifteen ports later
        // at 543. The Universe value 3 no longer counts.
        EXPECT_EQ(page->rangeEdit()->text(), "528-543");
        EXPECT_EQ(page->pendingAddresses().size(), 16);
        // The typed range is asked about before Cancel drops it.
        int asked = 0;
        QTimer::singleShot(0, [&] { asked += answerOverlays(QStringLiteral("Discard")); });
        helper.cancelButton()->click();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.artNetPage()));
        // Ends the helper without a question, because the range was dropped and nothing was added
        // in this run.
        helper.cancelButton()->click();
    });
    // The hexadecimal digits show the split: 0x12 is Net 18, 3 the Sub-Net and 4 the Universe,
    // together port 4660. These two functions are static and need no open helper.
    EXPECT_EQ(UniverseItemDelegate::artNetTitle(0x1234), "Net 18 Sub-Net 3 Universe 4 (Port 4660)");
    EXPECT_EQ(UniverseItemDelegate::subtitleOf(0), "0 channel(s) used");
}

// Has two parts in one run. First an address made in this same run is typed again, alone and
// together with a new one; then the DMX list is tried for each way it could let a port go.
TEST_F(ConfigureOutputsInProgram, ExistingAddressesAreToldAndDmxUniversesAreOnlyListed)
{
    bool allExistMessage = false;
    bool addDisabled = false;
    bool dmxAddHidden = false;
    // Starts as true but is assigned from the action's state, with all rows selected, inside the
    // run. The row count checked at the end shows that there was something to select.
    bool dmxDeleteNeverEnabled = true;
    bool dmxSettingsShown = false;
    int dmxRows = 0;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::ArtNet);
        helper.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        type(helper.createArtNetPage()->rangeEdit(), QStringLiteral("5"));
        helper.finishButton()->click();
        // The universe must have reached the project before 5 is typed again, since the page
        // compares the text with the outputs that exist.
        settle();
        helper.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        type(helper.createArtNetPage()->rangeEdit(), QStringLiteral("5"));
        allExistMessage =
            helper.createArtNetPage()->messageLabel()->text() == "All of the specified outputs already exist.";
        addDisabled = !helper.finishButton()->isEnabled();
        type(helper.createArtNetPage()->rangeEdit(), QStringLiteral("5-6"));
        // One new number in the range is enough: 5 exists, 6 does not, so Add is offered and the
        // message goes away.
        EXPECT_TRUE(helper.createArtNetPage()->messageLabel()->text().isEmpty());
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        int asked = 0;
        QTimer::singleShot(0, [&] { asked += answerOverlays(QStringLiteral("Discard")); });
        helper.cancelButton()->click();
        EXPECT_EQ(asked, 1) << "the typed range is asked about";
        EXPECT_TRUE(helper.artNetPage()
                        ->objectView()
                        ->action(ObjectViewWidget::DeleteAction)
                        ->toolTip()
                        .contains(QStringLiteral("Remove output")));
        helper.backButton()->click();
        ASSERT_EQ(helper.getCurrentPage(), helper.page(ConfigureOutputsHelper::ProtocolPage));
        choose(helper, OutputProtocol::Dmx);
        UniverseHelperPage* dmx = helper.dmxPage();
        dmxAddHidden = !dmx->objectView()->action(ObjectViewWidget::AddAction)->isVisible();
        dmxSettingsShown = dmx->objectView()->action(ObjectViewWidget::SettingsAction)->isVisible();
        dmxRows = dmx->filterModel()->rowCount();
        // Selects the rows first. A Delete action that is disabled for want of a selection would
        // otherwise pass for one that is disabled by the kind of output.
        dmx->objectView()->view()->selectAll();
        dmxDeleteNeverEnabled = !dmx->objectView()->action(ObjectViewWidget::DeleteAction)->isEnabled();
        // Its button stands greyed with a tip that says why; a click and
        // the Delete key, the rows selected, leave every port listed.
        QToolButton* button = nullptr;
        // The page offers the action but not the button made for it, so the button is found
        // through its default action. It is needed itself, because a greyed button with a tip is
        // what the user sees.
        for (QToolButton* candidate : dmx->objectView()->findChildren<QToolButton*>())
            if (candidate->defaultAction() == dmx->objectView()->action(ObjectViewWidget::DeleteAction))
                button = candidate;
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().contains(
            QStringLiteral("DMX outputs are the controller's own ports: they cannot be deleted.")))
            << button->toolTip().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // The key goes to the view and not to the button, a second way to delete that has to be
        // closed separately from the action.
        QTest::keyClick(dmx->objectView()->view(), Qt::Key_Delete);
        settle();
        EXPECT_EQ(dmx->filterModel()->rowCount(), dmxRows);
        // Called directly and without a timer, since neither the click nor the key should have
        // opened a question that waits for an answer.
        EXPECT_EQ(answerOverlays(QStringLiteral("Cancel")), 0) << "nothing is asked";
        helper.finishButton()->click();
    });
    EXPECT_TRUE(allExistMessage);
    EXPECT_TRUE(addDisabled);
    EXPECT_TRUE(dmxAddHidden);
    EXPECT_TRUE(dmxSettingsShown);
    EXPECT_TRUE(dmxDeleteNeverEnabled);
    // With an empty list the checks on deleting DMX rows would hold without proving anything.
    EXPECT_GT(dmxRows, 0);
}

// Makes three universes and deletes them twice, once refused and once agreed. The selection is not
// set again in between, so a refusal must leave both the universes and their selection as they
// were.
TEST_F(ConfigureOutputsInProgram, DeletingSelectedUniversesAsksFirst)
{
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::ArtNet);
        helper.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        type(helper.createArtNetPage()->rangeEdit(), QStringLiteral("10-12"));
        helper.finishButton()->click();
        settle();
        // Selecting the rows is what enables Delete; the assertion below stops here if it did not,
        // because deleting nothing would ask nothing.
        helper.artNetPage()->objectView()->view()->selectAll();
        QAction* remove = helper.artNetPage()->objectView()->action(ObjectViewWidget::DeleteAction);
        ASSERT_TRUE(remove->isEnabled());
        // Cancel keeps them, Delete removes them.
        int asked = 0;
        QTimer::singleShot(0, [&] { asked += answerOverlays(QStringLiteral("Cancel")); });
        helper.artNetPage()->deleteSelected();
        settle();
        // All three of 10, 11 and 12 are still there after the refusal.
        EXPECT_EQ(numbers(OutputProtocol::ArtNet).size(), 3u);
        QTimer::singleShot(0, [&] { asked += answerOverlays(QStringLiteral("Delete")); });
        helper.artNetPage()->deleteSelected();
        settle();
        EXPECT_TRUE(numbers(OutputProtocol::ArtNet).empty());
        // One question for each attempt, however many universes are selected: two attempts on
        // three universes make 2, not 6.
        EXPECT_EQ(asked, 2);
        helper.finishButton()->click();
    });
    // Creating and deleting in one run leaves the project as it was.
    EXPECT_TRUE(numbers(OutputProtocol::ArtNet).empty());
}

// Adds three supplies of a type with two ports and expects six universes, so a universe for each
// supply and a universe for each port give different totals. One undo must take back the supplies
// and their universes together.
TEST_F(ConfigureOutputsInProgram, KinetSuppliesAreAddedFromTheLibraryWithOneUniversePerPort)
{
    const int steps = stack().count();
    QStringList sources;
    bool quantityBounded = false;
    int quantityOnReturn = 0;
    QString title;
    QString subtitle;
    QString typeName;
    int supplies = 0;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Kinet);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.kinetPage()));
        EXPECT_EQ(helper.kinetPage()->header()->text(), "There are no KiNET outputs");
        helper.kinetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.createKinetPage()));
        for (QAbstractButton* card : helper.createKinetPage()->itemWidgets())
            sources << card->text();
        QTest::mouseClick(helper.createKinetPage()->itemWidget(int(CreateKinetOutputsPage::FromLibrary)),
                          Qt::LeftButton);
        AddKinetOutputsFromLibraryPage* library = helper.kinetLibraryPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(library));
        EXPECT_EQ(helper.finishButton()->text(), "Add");
        // Looks for the first type with two ports, and the loop stops as soon as one is found. The
        // type is found by its port count and not by name or row, so changes to the order of the
        // library do not disturb the test; -1 means there is none.
        int twoPorts = -1;
        for (int row = 0; row < library->typeBox()->count() && twoPorts < 0; ++row)
            if (library->typeBox()->model()->index(row, 0).data(KinetPowerSupplyLibrary::PortCountRole).toUInt() == 2)
                twoPorts = row;
        ASSERT_GE(twoPorts, 0);
        library->typeBox()->setCurrentIndex(twoPorts);
        typeName = library->typeBox()->currentText();
        library->quantityBox()->setValue(0);
        const bool lowHeld = library->quantityBox()->value() == 1;
        library->quantityBox()->setValue(101);
        // Values outside the range are pulled to its nearer end: 0 gives 1 and 101 gives 100. Both
        // ends are tried before the real quantity is set, since each try changes the box.
        quantityBounded = lowHeld && library->quantityBox()->value() == 100;
        library->quantityBox()->setValue(3);
        helper.finishButton()->click();
        settle();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.kinetPage()));
        supplies = engine->kinetPowerSupplyModel().rowCount();
        EXPECT_EQ(helper.kinetPage()->header()->text(), "KiNET Outputs");
        // The card: the address over the type.
        const QModelIndex first = engine->kinetPowerSupplyModel().index(0, 0);
        // Taken from the model's columns for address and type, the two texts the card is made of.
        title = first.siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn).data().toString();
        subtitle = first.siblingAtColumn(KinetPowerSupplyModel::TypeColumn).data().toString();
        // The next visit starts at quantity 1 with the type kept.
        helper.kinetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::mouseClick(helper.createKinetPage()->itemWidget(int(CreateKinetOutputsPage::FromLibrary)),
                          Qt::LeftButton);
        // The quantity belongs to one visit, the type to the helper: 3 goes back to 1 while the
        // chosen type stays.
        quantityOnReturn = library->quantityBox()->value();
        EXPECT_EQ(library->typeBox()->currentText(), typeName);
        helper.cancelButton()->click();
        // Cancel on the library page goes straight to the list and not to the choice between
        // network and library. It asks nothing, since the page still holds its starting values.
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.kinetPage()));
        helper.finishButton()->click();
    });
    EXPECT_EQ(sources, (QStringList{"From network", "From library"}));
    EXPECT_TRUE(quantityBounded);
    EXPECT_EQ(quantityOnReturn, 1);
    EXPECT_EQ(supplies, 3);
    // Three supplies with two ports each.
    EXPECT_EQ(numbers(OutputProtocol::Kinet).size(), 6u);
    EXPECT_EQ(subtitle, typeName);
    EXPECT_FALSE(title.isEmpty());
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Configure outputs");
    stack().undo();
    settle();
    // Supplies and universes are checked separately, because an undo that removed just the
    // supplies would leave universes without an owner.
    EXPECT_EQ(engine->kinetPowerSupplyModel().rowCount(), 0);
    EXPECT_TRUE(numbers(OutputProtocol::Kinet).empty());
}

// Run in a child process on a virtual display by the test below: the Art-Net
// list with universes, and where the list lies.
// The settings page of each list: its protocol's groups, Commit and Cancel.
class OutputSettingsInProgram : public ConfigureOutputsInProgram
{
protected:
    using Property = ConfigureOutputsPropertyModel::Property;

    // Goes from the protocol page to the settings page of one protocol and returns that page. The
    // checks are non-fatal, since a fatal assertion can be used only in functions that return
    // void. A protocol not named in the chain is treated as sACN.
    static ConfigureOutputPropertiesHelperPage& openSettings(ConfigureOutputsHelper& helper, OutputProtocol protocol)
    {
        choose(helper, protocol);
        ObjectViewWidget* list = protocol == OutputProtocol::Kinet ? helper.kinetPage()->objectView()
                                 : protocol == OutputProtocol::Dmx ? helper.dmxPage()->objectView()
                                 : protocol == OutputProtocol::ArtNet ? helper.artNetPage()->objectView()
                                                                      : helper.sacnPage()->objectView();
        QAction* settings = list->action(ObjectViewWidget::SettingsAction);
        EXPECT_TRUE(settings->isVisible());
        settings->trigger();
        EXPECT_EQ(helper.getCurrentPage(), helper.propertiesPage());
        return *helper.propertiesPage();
    }
    // Looks the controller up at each call, so that each check reads the state committed at that
    // moment. The tests work with the controller of id 0.
    static Archive::ConstObjectPtr<Controller> controller()
    {
        return Archive::findCommittedObject<Controller>(0);
    }
    // Clicks `button` on the overlay shown while `act` runs; the count of overlays answered.
    static int answering(const QString& button, const std::function<void()>& act)
    {
        // Zero after the action means that nothing was asked, which several tests rely on as much
        // as on a count of 1.
        int shown = 0;
        // No overlay shown: the answer must not outlive this call.
        QObject scope;
        // Bound to the local object as its context: when that object is destroyed at the end of
        // the call, a timer that has not fired yet goes with it.
        QTimer::singleShot(0, &scope, [&] { shown += answerOverlays(button); });
        act();
        return shown;
    }
    // Returns the text of the last label in the first visible overlay, or an empty string when
    // there is none. It has to be called before the overlay is answered, as the answer takes it
    // off the screen.
    static QString shownOverlayText()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* overlay = qobject_cast<VeskoMessageOverlayDialog*>(widget); overlay && overlay->isVisible())
                return overlay->findChildren<QLabel*>().isEmpty() ? QString() : overlay->findChildren<QLabel*>().back()->text();
        return {};
    }
};

// One settings widget serves the four protocols and shows a different set of groups for each.
// Every case opens a helper of its own, so what one protocol showed cannot carry over to the next.
TEST_F(OutputSettingsInProgram, EachProtocolShowsItsOwnGroups)
{
    struct Case
    {
        OutputProtocol protocol;
        QString title;
        bool ethernet, dmx, artNet, kinet, sacn;
    };
    // The Ethernet group is shared: it appears for the three network protocols beside their own
    // group, while DMX has only its own. The title follows the protocol as well.
    const std::vector<Case> cases{
        {OutputProtocol::Dmx, "DMX Settings", false, true, false, false, false},
        {OutputProtocol::ArtNet, "Art-Net Settings", true, false, true, false, false},
        {OutputProtocol::Sacn, "sACN Settings", true, false, false, false, true},
        {OutputProtocol::Kinet, "KiNET Settings", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        runHelper([&](ConfigureOutputsHelper& helper) {
            ConfigureOutputsPropertyWidget& widget = *openSettings(helper, c.protocol).propertyWidget();
            EXPECT_EQ(widget.title()->text(), c.title);
            EXPECT_TRUE(widget.refreshRate()->isVisible()) << c.title.toStdString();
            // The Ethernet outputs' shared address says which outputs "eDMX" covers.
            EXPECT_EQ(widget.alternateIpInformation()->isVisible(), c.ethernet) << c.title.toStdString();
            // The text is the same for all cases and names the three network protocols, so it is
            // checked even for DMX, where its button is hidden.
            for (const char* kind : {"Art-Net", "sACN", "KiNET"})
                EXPECT_TRUE(widget.alternateIpInformation()->information().contains(QLatin1String(kind)))
                    << kind << " " << widget.alternateIpInformation()->information().toStdString();
            EXPECT_EQ(widget.ethernetGroup()->isVisible(), c.ethernet) << c.title.toStdString();
            EXPECT_EQ(widget.dmxGroup()->isVisible(), c.dmx) << c.title.toStdString();
            EXPECT_EQ(widget.artNetGroup()->isVisible(), c.artNet) << c.title.toStdString();
            EXPECT_EQ(widget.kinetGroup()->isVisible(), c.kinet) << c.title.toStdString();
            EXPECT_EQ(widget.sacnGroup()->isVisible(), c.sacn) << c.title.toStdString();
            // A reader hears each shown switch by the question above it, and
            // the "i" beside it as what it opens.
            int switches = 0;
            // The search finds the switches of the hidden groups too. They are skipped, as a
            // reader does not come to them.
            for (SwitchControl* control : widget.findChildren<SwitchControl*>()) {
                if (!control->isVisible())
                    continue;
                ++switches;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
                ASSERT_NE(face, nullptr);
                const QString name = face->text(QAccessible::Name);
                EXPECT_TRUE(name.endsWith(QLatin1Char('?'))) << c.title.toStdString() << " "
                                                              << control->objectName().toStdString() << ": "
                                                              << name.toStdString();
            }
            // Keeps the loop above from passing just because it found no visible switch.
            EXPECT_GT(switches, 0) << c.title.toStdString();
            if (widget.alternateIpInformation()->isVisible()) {
                QAccessibleInterface* info =
                    QAccessible::queryAccessibleInterface(widget.alternateIpInformation()->widget());
                ASSERT_NE(info, nullptr);
                EXPECT_EQ(info->text(QAccessible::Name), QStringLiteral("More information"));
                EXPECT_EQ(info->text(QAccessible::Description), widget.alternateIpInformation()->information());
            }
            EXPECT_EQ(helper.finishButton()->text(), "Commit");
            // Commit without edits returns to the list; Cancel of the helper then asks nothing.
            helper.finishButton()->click();
            // The page reached differs from case to case, so it is enough that the settings page
            // was left. The Cancel that follows gets no queued answer, because a Commit without
            // edits must leave nothing to discard.
            EXPECT_NE(helper.getCurrentPage(), helper.propertiesPage()) << c.title.toStdString();
            helper.cancelButton()->click();
        });
    }
}

// Settings are written to the controller as they are changed, and Commit merely keeps them for the
// run. They must therefore be visible before Commit, make no step of their own, and go with the
// one undo of the run.
TEST_F(OutputSettingsInProgram, CommittedSettingsJoinTheRunsOneStep)
{
    const int steps = stack().count();
    // Read before the run and compared as its opposite later, so the test does not depend on how a
    // new project sets it.
    const bool artSync = controller()->getArtnetSync();
    runHelper([&](ConfigureOutputsHelper& helper) {
        ConfigureOutputsPropertyWidget& widget = *openSettings(helper, OutputProtocol::ArtNet).propertyWidget();
        QTest::mouseClick(widget.artSyncSwitch(), Qt::LeftButton);
        widget.refreshRate()->clickSegment(2);
        settle();
        // Still on the settings page: the change is in the project although Commit has not been
        // pressed.
        EXPECT_EQ(controller()->getArtnetSync(), !artSync);
        EXPECT_EQ(controller()->getDmxOutputMode(), DmxRefreshRate::Fast);
        helper.finishButton()->click();
        EXPECT_EQ(helper.getCurrentPage(), helper.artNetPage());
        helper.finishButton()->click();
    });
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), "Configure outputs");
    stack().undo();
    settle();
    EXPECT_EQ(controller()->getArtnetSync(), artSync);
}

// The settings are taken back on their own, without ending the helper. Finish comes after that and
// must find a run that changed nothing, which is why no step is expected.
TEST_F(OutputSettingsInProgram, CancelOnTheSettingsRevertsThemAfterAsking)
{
    const int steps = stack().count();
    const bool kinetSync = controller()->getKinetSync();
    runHelper([&](ConfigureOutputsHelper& helper) {
        ConfigureOutputsPropertyWidget& widget = *openSettings(helper, OutputProtocol::Kinet).propertyWidget();
        QTest::mouseClick(widget.kinetSyncSwitch(), Qt::LeftButton);
        settle();
        EXPECT_EQ(controller()->getKinetSync(), !kinetSync);
        // Exactly one question. It comes from the Cancel of the settings page, not from the
        // helper, which stays open and returns to the list.
        EXPECT_EQ(answering(QStringLiteral("Discard"), [&] { helper.cancelButton()->click(); }), 1);
        settle();
        EXPECT_EQ(helper.getCurrentPage(), helper.kinetPage());
        EXPECT_EQ(controller()->getKinetSync(), kinetSync);
        helper.finishButton()->click();
    });
    EXPECT_EQ(stack().count(), steps);
}

// The address is judged when Commit is pressed, not while it is entered. Each refused pair leaves
// the page open, so the next pair is tried on the same page.
TEST_F(OutputSettingsInProgram, AnInvalidAlternateAddressKeepsThePageAndSaysWhy)
{
    struct Case
    {
        const char* address;
        const char* mask;
        QString text;
    };
    const std::vector<Case> cases{
        {"127.0.0.1", "255.0.0.0", "The eDMX IP address is a loopback address."},
        {"10.0.0.0", "255.0.0.0", "The eDMX IP address is a local address."},
        {"10.255.255.255", "255.0.0.0", "The eDMX IP address is a broadcast address."},
        {"10.1.2.3", "255.0.255.0", "The eDMX subnet mask is invalid."},
    };
    runHelper([&](ConfigureOutputsHelper& helper) {
        ConfigureOutputPropertiesHelperPage& page = openSettings(helper, OutputProtocol::Sacn);
        ConfigureOutputsPropertyWidget& widget = *page.propertyWidget();
        // The address rows depend on the switch, which is off in a new project. The click below
        // brings them up and makes the VLAN field usable.
        EXPECT_FALSE(widget.alternateIpRows()->isVisible());
        QTest::mouseClick(widget.alternateIpSwitch(), Qt::LeftButton);
        settle();
        EXPECT_TRUE(widget.alternateIpRows()->isVisible());
        EXPECT_TRUE(widget.vlanTag()->isEnabled());
        // VLAN identifiers have twelve bits, and the highest value, 4095, is reserved, so 4094 is
        // the last one that can be given.
        EXPECT_EQ(widget.vlanTag()->maximum(), 4094);
        EXPECT_EQ(widget.vlanTag()->minimum(), 0);
        for (const Case& c : cases) {
            // Sends the widget's own signals and so takes the route an entered address takes after
            // the fields. Address and mask are set for each case, so no value of the case before
            // takes part.
            emit widget.ipConfiguration()->ipAddressChanged(QHostAddress(QLatin1String(c.address)));
            emit widget.ipConfiguration()->subnetChanged(QHostAddress(QLatin1String(c.mask)));
            settle();
            QString told;
            // Reads the words first and answers second, inside the one timer, since answering
            // closes the overlay. An empty text after the click means that nothing was shown.
            QTimer::singleShot(0, [&] {
                told = shownOverlayText();
                answerOverlays(QStringLiteral("Ok"));
            });
            helper.finishButton()->click();
            EXPECT_EQ(told, c.text) << c.address << " " << c.mask;
            // The same words must follow from the problems the model holds, so the overlay and the
            // stored state cannot drift apart.
            EXPECT_EQ(ConfigureOutputPropertiesHelperPage::problemText(
                          engine->configureOutputsPropertyModel().value(Property::IpProblems).toUInt()),
                      c.text);
            EXPECT_EQ(helper.getCurrentPage(), &page) << c.address;
        }
        // Switched off, the rows hide and whatever address is stored passes.
        QTest::mouseClick(widget.alternateIpSwitch(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(widget.alternateIpRows()->isVisible());
        helper.finishButton()->click();
        EXPECT_EQ(helper.getCurrentPage(), helper.sacnPage());
        // The settings were committed to the run but not to the project's stack, so cancelling the
        // helper would still lose them and has to ask.
        EXPECT_EQ(answering(QStringLiteral("Discard"), [&] { helper.cancelButton()->click(); }), 1);
    });
}

// Types one character more than the field may hold, then watches when the text reaches the model:
// not with each key, but once the field is left.
TEST_F(OutputSettingsInProgram, TheSacnPasswordIsWrittenWhenEditingFinishesAndHoldsAtMost32Characters)
{
    runHelper([&](ConfigureOutputsHelper& helper) {
        ConfigureOutputsPropertyWidget& widget = *openSettings(helper, OutputProtocol::Sacn).propertyWidget();
        QLineEdit* field = widget.password();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        // A field gets the keyboard focus only in an active window. Without the focus there would
        // be none to lose, and leaving the field is what finishes the editing here.
        helper.activateWindow();
        QApplication::setActiveWindow(&helper);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(field, QString(33, QLatin1Char('k')));
        // The 33rd character is dropped, and the first 32 stay.
        EXPECT_EQ(field->text().size(), 32);
        EXPECT_TRUE(engine->configureOutputsPropertyModel().value(Property::SecureSacnPassword).toString().isEmpty())
            << "nothing is written while typing";
        // Leaving the field finishes the editing (Return would also press the page's Commit).
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(field->hasFocus());
        // The whole text is written, as one value of 32 characters.
        EXPECT_EQ(engine->configureOutputsPropertyModel().value(Property::SecureSacnPassword).toString(),
                  QString(32, QLatin1Char('k')));
        helper.finishButton()->click();
        EXPECT_EQ(answering(QStringLiteral("Discard"), [&] { helper.cancelButton()->click(); }), 1);
    });
}

// Goes through the switch in order: on and off without a patch, then on with a patch, once refused
// and once agreed. The order matters, because each click starts from the state the one before
// left.
TEST_F(OutputSettingsInProgram, MirroringAsksOnlyWhenTheSecondOutputCarriesAPatch)
{
    const std::uint32_t second = UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{1, 1, 0});
    ASSERT_NE(second, Pellin::NoId) << "a new project has both DMX outputs";
    runHelper([&](ConfigureOutputsHelper& helper) {
        ConfigureOutputsPropertyWidget& widget = *openSettings(helper, OutputProtocol::Dmx).propertyWidget();
        SwitchControl* mirroring = widget.mirroringSwitch();
        // No patch on DMX 2: written at once; turning it off never asks.
        EXPECT_EQ(answering(QStringLiteral("Cancel"), [&] { QTest::mouseClick(mirroring, Qt::LeftButton); }), 0);
        settle();
        EXPECT_TRUE(controller()->getDmxMirrored());
        EXPECT_EQ(answering(QStringLiteral("Cancel"), [&] { QTest::mouseClick(mirroring, Qt::LeftButton); }), 0);
        settle();
        EXPECT_FALSE(controller()->getDmxMirrored());
        // A patch on DMX 2: a refusal turns the switch back off and writes nothing.
        const std::uint32_t again = UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{1, 1, 0});
        ASSERT_NE(again, Pellin::NoId);
        PatchRecordContainer::Entry entry;
        entry.objectId = 0;
        entry.elementId = 0;
        entry.universeId = std::int32_t(again);
        entry.width = 3;
        entry.channelCount = 3;
        // Puts the entry straight into the patch cache and patches no fixture in the project. The
        // question must therefore follow from what the cache says about this universe.
        engine->patchCache().setUniverseEntries(std::int32_t(again), {entry});
        EXPECT_EQ(answering(QStringLiteral("Cancel"), [&] { QTest::mouseClick(mirroring, Qt::LeftButton); }), 1);
        settle();
        // The click turned the switch on before the question came, so a refusal has to turn it
        // back as well as leave the project alone.
        EXPECT_FALSE(mirroring->isChecked());
        EXPECT_FALSE(controller()->getDmxMirrored());
        EXPECT_EQ(answering(QStringLiteral("Unpatch DMX 2"), [&] { QTest::mouseClick(mirroring, Qt::LeftButton); }),
                  1);
        settle();
        EXPECT_TRUE(mirroring->isChecked());
        EXPECT_TRUE(controller()->getDmxMirrored());
        EXPECT_EQ(answering(QStringLiteral("Discard"), [&] { helper.cancelButton()->click(); }), 1);
        settle();
        // Ends the helper after the settings were discarded. No answer is queued, because the run
        // is back to having changed nothing.
        helper.cancelButton()->click();
    });
    EXPECT_FALSE(controller()->getDmxMirrored());
}

// KiNET supplies found by a discovery against a fake supply on loopback.
class KinetDiscoveryInProgram : public ConfigureOutputsInProgram
{
protected:
    // The base class comes first, since it makes the engine that owns the discovery. The fake
    // supply and the environment are set before any helper is opened, so the first discovery
    // already talks to the fake.
    void SetUp() override
    {
        ConfigureOutputsInProgram::SetUp();
        fake.answer(0x0001, KinetTest::announcement(0x0002, KinetTest::SupplyAddress, 2, 0x31000001,
                                                    QByteArray("M:Maker D:PDS #:1") + '\0' + "Stage"));
        KiNETAPI::Environment environment = KinetTest::loopback(fake, 600, 100);
        // Two interfaces are searched and each counts one hundred steps, which gives the total of
        // 200 that a test expects from the progress.
        environment.interfaces = [] { return std::vector<std::uint32_t>{1, 2}; };
        engine->discoveredKinetPowerSupplies().setEnvironment(environment);
    }
    // Stops the discovery before the base class takes the application down, so nothing is still
    // searching while its surroundings go away.
    void TearDown() override
    {
        engine->discoveredKinetPowerSupplies().stop();
        ConfigureOutputsInProgram::TearDown();
    }
    // Leads to the page that the network card opens: the running discovery as long as there are no
    // results, and the results themselves on a later visit.
    static void openNetworkSource(ConfigureOutputsHelper& helper)
    {
        choose(helper, OutputProtocol::Kinet);
        helper.kinetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::mouseClick(helper.createKinetPage()->itemWidget(int(CreateKinetOutputsPage::FromNetwork)),
                          Qt::LeftButton);
    }
    // Ends a run whose discovery never reported back, so that the test goes on.
    static void abandon(ConfigureOutputsHelper& helper)
    {
        // Used where the run cannot go on. The call names QDialog explicitly and so goes past any
        // override in the helper: the dialog ends without asking, and runHelper() can return.
        ADD_FAILURE() << "the discovery did not reach its results";
        helper.QDialog::done(QDialog::Rejected);
    }
    // Lets the discovery run until the helper shows its results.
    static bool waitForResults(ConfigureOutputsHelper& helper)
    {
        // Polls the page while handing control to the event loop in short slices, since the
        // discovery reports through it. After 15 seconds it gives up and returns false, so a stuck
        // discovery fails the test instead of hanging it.
        QElapsedTimer timer;
        timer.start();
        while (helper.getCurrentPage() != helper.discoveredKinetPage() && timer.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return helper.getCurrentPage() == helper.discoveredKinetPage();
    }

    // As a member of the derived fixture it is destroyed before the members of the base class.
    // TearDown() has to end the discovery first, because the environment refers to this object.
    KinetTest::FakeKinetSupply fake;
};

// Follows one supply from its announcement to the project: found, listed, selected, added with a
// universe for each port, and no longer offered on the next visit.
TEST_F(KinetDiscoveryInProgram, ASupplyFoundOnTheNetworkIsAddedWithItsAddressNameAndPorts)
{
    const int steps = stack().count();
    int total = 0;
    QString header;
    // Starts as true, so the expectation after the run fails if the run never got as far as
    // reading the button.
    bool addEnabledBefore = true;
    runHelper([&](ConfigureOutputsHelper& helper) {
        openNetworkSource(helper);
        // No results yet: the discovery runs first, one hundred steps an interface.
        ASSERT_EQ(helper.getCurrentPage(), helper.discoverKinetPage());
        if (!waitForResults(helper))
            return abandon(helper);
        total = helper.discoverKinetPage()->progressTotal();
        AddDiscoveredKinetOutputsPage& page = *helper.discoveredKinetPage();
        header = page.header()->text();
        EXPECT_TRUE(page.refreshAction()->isEnabled());
        // Read before the row is selected; afterwards the same button must be enabled, so the
        // selection alone makes the difference.
        addEnabledBefore = helper.finishButton()->isEnabled();
        // One row, although two interfaces were searched. The assertion also guards the index
        // taken from row 0.
        ASSERT_EQ(page.list()->model()->rowCount(), 1);
        const QModelIndex row = page.list()->model()->index(0, 0);
        EXPECT_EQ(row.data(KinetRoleToColumnMapper::AddressTextRole).toString(), "127.0.0.2");
        page.list()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
        EXPECT_TRUE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.finishButton()->text(), "Add");
        helper.finishButton()->click();
        settle();
        EXPECT_EQ(helper.getCurrentPage(), helper.kinetPage());
        // Back in the network branch: the results show at once, the added supply no longer offered.
        helper.kinetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::mouseClick(helper.createKinetPage()->itemWidget(int(CreateKinetOutputsPage::FromNetwork)),
                          Qt::LeftButton);
        EXPECT_EQ(helper.getCurrentPage(), helper.discoveredKinetPage());
        // Checks that the row cannot be selected, as Add needs a selection. This keeps the same
        // supply from being added twice.
        EXPECT_FALSE(page.list()->model()->flags(page.list()->model()->index(0, 0)).testFlag(Qt::ItemIsSelectable));
        helper.cancelButton()->click();
        EXPECT_EQ(helper.getCurrentPage(), helper.kinetPage());
        helper.finishButton()->click();
    });
    EXPECT_EQ(total, 200);
    EXPECT_EQ(header, "1 KiNET power supply(s) discovered.");
    EXPECT_FALSE(addEnabledBefore) << "nothing selected yet";
    KinetPowerSupplyModel& supplies = engine->kinetPowerSupplyModel();
    ASSERT_EQ(supplies.rowCount(), 1);
    const QModelIndex supply = supplies.index(0, 0);
    // Address, name and type come from the announcement the fake sent, not from anything typed.
    // That the announcement names two ports shows in the number of universes below.
    EXPECT_EQ(supply.siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn).data().toString(), "127.0.0.2");
    EXPECT_EQ(supply.siblingAtColumn(KinetPowerSupplyModel::NameColumn).data().toString(), "Stage");
    EXPECT_EQ(supply.siblingAtColumn(KinetPowerSupplyModel::TypeColumn).data().toString(),
              "PDS-60ca 7.5V DMX/Ethernet");
    EXPECT_EQ(numbers(OutputProtocol::Kinet).size(), 2u) << "one universe per port";
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(steps), "Configure outputs");
}

// Takes the discovery through the three states it can be left in: finished, stopped half way, and
// run again after the stop. The results of the first discovery must remain available throughout.
TEST_F(KinetDiscoveryInProgram, LeavingTheDiscoveryStopsItAndKeepsWhatWasFound)
{
    runHelper([&](ConfigureOutputsHelper& helper) {
        openNetworkSource(helper);
        if (!waitForResults(helper))
            return abandon(helper);
        // Refresh runs a new discovery; Back from it stops it and returns to the results.
        QAction* refresh = helper.discoveredKinetPage()->refreshAction();
        refresh->trigger();
        ASSERT_EQ(helper.getCurrentPage(), helper.discoverKinetPage());
        // Waits for the first progress, so that Back meets a discovery that is really under way
        // and not one that has yet to begin.
        QElapsedTimer timer;
        timer.start();
        while (helper.discoverKinetPage()->progressValue() == 0 && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(engine->discoveredKinetPowerSupplies().isRunning());
        EXPECT_FALSE(refresh->isEnabled()) << "no second discovery while one runs";
        helper.backButton()->click();
        EXPECT_EQ(helper.getCurrentPage(), helper.discoveredKinetPage());
        // The stopped discovery winds down and reports its end; the page stays on the results.
        timer.restart();
        while (engine->discoveredKinetPowerSupplies().isRunning() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The end of the stopped discovery may be reported slightly after it counts as ended. The
        // pause gives that report time to arrive, so that a change of page caused by it would be
        // noticed by the check below.
        QTest::qWait(100);
        EXPECT_FALSE(engine->discoveredKinetPowerSupplies().isRunning());
        EXPECT_EQ(helper.getCurrentPage(), helper.discoveredKinetPage());
        EXPECT_TRUE(refresh->isEnabled()) << "a stopped discovery can be run again";
        refresh->trigger();
        if (!waitForResults(helper))
            return abandon(helper);
        // The second complete discovery replaces the results and does not add to them: the one
        // supply is still a single row.
        EXPECT_EQ(helper.discoveredKinetPage()->list()->model()->rowCount(), 1);
        EXPECT_TRUE(refresh->isEnabled());
        // From the results to the list, then out of the helper. Nothing was added, so neither
        // Cancel asks.
        helper.cancelButton()->click();
        helper.cancelButton()->click();
    });
}

// A supply added from the library has no address yet: its card says so in
// words rather than showing 0.0.0.0, until an address is typed.
TEST_F(ConfigureOutputsInProgram, AKinetSupplyWithoutAnAddressSaysSoOnItsCard)
{
    QStringList titles;
    runHelper([&](ConfigureOutputsHelper& helper) {
        QListView* list = addKinetSupplyFromLibrary(helper);
        ASSERT_NE(list, nullptr) << "back on the KiNET list with the supply added";
        // A list view shows one column of its model, and only an index in that column has a place
        // in the view. Column 0 would be wrong if the view shows another.
        const QModelIndex card = list->model()->index(0, list->modelColumn());
        ASSERT_TRUE(card.isValid());
        // Asks the delegate for the card it would draw and takes the title from it, so the words
        // on screen are checked and not just the model's value. The fallback text makes a wrong
        // delegate visible in the comparison.
        const auto titleOfCard = [&] {
            auto* delegate = qobject_cast<AbstractVeskoItemDelegate*>(list->itemDelegateForIndex(card));
            if (!delegate)
                return QStringLiteral("no card delegate");
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualRect(card);
            return delegate->cardForIndex(option, card).title;
        };
        titles << titleOfCard();
        // The address is one number with the first field in the highest byte: 0x0A010203 is 10, 1,
        // 2, 3.
        ASSERT_TRUE(list->model()->setData(card, 0x0A010203u, Qt::EditRole));
        settle();
        titles << titleOfCard();
        helper.finishButton()->click();
    });
    EXPECT_EQ(titles, QStringList({QStringLiteral("No IP address"), QStringLiteral("10.1.2.3")}));
}

// Opens the address editor with the mouse alone, reads what its four fields start with, and stores
// a changed address with Return.
TEST_F(ConfigureOutputsInProgram, ClickingTheSelectedKinetCardEditsItsAddressInFourFields)
{
    QString title;
    // Filled with zeros, so a run that never reaches the editor fails on the first field, which
    // must be 10.
    int editorFields[4] = {};
    runHelper([&](ConfigureOutputsHelper& helper) {
        QListView* list = addKinetSupplyFromLibrary(helper);
        ASSERT_NE(list, nullptr) << "back on the KiNET list with the supply added";
        const QModelIndex card = list->model()->index(0, list->modelColumn());
        ASSERT_TRUE(card.isValid());
        // A supply from the library has no address yet: give it one through the model.
        ASSERT_TRUE(list->model()->setData(card, 0x0A010203u, Qt::EditRole));
        settle();
        const QRect place = list->visualRect(card);
        // The second click, after the double-click time, opens the editor once that time passed again.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        // Lets the double-click time pass, so the next click counts as a second single click on a
        // selected card. The wait after that click is for the editor, which opens only when no
        // double click can follow any more.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        // The editor is made by the view when editing begins, so it is looked up by its object
        // name after the wait and may be null.
        auto* editor = list->findChild<IPAddressEdit*>(QStringLiteral("kinetAddressEditor"));
        if (!editor) {
            ADD_FAILURE() << "a click on the selected card opens the editor";
            helper.cancelButton()->click();
            return;
        }
        for (int i = 0; i < 4; ++i)
            editorFields[i] = int(editor->address() >> (24 - 8 * i)) & 0xFF;
        // Changes just the last field, from 3 to 9, so the stored text shows that the other three
        // were carried over.
        editor->setAddress(0x0A010209u);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        // Read from the model after Return, and so is the stored address and not the editor's
        // text.
        title = card.data().toString();
        helper.finishButton()->click();
    });
    EXPECT_EQ(editorFields[0], 10);
    EXPECT_EQ(editorFields[1], 1);
    EXPECT_EQ(editorFields[2], 2);
    EXPECT_EQ(editorFields[3], 3);
    EXPECT_EQ(title, "10.1.2.9");
}

// Does the drawing part of the picture test at the end: it leaves two pictures and a list of
// places for the calling process, which judges them. Its own check is just that both pictures
// could be saved.
TEST_F(ConfigureOutputsInProgram, GrabbedFromTheScreen)
{
    // The variable carries the beginning of the file names, folder included. In an ordinary run it
    // is not set and the test is skipped, since the screen grab is meant for the virtual display.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_OUTPUTS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ConfigureOutputsPicture.TheArtNetListAndItsSettingsAreDrawn";
    VeskoGui& gui = engine->gui();
    // The grab copies what is on the screen, so the window has to be shown there first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
    bool shot = false;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::ArtNet);
        helper.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        // Port numbers start at 0 here, so the range makes four universes and the list shows four
        // cards.
        type(helper.createArtNetPage()->rangeEdit(), QStringLiteral("0-3"));
        helper.finishButton()->click();
        settle();
        QTest::qWait(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        // Screen coordinates, because the whole screen is the source of the grab. The picture then
        // starts at the window's top left corner.
        const QRect area(gui.mapToGlobal(QPoint(0, 0)), gui.size());
        shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                   .save(prefix + QStringLiteral("window.png"));
        QFile places(prefix + QStringLiteral("places"));
        if (places.open(QIODevice::WriteOnly)) {
            QWidget* list = helper.artNetPage()->objectView();
            // Given relative to the main window and not to the screen, so that the rectangle fits
            // the saved picture of that window without conversion.
            const QRect shown(list->mapTo(&gui, QPoint(0, 0)), list->size());
            places.write(QStringLiteral("%1 %2 %3 %4\n").arg(shown.x()).arg(shown.y()).arg(shown.width())
                             .arg(shown.height()).toLatin1());
        }
        // The list's settings: the Art-Net switches under the refresh rate.
        helper.artNetPage()->objectView()->action(ObjectViewWidget::SettingsAction)->trigger();
        settle();
        QTest::qWait(400);
        QWidget* settings = helper.propertiesPage()->propertyWidget();
        const QRect settingsArea(settings->mapToGlobal(QPoint(0, 0)), settings->size());
        // Keeps the result of the first picture: once that failed the second is not taken, and the
        // test fails either way.
        shot = shot
            && screen->grabWindow(0, settingsArea.x(), settingsArea.y(), settingsArea.width(), settingsArea.height())
                   .save(prefix + QStringLiteral("settings.png"));
        // The first click commits the settings page and returns to the list, the second ends the
        // helper.
        helper.finishButton()->click();
        helper.finishButton()->click();
    });
    EXPECT_TRUE(shot);
}

// The fixtures patched to an output are named before it goes: Cancel keeps
// all, Delete unpatches them with it, and one undo gives both back.
TEST_F(ConfigureOutputsInProgram, DeletingAnOutputNamesItsPatchedFixturesFirstAndUndoGivesThemBack)
{
    // The counts of the question speak English as the program ships it.
    QTranslator english;
    // Without the translator the counted texts would not have the singular and plural forms this
    // test compares word for word.
    ASSERT_TRUE(loadApplicationTranslator(english, QStringLiteral("en_GB")));
    QCoreApplication::installTranslator(&english);
    // Takes the translator out again on every way out of the test, including a fatal assertion. It
    // is declared after the translator and so destroyed before it.
    const struct Removed
    {
        QTranslator& translator;
        ~Removed() { QCoreApplication::removeTranslator(&translator); }
    } removed{english};
    std::uint32_t universe = 0;
    edit([&] { universe = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::ArtNet, 1)); });
    const std::vector<std::uint32_t> washes = patchTwoWashes(universe);
    settle();
    ASSERT_EQ(washes.size(), 2u);
    // The question depends on the patch cache, so the patch must have arrived there before the
    // helper opens.
    ASSERT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(washes[0])));
    QString askedOnCancel;
    QString askedOnDelete;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::ArtNet);
        QAbstractItemView& view = *helper.artNetPage()->objectView()->view();
        ASSERT_EQ(view.model()->rowCount(), 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
        QAction* remove = helper.artNetPage()->objectView()->action(ObjectViewWidget::DeleteAction);
        ASSERT_TRUE(remove->isEnabled());
        QTimer::singleShot(0, [&] { askedOnCancel = answerOverlay(QStringLiteral("Cancel")); });
        remove->trigger();
        settle();
        // The refusal is judged by the patch, not only by the list: nothing may have been
        // unpatched before the answer was known.
        EXPECT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(washes[0])));
        // Queued anew, because a single shot answers one question. The card is still selected
        // after the refusal and needs no second click.
        QTimer::singleShot(0, [&] { askedOnDelete = answerOverlay(QStringLiteral("Delete")); });
        remove->trigger();
        settle();
        helper.finishButton()->click();
    });
    // The fixtures get their user numbers when they are made, so the expected text reads them
    // instead of assuming 1 and 2.
    const auto number = [](std::uint32_t fixture) {
        return QString::number(Archive::findObject<Fixture>(fixture)->getUserNumber());
    };
    EXPECT_EQ(askedOnCancel, QStringLiteral("2 fixtures are patched to Art-Net Net 0 Sub-Net 0 Universe 1 (fixture %1: "
                                            "Wash 1, fixture %2: Wash 2). Delete the output and unpatch the 2 fixtures?")
                                 .arg(number(washes[0]), number(washes[1])));
    EXPECT_EQ(askedOnDelete, askedOnCancel);
    EXPECT_FALSE(Archive::findObject<Universe>(universe));
    for (const std::uint32_t wash : washes)
        EXPECT_FALSE(engine->patchCache().isFixturePatched(std::int32_t(wash)));
    stack().undo();
    settle();
    ASSERT_TRUE(Archive::findObject<Universe>(universe));
    // Two fixtures with two elements each make four records, all of them back after the single
    // undo.
    EXPECT_EQ(Archive::findObject<Universe>(universe)->getPatchRecords().size(), 4u);
    for (const std::uint32_t wash : washes)
        EXPECT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(wash)));
}

// Fixtures are named as the plan names them, by number and name (or type
// while they have no name): two fixtures of one name ("Dimmer", "Dimmer")
// are told apart, and one "Dimmer" of several is not taken for the only one.
TEST_F(ConfigureOutputsInProgram, FixturesAreNamedByNumberAndNameBeforeTheirOutputGoes)
{
    QTranslator english;
    ASSERT_TRUE(loadApplicationTranslator(english, QStringLiteral("en_GB")));
    QCoreApplication::installTranslator(&english);
    // Removes the translator when the test is left, also by an assertion. The guard is declared
    // later than the translator and therefore runs while it still exists.
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    std::uint32_t universe = 0;
    // The stored number 6 is shown as 7, the number the questions below speak of.
    edit([&] { universe = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6)); });
    const std::vector<std::uint32_t> fixtures = patchTwoWashes(universe);
    ASSERT_EQ(fixtures.size(), 2u);
    struct Case
    {
        QString first, second;
        QString listed;
    };
    const QString one = QString::number(Archive::findObject<Fixture>(fixtures[0])->getUserNumber());
    const QString two = QString::number(Archive::findObject<Fixture>(fixtures[1])->getUserNumber());
    // With equal numbers the listed names could not tell the two fixtures apart, and the cases
    // would prove nothing.
    ASSERT_NE(one, two);
    const std::vector<Case> cases = {
        {QStringLiteral("Dimmer"), QStringLiteral("Dimmer"),
         QStringLiteral("fixture %1: Dimmer, fixture %2: Dimmer").arg(one, two)},
        {QStringLiteral("Dimmer"), QStringLiteral("Wash"),
         QStringLiteral("fixture %1: Dimmer, fixture %2: Wash").arg(one, two)},
        // Without a name of its own a fixture goes by its number and type.
        {QString(), QString(), QStringLiteral("fixture %1: Wash, fixture %2: Wash").arg(one, two)},
        {QStringLiteral("Dimmer"), QString(), QStringLiteral("fixture %1: Dimmer, fixture %2: Wash").arg(one, two)},
    };
    // Opens the helper, starts to delete the output, refuses and returns the question. Nothing is
    // changed, so it can be asked again with other names, and the helper's Cancel needs no answer.
    // The checks in the run are non-fatal, so the helper is ended in any case.
    const auto ask = [&] {
        QString asked;
        runHelper([&](ConfigureOutputsHelper& helper) {
            choose(helper, OutputProtocol::Sacn);
            QAbstractItemView& view = *helper.sacnPage()->objectView()->view();
            EXPECT_EQ(view.model()->rowCount(), 1);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
            QTimer::singleShot(0, [&] { asked = answerOverlay(QStringLiteral("Cancel")); });
            helper.sacnPage()->objectView()->action(ObjectViewWidget::DeleteAction)->trigger();
            settle();
            helper.cancelButton()->click();
        });
        return asked;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.toStdString());
        // The names are changed outside the helper, so that each run begins with them already in
        // the project.
        edit([&] {
            Archive::editObject<Fixture>(Archive::ObjectId(fixtures[0]))->setUserName(c.first);
            Archive::editObject<Fixture>(Archive::ObjectId(fixtures[1]))->setUserName(c.second);
        });
        settle();
        EXPECT_EQ(ask().toStdString(), (QStringLiteral("2 fixtures are patched to sACN universe 7 (") + c.listed
                                        + QStringLiteral("). Delete the output and unpatch the 2 fixtures?"))
                                           .toStdString());
        // Asking alone must not delete: the next case needs the same universe.
        EXPECT_TRUE(Archive::findObject<Universe>(universe));
    }

    // One of the two "Dimmer"s left patched: one fixture, named by its
    // number, and the question speaks of it in the singular.
    edit([&] {
        Archive::editObject<Fixture>(Archive::ObjectId(fixtures[0]))->setUserName(QStringLiteral("Dimmer"));
        Archive::editObject<Fixture>(Archive::ObjectId(fixtures[1]))->setUserName(QStringLiteral("Dimmer"));
        const auto output = Archive::editObject<Universe>(Archive::ObjectId(universe));
        const std::vector<std::uint32_t> elements =
            Archive::findCommittedObject<Fixture>(fixtures[1])->getElementIds();
        // Goes through a copy of the set, because removing a record changes the universe's own set
        // while the loop is running. Only records of the second fixture's elements are taken out,
        // two of the four.
        for (const PatchRecord& record : std::set<PatchRecord>(output->getPatchRecords()))
            if (std::find(elements.begin(), elements.end(), std::uint32_t(record.objectId)) != elements.end())
                output->removePatchRecord(record);
    });
    settle();
    ASSERT_FALSE(engine->patchCache().isFixturePatched(std::int32_t(fixtures[1])));
    EXPECT_EQ(ask(), QStringLiteral("1 fixture is patched to sACN universe 7 (fixture %1: Dimmer). Delete the output "
                                    "and unpatch the fixture?")
                         .arg(one));

    // The patch view's question before a patch over them names them alike:
    // one without a name by its number and type, not "2: " alone.
    edit([&] { Archive::editObject<Fixture>(Archive::ObjectId(fixtures[1]))->setUserName(QString()); });
    settle();
    // The same two fixtures are worded by a different question here, which leaves out the word
    // "fixture" before each number. The unnamed one falls back to its type, Wash.
    EXPECT_EQ(PatchReplaceQuestion::text(fixtures),
              QStringLiteral("These addresses are in use: patching here unpatches 2 fixtures: %1: Dimmer, %2: Wash.")
                  .arg(one, two));
}

// A KiNET supply with fixtures patched to its port names them before it
// goes with its universes; undo gives the supply and the patch back.
TEST_F(ConfigureOutputsInProgram, DeletingAKinetSupplyNamesTheFixturesPatchedToItsPortsFirst)
{
    QTranslator english;
    ASSERT_TRUE(loadApplicationTranslator(english, QStringLiteral("en_GB")));
    QCoreApplication::installTranslator(&english);
    const struct Removed
    {
        QTranslator& translator;
        ~Removed() { QCoreApplication::removeTranslator(&translator); }
    } removed{english};
    runHelper([&](ConfigureOutputsHelper& helper) {
        EXPECT_NE(addKinetSupplyFromLibrary(helper), nullptr);
        helper.finishButton()->click();
    });
    // Exactly one supply, so row 0 below is the one just added.
    ASSERT_EQ(engine->kinetPowerSupplyModel().rowCount(), 1);
    const auto supply = engine->kinetPowerSupplyModel().index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt();
    // The universe of the supply's first port, looked up through the supply's id. It exists
    // without further steps, because adding a supply makes the universes of its ports.
    const std::uint32_t port = UsageTracker::findKinetUniverse(supply, 0);
    ASSERT_NE(port, Pellin::NoId);
    const std::vector<std::uint32_t> washes = patchTwoWashes(port);
    settle();
    ASSERT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(washes[0])));
    QString asked;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Kinet);
        QAbstractItemView& view = *helper.kinetPage()->objectView()->view();
        // The index is taken in the address column, the one the card is drawn from, so that its
        // rectangle can be clicked.
        const QModelIndex card = view.model()->index(0, KinetPowerSupplyModel::IpAddressColumn);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(card).center());
        QTimer::singleShot(0, [&] { asked = answerOverlay(QStringLiteral("Delete")); });
        helper.kinetPage()->objectView()->action(ObjectViewWidget::DeleteAction)->trigger();
        settle();
        helper.finishButton()->click();
    });
    // Beginning and end are compared separately, which leaves the name of the supply and its port
    // in the middle open. That name depends on the type the library offers first.
    EXPECT_TRUE(asked.startsWith(QStringLiteral("2 fixtures are patched to "))) << asked.toStdString();
    EXPECT_TRUE(asked.endsWith(QStringLiteral("(fixture %1: Wash 1, fixture %2: Wash 2). Delete the power supply and "
                                              "unpatch the 2 fixtures?")
                                   .arg(Archive::findObject<Fixture>(washes[0])->getUserNumber())
                                   .arg(Archive::findObject<Fixture>(washes[1])->getUserNumber())))
        << asked.toStdString();
    EXPECT_EQ(engine->kinetPowerSupplyModel().rowCount(), 0);
    for (const std::uint32_t wash : washes)
        EXPECT_FALSE(engine->patchCache().isFixturePatched(std::int32_t(wash)));
    // One undo has to bring back three things that went together: the supply, its universes and
    // the patch on them.
    stack().undo();
    settle();
    EXPECT_EQ(engine->kinetPowerSupplyModel().rowCount(), 1);
    for (const std::uint32_t wash : washes)
        EXPECT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(wash)));
}

// An sACN output's number is typed on its card after Edit; the fixtures
// patched to it go to the new number with it, and the helper's run is one
// step that undo takes back whole. A number another output has is refused
// in words, and so is one past the protocol's range, as it is typed.
TEST_F(ConfigureOutputsInProgram, AnOutputsNumberIsTypedOnItsCardAndItsPatchGoesWithItInOneStep)
{
    std::uint32_t seven = 0;
    // Two neighbouring outputs: stored 6 and 7 are sACN 7 and 8. The second is there to occupy the
    // number that is tried first.
    edit([&] {
        seven = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6));
        TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 7));
    });
    const std::vector<std::uint32_t> washes = patchTwoWashes(seven);
    settle();
    // A copy taken before the run, to compare the records themselves and not just their number
    // after the change and after the undo.
    const std::set<PatchRecord> patch = Archive::findObject<Universe>(seven)->getPatchRecords();
    ASSERT_EQ(patch.size(), 4u);
    const int steps = stack().count();
    // The refusals of the command are message boxes, answered as they are read.
    QStringList said;
    // Repeats every 10 ms, since it is not known beforehand when a message box comes. The box runs
    // its own event loop in which the timer goes on firing; without this the typing would wait for
    // an answer for good.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said << box->text();
            box->close();
        }
    });
    answerer.start(10);
    QString refusedAtTheField;
    // The universe's number after each attempt. This local name hides the fixture's function of
    // the same name within the test.
    std::vector<std::uint16_t> numbers;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        UniverseHelperPage& page = *helper.sacnPage();
        QAbstractItemView& view = *page.objectView()->view();
        QAction* editAction = page.objectView()->action(ObjectViewWidget::EditAction);
        ASSERT_TRUE(editAction->isVisible());
        EXPECT_FALSE(editAction->isEnabled()) << "nothing selected";
        // Selects the card of the universe, opens its number with Edit and
        // types into the box as it opens, then Return.
        // A refused text stays in the box after Return: Escape puts the
        // number back, a second Escape closes the box.
        auto typeNumber = [&](const QString& text, bool thenEscape = false) {
            QModelIndex card;
            // Found by object id at each attempt, because a new number may move the card to
            // another row.
            for (int row = 0; row < view.model()->rowCount(); ++row)
                if (view.model()->index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt() == seven)
                    card = view.model()->index(row, 0);
            ASSERT_TRUE(card.isValid());
            view.clearSelection();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(card).center());
            ASSERT_TRUE(editAction->isEnabled());
            editAction->trigger();
            QSpinBox* box = nullptr;
            // An editor that was closed can remain a child of the view until it is deleted, so of
            // the editors with this name the visible one is taken.
            for (QSpinBox* candidate : view.findChildren<QSpinBox*>(QStringLiteral("universeNumberEditor")))
                if (candidate->isVisible())
                    box = candidate;
            ASSERT_NE(box, nullptr) << "Edit opens the number of the selected card";
            // Removes a tip left by an earlier attempt, so that the one read below belongs to this
            // typing.
            QToolTip::hideText();
            // The box is not cleared first. The digits have to replace the number it shows, or the
            // refusal would speak of a longer one than 70000.
            QTest::keyClicks(box, text);
            if (QToolTip::isVisible())
                refusedAtTheField = QToolTip::text();
            QTest::keyClick(box, Qt::Key_Return);
            if (thenEscape) {
                EXPECT_TRUE(box->isVisible()) << "a refused number keeps the box open";
                QTest::keyClick(box, Qt::Key_Escape);
                QTest::keyClick(box, Qt::Key_Escape);
            }
            settle();
            EXPECT_FALSE(box->isVisible());
            // Recorded after the box has closed, so each entry is what the attempt left in the
            // project.
            numbers.push_back(Archive::findObject<Universe>(seven)->getDisplayNumber());
        };
        typeNumber(QStringLiteral("8"));
        typeNumber(QStringLiteral("70000"), true);
        typeNumber(QStringLiteral("12"));
        helper.finishButton()->click();
    });
    // 8 is taken and refused in words; 70000 is refused at the field; 12 is taken.
    EXPECT_EQ(numbers, (std::vector<std::uint16_t>{7, 7, 12}));
    // One message box in the whole run: the number past the range was refused at the field and
    // never reached the command that refuses a number in use.
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(
        said.front(),
        QStringLiteral("sACN universe 8 is already an output of this controller: the universe keeps its number 7."));
    EXPECT_EQ(refusedAtTheField, QStringLiteral("70000 is more than 63999, the largest this field takes."));
    // The patch went with it: the same records on the universe, now sACN 12.
    EXPECT_EQ(Archive::findObject<Universe>(seven)->getAddress(), Universe::Address(OutputProtocol::Sacn, 11));
    EXPECT_EQ(Archive::findObject<Universe>(seven)->getPatchRecords(), patch);
    for (const std::uint32_t wash : washes)
        EXPECT_TRUE(engine->patchCache().isFixturePatched(std::int32_t(wash)));
    // The lookup by address has to follow: the new address leads to this universe and the old one
    // to nothing. After the undo the old address leads to it again.
    EXPECT_EQ(UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{16, 11, 0}), seven);
    EXPECT_EQ(UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{16, 6, 0}), Pellin::NoId);
    ASSERT_EQ(stack().count(), steps + 1);
    stack().undo();
    settle();
    EXPECT_EQ(Archive::findObject<Universe>(seven)->getAddress(), Universe::Address(OutputProtocol::Sacn, 6));
    EXPECT_EQ(Archive::findObject<Universe>(seven)->getPatchRecords(), patch);
    EXPECT_EQ(UsageTracker::findUniverseByAddress(0, UsageRecords::UniverseAddressKey{16, 6, 0}), seven);
}

// A number out of an output's range typed on its card (past Art-Net's
// 32767, sACN 0 or past 63999, a negative number, letters) is refused at
// the field in words that name the range's end it passes, and the output keeps
// its number: nothing is changed and no step is made.
TEST_F(ConfigureOutputsInProgram, AnOutputNumberOutOfItsRangeIsRefusedInWordsNamingTheRange)
{
    // Each protocol gets one output, so its page shows a single card and row 0 is known to be the
    // one under test.
    std::uint32_t sacn = 0;
    std::uint32_t artNet = 0;
    edit([&] {
        sacn = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6));
        artNet = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::ArtNet, 4));
    });
    settle();
    struct Case
    {
        OutputProtocol protocol;
        const char* typed;
        const char* said;
    };
    // Each end of a range is tried with the value next to it: 32768 above Art-Net's 32767, -1
    // below its 0, 64000 above sACN's 63999 and 0 below its 1. Letters belong to neither end, so
    // their reason names the whole range.
    const Case cases[] = {
        {OutputProtocol::ArtNet, "32768", "32768 is more than 32767, the largest this field takes."},
        {OutputProtocol::ArtNet, "-1", "-1 is less than 0, the smallest this field takes."},
        {OutputProtocol::Sacn, "64000", "64000 is more than 63999, the largest this field takes."},
        {OutputProtocol::Sacn, "0", "0 is less than 1, the smallest this field takes."},
        {OutputProtocol::Sacn, "-5", "-5 is less than 1, the smallest this field takes."},
        {OutputProtocol::Sacn, "abc", "this field takes a number from 1 to 63999."},
    };
    const int steps = stack().count();
    QStringList boxes;
    // Collects any message box and closes it. None is expected, but an unexpected one would
    // otherwise hold the run, and its text helps to explain the failure.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->close();
        }
    });
    answerer.start(10);
    runHelper([&](ConfigureOutputsHelper& helper) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            choose(helper, c.protocol);
            UniverseHelperPage& page = c.protocol == OutputProtocol::Sacn ? *helper.sacnPage() : *helper.artNetPage();
            const std::uint32_t universe = c.protocol == OutputProtocol::Sacn ? sacn : artNet;
            // The number before the attempt, read from the project, so the same comparison serves
            // both protocols.
            const std::uint16_t number = Archive::findObject<Universe>(universe)->getDisplayNumber();
            QAbstractItemView& view = *page.objectView()->view();
            ASSERT_EQ(view.model()->rowCount(), 1);
            view.clearSelection();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
            page.objectView()->action(ObjectViewWidget::EditAction)->trigger();
            QSpinBox* box = nullptr;
            for (QSpinBox* candidate : view.findChildren<QSpinBox*>(QStringLiteral("universeNumberEditor")))
                if (candidate->isVisible())
                    box = candidate;
            ASSERT_NE(box, nullptr);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            QTest::keyClick(box, Qt::Key_Return);
            const QString reason = RefusedText::reasonOf(*box);
            // Compares the end only, as the words may carry something in front of them.
            EXPECT_TRUE(reason.endsWith(QString::fromUtf8(c.said))) << reason.toStdString();
            EXPECT_TRUE(box->isVisible()) << "a refused number keeps the box open";
            // The first Escape puts the old number back into the box, the second closes it. Left
            // open, the box would still hold refused text when the next case or Finish comes.
            QTest::keyClick(box, Qt::Key_Escape);
            QTest::keyClick(box, Qt::Key_Escape);
            settle();
            EXPECT_EQ(Archive::findObject<Universe>(universe)->getDisplayNumber(), number);
        }
        helper.finishButton()->click();
    });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    // The refused attempts change nothing, and so Finish must not leave a step either.
    EXPECT_EQ(stack().count(), steps);
}

// A number out of range typed on an output's card and then left with Back
// is not dropped without a word: Back is refused at the field with its
// reason, so that Finish on the page before never ends the helper over it;
// Escape puts the number back, and Back and Finish then go on, changing
// nothing.
TEST_F(ConfigureOutputsInProgram, BackOverARefusedOutputNumberIsRefusedInWordsAndFinishChangesNothing)
{
    std::uint32_t sacn = 0;
    edit([&] { sacn = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6)); });
    settle();
    const int steps = stack().count();
    // Tip, page and way out are stored during the run and compared after it, so the helper is
    // ended even where one of them is wrong.
    QString tip;
    bool stayed = false;
    bool finishedFromProtocolPage = false;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        UniverseHelperPage& page = *helper.sacnPage();
        ASSERT_EQ(helper.getCurrentPage(), &page);
        QAbstractItemView& view = *page.objectView()->view();
        ASSERT_EQ(view.model()->rowCount(), 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
        page.objectView()->action(ObjectViewWidget::EditAction)->trigger();
        QSpinBox* box = nullptr;
        for (QSpinBox* candidate : view.findChildren<QSpinBox*>(QStringLiteral("universeNumberEditor")))
            if (candidate->isVisible())
                box = candidate;
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("70000"));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_FALSE(RefusedText::reasonOf(*box).isEmpty());
        // Typing has already shown a tip with the same words. It is hidden, so that a tip seen
        // after the click comes from Back.
        QToolTip::hideText();
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        settle();
        // The page must still be the list; otherwise the refused number would have gone with it.
        stayed = helper.getCurrentPage() == &page;
        tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        // If Back did leave the page, the editor may already be gone. The first condition is
        // tested first and keeps the pointer from being used then.
        if (stayed && box->isVisible()) {
            QTest::keyClick(box, Qt::Key_Escape);
            QTest::keyClick(box, Qt::Key_Escape);
            settle();
            QTest::mouseClick(helper.backButton(), Qt::LeftButton);
            settle();
        }
        // Reached through the second Back, once the number was put right. Finish is pressed from
        // here, a page that no longer shows the field.
        finishedFromProtocolPage = helper.getCurrentPage() == helper.protocolPage();
        helper.finishButton()->click();
    });
    EXPECT_TRUE(stayed) << "Back left the refused number behind without a word";
    EXPECT_TRUE(tip.endsWith(QStringLiteral("70000 is more than 63999, the largest this field takes.")))
        << tip.toStdString();
    EXPECT_TRUE(finishedFromProtocolPage);
    EXPECT_EQ(Archive::findObject<Universe>(sacn)->getDisplayNumber(), 7u);
    EXPECT_EQ(stack().count(), steps);
}

// A number out of range typed on an output's card says why in words at the
// card, as its second line, where the user looks, and at Back's tip, before
// Back is pressed; put back with Escape, the card says again what it did
// and Back's tip has nothing to say.
TEST_F(ConfigureOutputsInProgram, ARefusedOutputNumberIsSaidAtItsCardAndAtBacksTip)
{
    edit([&] { TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6)); });
    settle();
    // The card's second line and Back's tip are each taken while the number is refused and again
    // after it is put right; the line is also taken before anything is typed, as the text it must
    // return to.
    QString cardLineRefused, cardLineAfter, backTipRefused, backTipAfter, cardLineBefore;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        UniverseHelperPage& page = *helper.sacnPage();
        QAbstractItemView& view = *page.objectView()->view();
        ASSERT_EQ(view.model()->rowCount(), 1);
        const QModelIndex card = view.model()->index(0, 0);
        // Builds the card the way the view would paint it and takes its subtitle. It is called
        // several times in the run, so each call sees the delegate's answer for the state at that
        // moment.
        const auto secondLine = [&] {
            auto* delegate = qobject_cast<AbstractVeskoItemDelegate*>(view.itemDelegateForIndex(card));
            if (!delegate)
                return QStringLiteral("no card delegate");
            QStyleOptionViewItem option;
            option.initFrom(view.viewport());
            option.rect = view.visualRect(card);
            return delegate->cardForIndex(option, card).subtitle;
        };
        cardLineBefore = secondLine();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(card).center());
        page.objectView()->action(ObjectViewWidget::EditAction)->trigger();
        QSpinBox* box = nullptr;
        for (QSpinBox* candidate : view.findChildren<QSpinBox*>(QStringLiteral("universeNumberEditor")))
            if (candidate->isVisible())
                box = candidate;
        ASSERT_NE(box, nullptr);
        // The open editor alone must not change the line; only a refused number may.
        EXPECT_EQ(secondLine(), cardLineBefore) << "nothing refused yet";
        // The box takes the card's first line: the second is in sight.
        EXPECT_LE(box->geometry().bottom(), view.visualRect(card).center().y() + box->height() / 2);
        QTest::keyClicks(box, QStringLiteral("70000"));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_FALSE(RefusedText::reasonOf(*box).isEmpty());
        cardLineRefused = secondLine();
        backTipRefused = helper.backButton()->toolTip();
        // Back stays enabled although it will refuse: a disabled button could not answer a click
        // with the reason.
        EXPECT_TRUE(helper.backButton()->isEnabled());
        // After this first Escape the box is still open but holds its old number again. Line and
        // tip are read now, so it is the corrected text that clears them and not the closing of
        // the box.
        QTest::keyClick(box, Qt::Key_Escape);
        settle();
        cardLineAfter = secondLine();
        backTipAfter = helper.backButton()->toolTip();
        QTest::keyClick(box, Qt::Key_Escape);
        settle();
        helper.finishButton()->click();
    });
    EXPECT_EQ(cardLineRefused, QStringLiteral("70000 is more than 63999, the largest this field takes."));
    EXPECT_EQ(backTipRefused, QStringLiteral("Back waits for the field to be put right (Escape puts back what it "
                                             "held): 70000 is more than 63999, the largest this field takes."));
    EXPECT_EQ(cardLineAfter, cardLineBefore);
    // The output has no patch, so its usual second line speaks of 0 channels used.
    EXPECT_EQ(cardLineBefore, UniverseItemDelegate::subtitleOf(0));
    EXPECT_EQ(backTipAfter, QString());
}

// A click on Back while a refused output number holds it answers at the
// click, in the button row, in words that stay (the tip at the field
// passes); put right with Escape, the row has nothing more to say of it.
TEST_F(ConfigureOutputsInProgram, AClickOnBackHeldByARefusedNumberSaysWhyInTheButtonRow)
{
    edit([&] { TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6)); });
    settle();
    // Words in the row are read twice from the same label: after the click on Back and after the
    // number was put right.
    QString said, saidAfter;
    bool shown = false;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        UniverseHelperPage& page = *helper.sacnPage();
        QAbstractItemView& view = *page.objectView()->view();
        ASSERT_EQ(view.model()->rowCount(), 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
        page.objectView()->action(ObjectViewWidget::EditAction)->trigger();
        QSpinBox* box = nullptr;
        for (QSpinBox* candidate : view.findChildren<QSpinBox*>(QStringLiteral("universeNumberEditor")))
            if (candidate->isVisible())
                box = candidate;
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("70000"));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_FALSE(RefusedText::reasonOf(*box).isEmpty());
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        settle();
        // Takes the passing tip away first, so that what is read afterwards stands in the row by
        // itself.
        QToolTip::hideText();
        ASSERT_EQ(helper.getCurrentPage(), &page);
        const auto* row = helper.findChild<QLabel*>(QStringLiteral("incompleteReason"));
        ASSERT_NE(row, nullptr);
        said = row->text();
        shown = row->isVisible();
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(box, Qt::Key_Escape);
        settle();
        // A hidden label and an empty one mean the same to the user, so both count as having
        // nothing to say.
        saidAfter = row->isVisible() ? row->text() : QString();
        helper.finishButton()->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(said, QStringLiteral("Back waits for the field to be put right (Escape puts back what it held): 70000 "
                                   "is more than 63999, the largest this field takes."));
    EXPECT_EQ(saidAfter, QString());
}

// In the smallest window the program is made for, what a click on Back
// held by a refused number says in the button row, and what the output's
// card says of the number, are read whole: nothing cut to "...".
TEST_F(ConfigureOutputsInProgram, BacksWordsAndTheCardsRefusalAreWholeAt1024By768)
{
    // Set before the helper opens, so that its pages are laid out for this size from the start.
    engine->gui().resize(1024, 768);
    edit([&] { TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6)); });
    settle();
    QString row, rowFitted, cardLine;
    // -1 stands for a run that never came to measure, 0 for words that are too wide and 1 for
    // words that fit.
    int cardFits = -1;
    double cardRoom = 0;
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Sacn);
        UniverseHelperPage& page = *helper.sacnPage();
        QAbstractItemView& view = *page.objectView()->view();
        ASSERT_EQ(view.model()->rowCount(), 1);
        const QModelIndex card = view.model()->index(0, 0);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(card).center());
        page.objectView()->action(ObjectViewWidget::EditAction)->trigger();
        QSpinBox* box = nullptr;
        for (QSpinBox* candidate : view.findChildren<QSpinBox*>(QStringLiteral("universeNumberEditor")))
            if (candidate->isVisible())
                box = candidate;
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("70000"));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_FALSE(RefusedText::reasonOf(*box).isEmpty());
        // The card's second line as its delegate draws it, in the card's width.
        auto* delegate = qobject_cast<AbstractVeskoItemDelegate*>(view.itemDelegateForIndex(card));
        ASSERT_NE(delegate, nullptr);
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(card);
        const CardStyle drawn = delegate->cardForIndex(option, card);
        cardLine = drawn.subtitle;
        // The room paintCard gives the second line: beside the title a
        // third of the text's width, below it the whole.
        const double left = cardTextLeft(drawn), reserve = cardRightReserve(drawn), w = drawn.rect.width();
        const double room =
            drawn.subtitlePlacement == CardStyle::Beside ? int((w - left - reserve - 9) / 3) + 9 : w - reserve - left;
        cardRoom = room;
        // Measured in the font the card itself names for its second line; another font would give
        // a width that says nothing about the drawn words.
        cardFits = QFontMetricsF(drawn.subtitleFont).horizontalAdvance(cardLine) <= room ? 1 : 0;
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        settle();
        auto* reason = qobject_cast<IncompleteReasonLabel*>(helper.incompleteReasonLabel());
        ASSERT_NE(reason, nullptr);
        ASSERT_TRUE(reason->isVisible());
        row = reason->text();
        // The words as the label really sets them, broken into lines where needed. They are
        // compared with the full text below.
        rowFitted = reason->fittedText();
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(box, Qt::Key_Escape);
        settle();
        helper.finishButton()->click();
    });
    EXPECT_TRUE(row.contains(QStringLiteral("63999"))) << row.toStdString();
    // Line breaks count as spaces, so wrapping is allowed while a shortened text is not.
    EXPECT_EQ(QString(rowFitted).replace(QLatin1Char('\n'), QLatin1Char(' ')), row) << rowFitted.toStdString();
    EXPECT_TRUE(cardLine.contains(QStringLiteral("63999"))) << cardLine.toStdString();
    EXPECT_EQ(cardFits, 1) << cardLine.toStdString() << " in " << cardRoom;
}

// A refusal is said beside Finish in the room the buttons leave: the helper
// keeps the width it had before the refusal and after it is put right, at
// the smallest window the program is made for. Typed from the field's own
// state as the page opens: a range past sACN's, and a number past it on a
// universe's card.
TEST_F(ConfigureOutputsInProgram, ARefusalBesideFinishLeavesTheHelperItsWidth)
{
    engine->gui().resize(1024, 768);
    edit([&] { TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6)); });
    settle();
    // The width of the helper's content at three moments. The zeros let the check on "before" find
    // a run that did not get as far as measuring.
    struct Widths
    {
        int before = 0;
        int refused = 0;
        int putRight = 0;
    };
    // Settles before it measures, because the width may change only when the layout is done again.
    // Without the content widget it returns 0, which fails the later comparison with a width above
    // 0.
    auto card = [](ConfigureOutputsHelper& helper) {
        QWidget* content = helper.findChild<QWidget*>(QStringLiteral("helperWidgetContent"));
        EXPECT_NE(content, nullptr);
        settle();
        return content ? content->width() : 0;
    };
    // The reason shows whole where the row has room for it: between Cancel
    // and the disabled button, inside the card.
    auto reasonFits = [](ConfigureOutputsHelper& helper, QPushButton& disabled) {
        QLabel& reason = *helper.incompleteReasonLabel();
        EXPECT_TRUE(reason.isVisible());
        EXPECT_FALSE(reason.text().isEmpty());
        EXPECT_FALSE(disabled.isEnabled());
        // Label and buttons have different parents, so all positions are brought into the helper's
        // coordinates before they are compared.
        const QRect at(reason.mapTo(&helper, QPoint(0, 0)), reason.size());
        EXPECT_GE(at.left(), helper.cancelButton()->mapTo(&helper, QPoint(0, 0)).x() + helper.cancelButton()->width());
        EXPECT_LE(at.right(), disabled.mapTo(&helper, QPoint(0, 0)).x());
        // Its lines stand in the height the row gives it: whole, or the
        // words that fit with an ellipsis, the whole reason in its tip.
        auto* fitted = qobject_cast<IncompleteReasonLabel*>(&reason);
        ASSERT_NE(fitted, nullptr);
        const QString shown = fitted->fittedText();
        const QStringList lines = shown.split(QLatin1Char('\n'));
        const QFontMetricsF metrics(reason.font());
        // Height and width have a tolerance of a pixel or less, since font measures are fractions
        // and the label's rectangle is whole pixels.
        EXPECT_LE(lines.size() * metrics.lineSpacing(), reason.contentsRect().height() + 1.0) << shown.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), reason.contentsRect().width() + 0.5) << line.toStdString();
        QString joined = lines.join(QLatin1Char(' '));
        // Two outcomes are accepted. Either the lines joined with spaces are the full reason, or
        // they end in an ellipsis and what stands before it is the beginning of the reason. The
        // tip holds the full reason in both.
        if (joined != reason.text()) {
            ASSERT_TRUE(joined.endsWith(QChar(0x2026))) << joined.toStdString();
            joined.chop(1);
            EXPECT_TRUE(reason.text().startsWith(joined)) << joined.toStdString();
        }
        EXPECT_EQ(reason.toolTip(), reason.text());
    };
    // Leaves the helper whatever the checks found: nothing was changed.
    auto leave = [](ConfigureOutputsHelper& helper) {
        // Answers whatever question the clicks bring up, as often as needed. The loop presses
        // Cancel up to four times, enough to go from an open page to the end, and stops once the
        // helper is hidden.
        QTimer discard;
        QObject::connect(&discard, &QTimer::timeout, &discard, [] { answerOverlays(QStringLiteral("Discard")); });
        discard.start(10);
        for (int i = 0; i < 4 && helper.isVisible(); ++i)
            helper.cancelButton()->click();
    };
    Widths range;
    runHelper([&](ConfigureOutputsHelper& helper) {
        // Runs when the body is left, also through a fatal assertion, so the helper is ended in
        // any case and runHelper() can return.
        const auto left = qScopeGuard([&] { leave(helper); });
        choose(helper, OutputProtocol::Sacn);
        helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        UniverseRangeEdit& edit = *helper.createSacnPage()->rangeEdit();
        // Types "7", measures, then adds four zeros to reach 70000, past sACN's 63999. Before and
        // after therefore differ by the refusal and not by the page.
        QTest::keyClicks(&edit, QStringLiteral("7"));
        range.before = card(helper);
        QTest::keyClicks(&edit, QStringLiteral("0000"));
        ASSERT_FALSE(RefusedText::reasonOf(edit).isEmpty());
        range.refused = card(helper);
        reasonFits(helper, *helper.finishButton());
        // Takes the four zeros away again and leaves the "7" from the start, so the third width
        // belongs to the same text as the first.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&edit, Qt::Key_Backspace);
        ASSERT_TRUE(RefusedText::reasonOf(edit).isEmpty());
        range.putRight = card(helper);
        EXPECT_FALSE(helper.incompleteReasonLabel()->isVisible());
    });
    EXPECT_GT(range.before, 0);
    EXPECT_EQ(range.refused, range.before) << "the typed range past sACN's";
    EXPECT_EQ(range.putRight, range.before);

    Widths number;
    runHelper([&](ConfigureOutputsHelper& helper) {
        const auto left = qScopeGuard([&] { leave(helper); });
        choose(helper, OutputProtocol::Sacn);
        UniverseHelperPage& page = *helper.sacnPage();
        QAbstractItemView& view = *page.objectView()->view();
        ASSERT_EQ(view.model()->rowCount(), 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
        page.objectView()->action(ObjectViewWidget::EditAction)->trigger();
        QSpinBox* box = nullptr;
        for (QSpinBox* candidate : view.findChildren<QSpinBox*>(QStringLiteral("universeNumberEditor")))
            if (candidate->isVisible())
                box = candidate;
        ASSERT_NE(box, nullptr);
        // Measured with the number box already open, so that opening it cannot account for a
        // change of width.
        number.before = card(helper);
        QTest::keyClicks(box, QStringLiteral("70000"));
        // The refusal is there while typing, before Return: leaving the helper's width alone
        // matters from the first moment the words appear.
        ASSERT_FALSE(RefusedText::reasonOf(*box).isEmpty());
        number.refused = card(helper);
        reasonFits(helper, *helper.finishButton());
        QTest::keyClick(box, Qt::Key_Escape);
        settle();
        number.putRight = card(helper);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_GT(number.before, 0);
    EXPECT_EQ(number.refused, number.before) << "a universe's number past sACN's";
    EXPECT_EQ(number.putRight, number.before);
}

// The patch page at the smallest window the program is made for, with no
// controller unit assigned yet: the shown output's name stands whole beside
// the counts, which take two lines rather than cut the name to "Ar...1)".
TEST_F(ConfigureOutputsInProgram, TheShownOutputsNameStandsWholeBesideTheCountsAt1024)
{
    engine->gui().resize(1024, 768);
    std::uint32_t artNet = 0;
    std::uint32_t sacn = 0;
    edit([&] {
        artNet = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::ArtNet, 1));
        sacn = TarnelOperations::createUniverse(0, Universe::Address(OutputProtocol::Sacn, 6));
    });
    // The patch page has to be the shown tab before its labels are looked up and measured, as
    // hidden ones need not have been laid out.
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    settle();
    // Two outputs with names of different kinds and lengths are shown one after the other in the
    // same labels.
    for (const std::uint32_t universe : {artNet, sacn}) {
        engine->services().selectionManager().selectUniverse(universe, SelectionManager::ClearAndSelect);
        settle();
        auto* name = engine->gui().findChild<ElidedLabel*>(QStringLiteral("patchUniverseLabel"));
        auto* usage = engine->gui().findChild<QLabel*>(QStringLiteral("patchUsageLabel"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(usage, nullptr);
        ASSERT_TRUE(name->isVisible());
        SCOPED_TRACE(name->text().toStdString());
        // Makes sure that the longer wording for a project without an assigned controller unit is
        // the one being shown; with shorter counts the name would have room without effort.
        ASSERT_TRUE(usage->text().contains(QStringLiteral("once one is assigned"))) << usage->text().toStdString();
        // Asked of the label and then measured independently on the next line, so the result does
        // not rest on the label's own account of itself.
        EXPECT_FALSE(name->isElided()) << name->elidedText().toStdString();
        EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->contentsRect().width());
        // The counts may be broken into lines, and so each line is measured by itself against the
        // label's width.
        for (const QString& line : usage->text().split(QLatin1Char('\n')))
            EXPECT_LE(QFontMetrics(usage->font()).horizontalAdvance(line), usage->contentsRect().width())
                << line.toStdString();
    }
}

// A computer on the site's network, 192.168.5.0/24 (its cable out for the
// moment), beside the loopback interface: a supply's address is checked
// against that network when it is typed.
class KinetAddressOnTheSiteNetwork : public ConfigureOutputsInProgram
{
protected:
    // Done in the constructor because SetUp() activates the project, and the list of interfaces
    // has to be in place by then.
    KinetAddressOnTheSiteNetwork()
    {
        fixture.options.hostInterfaces = [] {
            QList<HostInterface> hosts = TestSupport::loopbackOnly();
            HostInterface site;
            site.index = 2;
            // The interface cannot be used at the moment, but its address is still listed. The
            // warning must therefore count networks the computer belongs to, not just those it can
            // reach now.
            site.usable = false;
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress(QStringLiteral("192.168.5.20")));
            entry.setPrefixLength(24);
            site.entries.append(entry);
            hosts.append(site);
            return hosts;
        };
    }
};

// A designer in the office types the site's addresses: one outside this
// computer's networks is kept, and the field says beside it, as it is typed,
// that a supply there cannot be reached from this computer; the card keeps
// saying so (alert, subtitle, tip) until an address of its networks is given.
TEST_F(KinetAddressOnTheSiteNetwork, AnAddressOutsideTheComputersNetworksIsKeptAndWarnedAboutBesideTheField)
{
    // Any message box would be a refusal: none is expected.
    QStringList boxes;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->close();
        }
    });
    answerer.start(10);
    // One entry before anything is typed and one after each address, so the list shows the way
    // from no address to the last one.
    std::vector<std::uint32_t> stored;
    QStringList besides;
    QStringList cardWarnings;
    // Reads the supply from the project and not from the view. All bits set means that there is no
    // supply, which keeps it apart from 0, a supply that has no address yet.
    auto address = [&] {
        const auto supply = Archive::findObject<KinetPowerSupply>(Archive::ObjectId(
            engine->kinetPowerSupplyModel().index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt()));
        return supply ? supply->getIpAddress() : 0xFFFFFFFFu;
    };
    // The lasting warning, which the model gives for the card, as opposed to the words shown
    // beside the field while typing.
    auto cardWarning = [&] {
        return engine->kinetPowerSupplyModel().index(0, 0).data(KinetPowerSupplyModel::ReachWarningRole).toString();
    };
    runHelper([&](ConfigureOutputsHelper& helper) {
        choose(helper, OutputProtocol::Kinet);
        KinetOutputsPage& page = *helper.kinetPage();
        // Nothing selected: nothing to edit.
        EXPECT_FALSE(page.objectView()->action(ObjectViewWidget::EditAction)->isEnabled());
        page.objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::mouseClick(helper.createKinetPage()->itemWidget(int(CreateKinetOutputsPage::FromLibrary)),
                          Qt::LeftButton);
        helper.finishButton()->click();
        settle();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(&page));
        QAbstractItemView& view = *page.objectView()->view();
        const QModelIndex card = view.model()->index(0, KinetPowerSupplyModel::IpAddressColumn);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(card).center());
        // Taken before the first typing: a supply from the library starts with address 0.
        stored.push_back(address());
        // The outside address comes first, so that the second one also has to clear the warning
        // the first one left on the card.
        for (const QString& typed : {QStringLiteral("10.1.2.3"), QStringLiteral("192.168.5.30")}) {
            besides << AppTest::typeKinetAddressWithEdit(page, typed);
            stored.push_back(address());
            cardWarnings << cardWarning();
        }
        helper.finishButton()->click();
    });
    const QString warning =
        QStringLiteral("10.1.2.3 lies outside the networks of this computer's interfaces (192.168.5.0/24): the address "
                       "is kept, but a power supply there cannot be reached from this computer.");
    // From the library it has none; 10.1.2.3 is kept with the words; 192.168.5.30 is kept without.
    EXPECT_EQ(stored, (std::vector<std::uint32_t>{0u, 0x0A010203u, 0xC0A8051Eu}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(besides.size(), 2);
    EXPECT_EQ(besides[0], warning);
    EXPECT_TRUE(besides[1].isEmpty()) << besides[1].toStdString();
    // The card says the same words as the field for the outside address and nothing for the one
    // inside.
    EXPECT_EQ(cardWarnings, (QStringList{warning, QString()}));
    // Read once more after Finish, to see that ending the run keeps the last address.
    EXPECT_EQ(address(), 0xC0A8051Eu);
}

// Starts the test above in a process of its own on a virtual display and judges the pictures it
// leaves. The two share the environment variable and the file names after the prefix, so a change
// to either has to be made in both.
TEST(ConfigureOutputsPicture, TheArtNetListAndItsSettingsAreDrawn)
{
    // The child process has the variable set. The skip keeps it from starting a further picture
    // run if this test is selected there too.
    if (!qEnvironmentVariable("KIVORRA_TEST_OUTPUTS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // Holds the pictures and the list of places. It is a local that lives to the end of the test,
    // because the files are read from it below.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("outputs-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_OUTPUTS_PICTURE"), prefix,
                                            QStringLiteral("ConfigureOutputsInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    // One line was written, for the list. If the child could not write the file there is no
    // rectangle to judge, and the assertion ends the test here.
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    // Cuts the rectangle to the picture, so that only pixels that exist are counted. An empty
    // result would mean that the list lay outside the window.
    const QRect list = places[0].intersected(picture.rect());
    ASSERT_FALSE(list.isEmpty());
    // Tool bar, four cards with their titles and subtitles: many colours.
    EXPECT_GT(TestSupport::colourCount(picture, list), 8);
    // Title, segmented refresh rate, switches in their two colours and information buttons.
    const QImage settings(prefix + QStringLiteral("settings.png"));
    ASSERT_FALSE(settings.isNull());
    EXPECT_GT(TestSupport::colourCount(settings, settings.rect()), 8);
}

} // namespace ConfigureOutputsInProgramTestFile
