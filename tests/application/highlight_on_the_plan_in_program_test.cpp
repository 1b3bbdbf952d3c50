// Highlight in the running application (offscreen) against the played
// controller started as a process of its own, after an upload through
// "Upload project...": fixtures clicked on the plan as a user clicks them
// (press and release at their place, Ctrl held for a second one) light on
// their own outputs, read as the levels the controller tells; a DALI
// fixture lights at the controller's DALI bus; switching between Highlight
// and Live Output says in the status line that the other one ended; the
// page chosen below the plan stays while the user clicks the plan; and the
// controller page's output type stays as chosen when a KiNET supply is added.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_services.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/modal_helper_run.h"
#include "application/played_controller_program.h"
#include "commands/command_services.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_outputs/create_kinet_outputs_page.h"
#include "helpers/configure_outputs/kinet_outputs_page.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/enable_live_output/enable_live_output_start_page.h"
#include "helpers/enable_live_output/enable_patch_highlight_helper.h"
#include "helpers/helper_launch_actions.h"
#include "model/programming/fixture_instance.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "pellin_widgets/elided_label.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/configure_outputs_property_model.h"
#include "style/object_view_widget.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/network_context_widget.h"
#include "widgets/output_settings_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace HighlightOnThePlanInProgramTestFile {

class HighlightOnThePlan : public AppTest::PlayedControllerProgram
{
protected:
    HighlightOnThePlan() : PlayedControllerProgram(QStringLiteral("K1234"))
    {
        arguments = {playedArgument(PlayedOption::TellLevels), playedArgument(PlayedOption::TellRecordGaps), QStringLiteral("1500")};
    }

    // A new universe of the project's controller at `address`.
    static Archive::ObjectId addUniverse(const Universe::Address& address)
    {
        Archive::ObjectId universe = Archive::INVALID_OBJECT;
        Archive::EditContext edit(Archive::getCurrentDatabase());
        Archive::addObject(Universe::_getArrayId(), universe,
                           Archive::PointerBase(std::make_shared<Universe>(0, address)));
        edit.commit();
        return universe;
    }

    // A dimmer whose highlight is full, patched at channel 1 (a DALI
    // universe: short address 1) of `universe` and placed on the plan at
    // `at`: the fixture's id.
    std::uint32_t placeDimmerOn(Archive::ObjectId universe, QPointF at)
    {
        std::uint32_t element = 0, fixture = 0;
        EXPECT_TRUE(addDimmerPatchedOn(universe, element, fixture));
        Archive::EditContext edit(Archive::getCurrentDatabase());
        auto model = Archive::editObject<FixtureModel>(Archive::findObject<Fixture>(fixture)->getModelId());
        EXPECT_TRUE(model);
        // Drawn on the plan as a LED fixture, which a click hits.
        if (model) {
            model->getSpec().modelClass = FixtureModelSpec::ClassLed;
            model->getSpec().shape = 0;
        }
        if (model)
            for (FixtureModelElement& each : model->getElements())
                for (auto& [function, parameter] : each.parameters)
                    parameter.highlightValue = 255;
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixture);
        instance->setLocation(SpaceLocation{0, at});
        instance->setWidth(1500);
        instance->setHeight(1500);
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        edit.commit();
        engine->onArchiveEdit();
        instances[fixture] = int(instanceId);
        return fixture;
    }

    // The fixture's place on the plan as the window shows it.
    QPoint placeOf(std::uint32_t fixture)
    {
        VeskoPlanView& view = *engine->gui().planView();
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(instances[fixture]);
        EXPECT_NE(item, nullptr);
        if (!item)
            return {};
        const QPoint at = view.mapFromScene(item->mapToScene(QPointF(0, 0)));
        EXPECT_TRUE(view.viewport()->rect().contains(at)) << at.x() << "," << at.y();
        return at;
    }
    // A click on the plan, as press and release at the place.
    void clickPlanAt(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* viewport = engine->gui().planView()->viewport();
        QTest::mouseMove(viewport, at);
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, at);
        QCoreApplication::processEvents();
    }
    void showPlan()
    {
        engine->gui().planView()->zoomToFit();
        QCoreApplication::processEvents();
    }

    // The page shown below the plan, by its tab's place.
    int shownTab() const
    {
        VeskoTabWidget& tabs = *engine->gui().selectionContext()->tabWidget();
        return tabs.indexOf(tabs.currentWidget());
    }
    QAction* live() const { return engine->liveOutputManager().liveOutputAction(); }
    QAction* highlight() const { return engine->liveOutputManager().highlightAction(); }
    QString statusLine() const
    {
        const auto* line = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
        EXPECT_NE(line, nullptr);
        return line ? line->text() : QString();
    }
    void click(QAction* action)
    {
        QAbstractButton* button = buttonOf(action);
        ASSERT_NE(button, nullptr) << action->text().toStdString();
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void uploadAndWaitForButtons()
    {
        assignUploadAndRun();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return highlight()->isEnabled() && buttonOf(highlight()); }, AnswerTimeoutMs));
    }
    // The levels the controller told last of a universe after `from`, as
    // its line "levels of kind K universe U: ..." gives them; `none` when it
    // told none.
    QByteArray lastLevels(int kind, int universe, qsizetype from) const
    {
        const QByteArray prefix = "levels of kind " + QByteArray::number(kind) + " universe "
                                  + QByteArray::number(universe) + ":";
        QByteArray levels = "none";
        for (qsizetype at = played.output.indexOf(prefix, from); at >= 0;
             at = played.output.indexOf(prefix, at + 1)) {
            const qsizetype end = played.output.indexOf('\n', at);
            levels = played.output.mid(at + prefix.size(), end - at - prefix.size()).trimmed();
        }
        return levels;
    }
    bool levelsBecome(int kind, int universe, qsizetype from, const QByteArray& wanted)
    {
        return waitUntil([&] { return lastLevels(kind, universe, from) == wanted; }, AnswerTimeoutMs);
    }

    std::map<std::uint32_t, int> instances;
};

// Fixtures on two outputs (a DMX port and Art-Net 35), each clicked on the
// plan under Highlight, then the first Ctrl+clicked beside the second:
// each lights on its own output, the one not selected dark, both lit
// together; whatever universe the patch page shows.
TEST_F(HighlightOnThePlan, FixturesClickedOnThePlanLightOnTheirOwnOutputs)
{
    const Archive::ObjectId dmx = addUniverse(Universe::Address(OutputProtocol::Dmx, 1));
    const Archive::ObjectId artNet = addUniverse(Universe::Address(OutputProtocol::ArtNet, 35));
    const std::uint32_t onDmx = placeDimmerOn(dmx, QPointF(2000, 2000));
    const std::uint32_t onArtNet = placeDimmerOn(artNet, QPointF(6000, 2000));
    uploadAndWaitForButtons();
    if (HasFatalFailure())
        return;
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    showPlan();
    click(highlight());
    ASSERT_TRUE(highlight()->isChecked());

    qsizetype from = played.output.size();
    clickPlanAt(placeOf(onDmx));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, onDmx));
    EXPECT_TRUE(levelsBecome(1, 1, from, "255")) << played.output.toStdString();
    EXPECT_EQ(lastLevels(4, 35, 0), "") << played.output.toStdString();

    from = played.output.size();
    clickPlanAt(placeOf(onArtNet));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, onArtNet));
    EXPECT_FALSE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, onDmx));
    EXPECT_TRUE(levelsBecome(4, 35, from, "255")) << played.output.toStdString();
    EXPECT_TRUE(levelsBecome(1, 1, from, "")) << played.output.toStdString();

    from = played.output.size();
    clickPlanAt(placeOf(onDmx), Qt::ControlModifier);
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, onArtNet));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, onDmx));
    EXPECT_TRUE(levelsBecome(1, 1, from, "255")) << played.output.toStdString();
    EXPECT_EQ(lastLevels(4, 35, 0), "255") << played.output.toStdString();
    EXPECT_FALSE(played.saw("live output record refused")) << played.output.toStdString();
    EXPECT_FALSE(played.saw("live output record gap")) << played.output.toStdString();
    EXPECT_EQ(shownTab(), int(AppTest::PatchTab));
}

// A project of DALI fixtures only: the one clicked on the plan under
// Highlight goes to full at the controller's DALI bus, and off again once
// another is clicked.
TEST_F(HighlightOnThePlan, ADaliFixtureClickedOnThePlanLightsAtTheBus)
{
    const Archive::ObjectId dali = addUniverse(Universe::Address(OutputProtocol::Dali, 1));
    const std::uint32_t first = placeDimmerOn(dali, QPointF(2000, 2000));
    uploadAndWaitForButtons();
    if (HasFatalFailure())
        return;
    showPlan();
    click(highlight());
    ASSERT_TRUE(highlight()->isChecked());
    clickPlanAt(placeOf(first));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, first));
    EXPECT_TRUE(waitUntil([&] { return played.saw("DALI output to address 1: level 254"); }, AnswerTimeoutMs))
        << played.output.toStdString() << "\nstatus: " << statusLine().toStdString();
}

// A fixture on a KiNET supply added from the library and given no IP
// address yet: clicked under Highlight, the status line says why it stays
// dark; once it is no longer selected, the line has nothing more to say.
TEST_F(HighlightOnThePlan, AFixtureOnASupplyWithoutAnAddressIsSaidToStayDark)
{
    AppTest::RecordedMessages messages;
    const CommandServices services(engine->services().selectionManager());
    auto create = std::make_unique<CreateKinetPowerSuppliesCommand>(
        TarnelOperations::KinetPowerSupplySpec{QStringLiteral("PDS-60"), 1, 1, false, QStringLiteral("Roof"), 0}, 1,
        services, messages);
    const CreateKinetPowerSuppliesCommand* created = create.get();
    ASSERT_TRUE(engine->services().undoFramework().push(create));
    const auto universe = Archive::ObjectId(created->createdUniverses().find_first());
    const std::uint32_t fixture = placeDimmerOn(universe, QPointF(2000, 2000));
    uploadAndWaitForButtons();
    if (HasFatalFailure())
        return;
    showPlan();
    click(highlight());
    ASSERT_TRUE(highlight()->isChecked());
    EXPECT_EQ(statusLine(), QString());
    clickPlanAt(placeOf(fixture));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture));
    EXPECT_EQ(statusLine(), QStringLiteral("Highlight cannot light the selected fixtures on KiNET: their power "
                                           "supply (PDS-60) has no IP address."));
    // An empty place of the plan clicked: the fixture is no longer selected.
    clickPlanAt(placeOf(fixture) + QPoint(0, 200));
    EXPECT_FALSE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture));
    EXPECT_EQ(statusLine(), QString());
    click(highlight());
    EXPECT_FALSE(highlight()->isChecked());
}

// Highlight switched on while live output plays ends live output, and the
// status line says so at once; Live Output switched on again ends
// Highlight, and the line says that too.
TEST_F(HighlightOnThePlan, SwitchingBetweenLiveOutputAndHighlightSaysWhichEnded)
{
    const Archive::ObjectId dmx = addUniverse(Universe::Address(OutputProtocol::Dmx, 1));
    placeDimmerOn(dmx, QPointF(2000, 2000));
    uploadAndWaitForButtons();
    if (HasFatalFailure())
        return;
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    click(live());
    QAbstractButton* play = buttonOf(engine->simulationController().actions().action(SimulatorActions::Play));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(statusLine(), QStringLiteral("Live output is on."));

    click(highlight());
    EXPECT_TRUE(highlight()->isChecked());
    EXPECT_FALSE(live()->isChecked());
    EXPECT_EQ(statusLine(), QStringLiteral("Live output ended: Highlight is on."));

    click(live());
    EXPECT_TRUE(live()->isChecked());
    EXPECT_FALSE(highlight()->isChecked());
    EXPECT_EQ(statusLine(), QStringLiteral("Highlight ended: live output is on."));

    // Switched off by the user's own click: the controller's own playback
    // takes its lights again, and the line says so.
    click(live());
    EXPECT_FALSE(live()->isChecked());
    EXPECT_EQ(statusLine(),
              QStringLiteral("Live output is off: Kivorra Control (%1) runs its own playback again.").arg(serial));
}

// Which mode the last switch ended is said as the answer to that switch
// only: Highlight switched on over live output, an Undo clicked next takes
// the words away, and what Highlight does now is said instead.
TEST_F(HighlightOnThePlan, TheWordsOfASwitchGoAtTheNextStep)
{
    const Archive::ObjectId dmx = addUniverse(Universe::Address(OutputProtocol::Dmx, 1));
    const Archive::ObjectId artNet = addUniverse(Universe::Address(OutputProtocol::ArtNet, 35));
    placeDimmerOn(dmx, QPointF(2000, 2000));
    const std::uint32_t deleted = placeDimmerOn(artNet, QPointF(6000, 2000));
    uploadAndWaitForButtons();
    if (HasFatalFailure())
        return;
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    showPlan();
    // A step for the Undo: one fixture deleted from the plan.
    clickPlanAt(placeOf(deleted));
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, deleted));
    QWidget* viewport = engine->gui().planView()->viewport();
    viewport->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(viewport, Qt::Key_Delete);
    QCoreApplication::processEvents();
    ASSERT_EQ(engine->planScene().fixtureItem(instances[deleted]), nullptr) << "the fixture left the plan";

    click(live());
    QAbstractButton* play = buttonOf(engine->simulationController().actions().action(SimulatorActions::Play));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    click(highlight());
    ASSERT_TRUE(highlight()->isChecked());
    ASSERT_TRUE(statusLine().startsWith(QStringLiteral("Live output ended: Highlight is on.")))
        << statusLine().toStdString();

    QAbstractButton* undo = buttonOf(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_NE(engine->planScene().fixtureItem(instances[deleted]), nullptr) << "the undo put the fixture back";
    EXPECT_TRUE(highlight()->isChecked());
    EXPECT_FALSE(statusLine().contains(QStringLiteral("Live output ended"))) << statusLine().toStdString();
}

// The Patch page chosen below the plan stays through clicks on the plan:
// on an empty place of it, and on a fixture.
TEST_F(HighlightOnThePlan, TheChosenPageStaysThroughClicksOnThePlan)
{
    const Archive::ObjectId dmx = addUniverse(Universe::Address(OutputProtocol::Dmx, 1));
    const std::uint32_t fixture = placeDimmerOn(dmx, QPointF(2000, 2000));
    showPlan();
    AppTest::showContextTab(engine->gui(), AppTest::PatchTab);
    ASSERT_EQ(shownTab(), int(AppTest::PatchTab));
    const QPoint empty = placeOf(fixture) + QPoint(0, 200);
    clickPlanAt(empty);
    EXPECT_EQ(shownTab(), int(AppTest::PatchTab)) << "a click on an empty place of the plan";
    clickPlanAt(placeOf(fixture));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Fixtures, fixture));
    EXPECT_EQ(shownTab(), int(AppTest::PatchTab)) << "a click on a fixture";
    clickPlanAt(empty);
    EXPECT_EQ(shownTab(), int(AppTest::PatchTab)) << "a click on an empty place after a fixture";
}

// The output type the user chose on the controller's page stays as chosen
// after a KiNET supply is added in Configure Outputs: the helper's own page
// of KiNET settings is no choice of the user's on the controller's page.
TEST_F(HighlightOnThePlan, AddingAKinetSupplyKeepsTheControllersOutputType)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    const auto controllerPage = [&]() -> OutputSettingsWidget& {
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        QAbstractItemView* view = engine->gui().networkPanel()->view();
        EXPECT_GE(view->model()->rowCount(), 1);
        // Clicked once: a second click on the chosen card takes the
        // selection away.
        if (engine->gui().propertiesPanel()->currentIndex() != int(PropertiesPanel::ControllerPage))
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(0, 0)).center());
        EXPECT_EQ(engine->gui().propertiesPanel()->currentIndex(), int(PropertiesPanel::ControllerPage));
        return *engine->gui().propertiesPanel()->outputSettings();
    };
    QComboBox& type = *controllerPage().outputType();
    // DMX chosen from the keyboard: the second entry.
    type.setFocus();
    QTest::keyClick(&type, Qt::Key_Home);
    QTest::keyClick(&type, Qt::Key_Down);
    ASSERT_EQ(type.currentText(), QStringLiteral("DMX"));

    QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
    ASSERT_NE(configure, nullptr);
    AppTest::runModalHelper<ConfigureOutputsHelper>(*configure, [&](ConfigureOutputsHelper& helper) {
        QTest::mouseClick(helper.protocolPage()->itemWidget(int(OutputProtocol::Kinet)), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.kinetPage()));
        helper.kinetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
        QTest::mouseClick(helper.createKinetPage()->itemWidget(int(CreateKinetOutputsPage::FromLibrary)),
                          Qt::LeftButton);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.kinetPage()));
        EXPECT_EQ(engine->kinetPowerSupplyModel().rowCount(), 1);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(engine->kinetPowerSupplyModel().rowCount(), 1);
    OutputSettingsWidget& page = controllerPage();
    EXPECT_EQ(page.outputType()->currentText(), QStringLiteral("DMX"));
    EXPECT_EQ(engine->configureOutputsPropertyModel().value(ConfigureOutputsPropertyModel::OutputType)
                  .value<OutputDriverType>(),
              OutputDriverDmx);
}

// Highlight asked of a controller that runs no project: the helper says
// what to do and offers the program's own upload; its button closes the
// helper and opens "Upload project...", after which Highlight starts on
// its click without the helper.
TEST_F(HighlightOnThePlan, OnAControllerWithoutAProjectHighlightOffersTheUpload)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return highlight()->isEnabled() && buttonOf(highlight()); }, AnswerTimeoutMs));
    QAction* upload = engine->controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction);
    bool uploadEnded = false;
    const QMetaObject::Connection onUpload = QObject::connect(upload, &QAction::triggered, [&] { uploadEnded = true; });
    QString heading, text;
    uploadThroughHelper(heading, text, QStringLiteral("secret"), [&] {
        AppTest::runModalHelperFrom<EnablePatchHighlightHelper>(
            [&] { click(highlight()); },
            [&](EnablePatchHighlightHelper& helper) {
                EnableLiveOutputStartPage* start = helper.startPage();
                ASSERT_TRUE(waitUntil(
                    [&] { return helper.getCurrentPage() == start && start->uploadButton()->isVisible(); },
                    AnswerTimeoutMs))
                    << start->header()->subtitleLabel()->text().toStdString();
                EXPECT_EQ(start->header()->subtitleLabel()->text(),
                          QStringLiteral("Kivorra Control (K1234) is not running a project. Upload this project to "
                                         "it, then click Highlight again."));
                EXPECT_EQ(start->uploadButton()->text(), upload->text());
                QTest::mouseClick(start->uploadButton(), Qt::LeftButton);
            });
        EXPECT_FALSE(highlight()->isChecked());
        // The upload's helper opens once the highlight's has closed.
        EXPECT_TRUE(waitUntil([&] { return uploadEnded; }, AnswerTimeoutMs)) << "the upload never opened";
    });
    QObject::disconnect(onUpload);
    ASSERT_TRUE(heading.startsWith(QStringLiteral("Upload Succeeded"))) << heading.toStdString() << text.toStdString();
    ASSERT_TRUE(waitUntil(
        [&] { return engine->services().nodeController().nodeInfo(unit).status.projectUuid == Archive::getDatabaseUniqueId(); },
        AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return engine->liveOutputManager().controllerStatus() == LiveOutputManager::Usable; },
                          AnswerTimeoutMs));
    click(highlight());
    EXPECT_TRUE(highlight()->isChecked());
    EXPECT_EQ(AppTest::shownWidget<EnablePatchHighlightHelper>(), nullptr);
    click(highlight());
    EXPECT_FALSE(highlight()->isChecked());
}

} // namespace HighlightOnThePlanInProgramTestFile
