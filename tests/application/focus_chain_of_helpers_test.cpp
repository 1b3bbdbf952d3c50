// Tab and Shift+Tab walked through the pages of every helper the main menu,
// the Control tab's cards and the controller's tools open in the running
// application, each opened from its entry as the user opens it (a later page
// by the keys that reach it): every control a user works on the page and
// its buttons is reached, in reading order, the walk comes round inside the
// helper (the workspace behind is disabled while a helper shows, as the
// program does on the helper's show event; the keys never leave the helper
// for it), no control keeps the key, and Shift+Tab passes the same stops in
// the opposite order. The helper is then cancelled from the page the walk
// reached, its question about discarding the page's edits answered.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/focus_walk.h"
#include "application/helper_focus_ring.h"
#include "application/helper_from_card.h"
#include "application/keyboard_workspace.h"
#include "application/modal_helper_run.h"
#include "application/reader_tree.h"
#include "application/workspace_veil.h"
#include "commands/create_station_command.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/shell_test_app.h"
#include "property_models/controller_property_model.h"
#include "property_models/station_property_model.h"
#include "style/vesko_app_theme.h"
#include "touch/station_model_library.h"
#include "widgets/device_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/station_property_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace FocusChainOfHelpersTestFile {

// An entry of the main menu or a controller tool, by the text it shows, and
// the page walked: the first, or the one Return opens on the control
// `tabs` Tab presses from where the helper starts (a menu page's card);
// `address` then adds an address on that page (Find a device) by keys.
struct Entry
{
    const char* name;
    const char* text;
    bool controllerTool = false;
    int action = 0;
    int tabs = -1;
    bool address = false;
    // A helper of the Control tab's cards (or of the plan's context), by
    // its launch action, instead of the menu's entry.
    int launch = NoLaunch;
    static constexpr int NoLaunch = -1;
    // Clicks on Next before the walk: a page of a step-by-step helper.
    int nexts = 0;
    // Returns on the control `tabs` reaches: an integration's card is made
    // the active one by the first, the second opens its settings.
    int returns = 1;
    // The New Project helper, run as File > New runs it.
    bool newProject = false;
    // "Configure..." of a touch panel placed in the hall and selected.
    bool touchPanel = false;
    // The button of that object name pressed by keys once the page is
    // reached (Tab to it, Return): a side page it opens.
    const char* thenPress = nullptr;
};

// The touch panel model the station painter places by default.
const QUuid TouchPanelModel(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

class FocusChainOfHelpers : public AppTest::ShownWorkspace, public ::testing::WithParamInterface<Entry>
{
protected:
    void SetUp() override
    {
        ShownWorkspace::SetUp();
        if (!HasFatalFailure())
            m_veil = std::make_unique<AppTest::WorkspaceVeil>(engine->gui());
    }
    void TearDown() override
    {
        m_veil.reset();
        ShownWorkspace::TearDown();
    }
    QAction* entry(const Entry& wanted)
    {
        if (wanted.launch != Entry::NoLaunch)
            return engine->helperLaunchActions().action(HelperLaunchActions::Helper(wanted.launch));
        if (wanted.controllerTool)
            return engine->controllerPropertyModel().action(ControllerPropertyModel::Action(wanted.action));
        QMenu* menu = engine->gui().mainMenu();
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->text().remove(QLatin1Char('&')) == QLatin1String(wanted.text))
                return action;
        for (QAction* action : menu->actions())
            if (action->menu())
                for (QAction* inner : action->menu()->actions())
                    if (inner->text().remove(QLatin1Char('&')) == QLatin1String(wanted.text))
                        return inner;
        return nullptr;
    }
    // A touch panel placed as the station painter places one, selected: the
    // device page's "Configure..." button.
    QAbstractButton* touchPanelConfigureButton()
    {
        StationCreationContext creation;
        creation.models = &engine->stationModelLibrary();
        auto command = std::make_unique<CreateStationCommand>(TouchPanelModel, SpaceLocation{hall, QPointF(40, 40)},
                                                              services(), creation);
        CreateStationCommand* creating = command.get();
        if (!push(std::move(command)))
            return nullptr;
        settle();
        Pellin::Bitvector stations(creating->stationId() + 1);
        stations.set(creating->stationId());
        engine->services().selectionManager().selectStations(stations, SelectionManager::ClearAndSelect);
        settle();
        PropertiesPanel& panel = *engine->gui().propertiesPanel();
        return panel.devices()->stations()->button(StationPropertyModel::EditInterfaceAction);
    }
    // The helper of the entry opened from it, `steps` run while it shows.
    void runEntry(const std::function<void(HelperWidget&)>& steps);
    // The page the entry leads to, reached by keys.
    void reachPage(HelperWidget& helper);
    // That page walked forwards and backwards.
    void walkPage(HelperWidget& helper);

    std::unique_ptr<AppTest::WorkspaceVeil> m_veil;
};

TEST_P(FocusChainOfHelpers, TabReachesEveryControlOfThePageAndStaysInTheHelper)
{
    runEntry([this](HelperWidget& helper) {
        walkPage(helper);
        AppTest::HelperFocusRing::close(helper);
    });
}

// A reader moving over the page hears a name on every control it can reach.
TEST_P(FocusChainOfHelpers, EveryControlAReaderReachesOnThePageHasAName)
{
    const AppTest::ProgramReaderInterfaces readers;
    runEntry([this](HelperWidget& helper) {
        reachPage(helper);
        settle();
        const QStringList unnamed = AppTest::unnamedFocusableUnder(&helper);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
        AppTest::HelperFocusRing::close(helper);
    });
}

TEST_P(FocusChainOfHelpers, TheFocusShowsInTheWindowOnceTheHelperClosesInBothThemes)
{
    for (const QString& theme : {VeskoAppTheme::lightThemeName, VeskoAppTheme::darkThemeName}) {
        SCOPED_TRACE(theme.toStdString());
        engine->services().preferences().setValue(VeskoPreferences::Theme, theme);
        settle();
        ASSERT_NO_FATAL_FAILURE(runEntry([this](HelperWidget& helper) {
            reachPage(helper);
            AppTest::HelperFocusRing::close(helper);
        }));
        settle();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing holds the focus";
        EXPECT_TRUE(focus->window() == &engine->gui() && focus->isVisible() && focus->isEnabled())
            << AppTest::FocusWalk::describe(focus).toStdString();
        // The mark shows: the control looks different with the focus than
        // once Tab moved it on.
        AppTest::FocusWalk mark([this] { settle(); });
        mark.walk(1);
        ASSERT_EQ(mark.stops.size(), 1u) << "Tab did not move the focus from "
                                         << AppTest::FocusWalk::describe(focus).toStdString();
        EXPECT_TRUE(mark.unmarked().isEmpty()) << "no focus mark on " << mark.unmarked().join(", ").toStdString();
    }
    engine->services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
}

void FocusChainOfHelpers::runEntry(const std::function<void(HelperWidget&)>& steps)
{
    if (GetParam().newProject) {
        AppTest::runModalHelperFrom<HelperWidget>(
            [this] { EXPECT_EQ(VeskoLifeCycle::runNewProjectHelper(ShellTest::app(), *engine), nullptr); }, steps);
        return;
    }
    if (GetParam().touchPanel) {
        QAbstractButton* configure = touchPanelConfigureButton();
        ASSERT_NE(configure, nullptr);
        ASSERT_TRUE(configure->isEnabled());
        AppTest::runModalHelperFrom<HelperWidget>([configure] { configure->click(); }, steps);
        return;
    }
    QAction* action = entry(GetParam());
    ASSERT_NE(action, nullptr) << GetParam().name;
    ASSERT_TRUE(action->isEnabled()) << GetParam().name;
    AppTest::runModalHelperFrom<HelperWidget>([action] { action->trigger(); }, steps);
}

void FocusChainOfHelpers::reachPage(HelperWidget& helper)
{
    settle();
    if (GetParam().tabs >= 0) {
        HelperPage* menuPage = helper.getCurrentPage();
        for (int i = 0; i < GetParam().tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        for (int i = 0; i < GetParam().returns; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
        }
        ASSERT_NE(helper.getCurrentPage(), menuPage) << "Return opened no page";
    }
    if (GetParam().address) {
        // The find page starts on its "+": Return, the address, Return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("127.0.0.1:9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    for (int i = 0; i < GetParam().nexts; ++i) {
        HelperPage* before = helper.getCurrentPage();
        ASSERT_TRUE(helper.nextButton()->isVisible() && helper.nextButton()->isEnabled()) << "no Next " << i;
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        settle();
        ASSERT_NE(helper.getCurrentPage(), before) << "Next opened no page";
    }
    if (GetParam().thenPress) {
        HelperPage* before = helper.getCurrentPage();
        auto* button = helper.findChild<QAbstractButton*>(QLatin1String(GetParam().thenPress));
        ASSERT_NO_FATAL_FAILURE(AppTest::HelperFocusRing::pressByKeys(button, [this] { settle(); }));
        ASSERT_NE(helper.getCurrentPage(), before) << GetParam().thenPress << " opened no page";
    }
}

void FocusChainOfHelpers::walkPage(HelperWidget& helper)
{
    ASSERT_NO_FATAL_FAILURE(reachPage(helper));
    AppTest::HelperFocusRing::walk(helper, [this] { settle(); });
}

constexpr int Change = ControllerPropertyModel::ChangeControllerAction;
using Launch = HelperLaunchActions;
// The project pages' card that opens the page renaming them.
constexpr const char* Rename = "renamePagesButton";

INSTANTIATE_TEST_SUITE_P(
    MainMenuAndControllerTools, FocusChainOfHelpers,
    ::testing::Values(Entry{"FixtureLibrary", "Configure fixture library..."}, Entry{"Outputs", "Configure outputs"},
                      Entry{"OutputsFirstProtocol", "Configure outputs", false, 0, 0},
                      Entry{"OutputsSecondProtocol", "Configure outputs", false, 0, 1},
                      Entry{"OutputsThirdProtocol", "Configure outputs", false, 0, 2},
                      Entry{"OutputsFourthProtocol", "Configure outputs", false, 0, 3},
                      Entry{"ProjectProperties", "Edit Project Properties..."},
                      Entry{"ProjectProfile", "Edit Project Properties...", false, 0, 0},
                      Entry{"ProjectLocale", "Edit Project Properties...", false, 0, 1},
                      Entry{"ProjectWebInterface", "Edit Project Properties...", false, 0, 2},
                      Entry{"Integrations", "Configure Integration..."}, Entry{"Preferences", "Preferences..."},
                      Entry{"UploadProject", "Upload project..."}, Entry{"ChangeController", "", true, Change},
                      Entry{"ChangeControllerCloud", "", true, Change, 0},
                      Entry{"FindADevice", "", true, Change, 1, true},
                      Entry{"ConfigureController", "", true, ControllerPropertyModel::ConfigureControllerAction},
                      Entry{"ConfigureInputs", "", true, ControllerPropertyModel::ConfigureInputsAction},
                      Entry{"ConfigureRemoteSite", "", true, ControllerPropertyModel::ConfigureRemoteSiteAction},
                      Entry{"ReloadFirmware", "", true, ControllerPropertyModel::ReloadFirmwareAction},
                      Entry{.name = "ConfigureCanvas", .launch = Launch::ConfigureCanvas},
                      Entry{.name = "ConfigureGuiFeatures", .launch = Launch::ConfigureGuiFeatures},
                      Entry{.name = "ConfigureInteractions", .launch = Launch::ConfigureInteractions},
                      Entry{.name = "ConfigureTags", .launch = Launch::ConfigureTags},
                      Entry{.name = "ConfigureSchedule", .launch = Launch::ConfigureSchedule},
                      Entry{.name = "SetLocation", .launch = Launch::SetLocation},
                      Entry{"SetLocationFirst", "", false, 0, 0, false, Launch::SetLocation},
                      Entry{"SetLocationSecond", "", false, 0, 1, false, Launch::SetLocation},
                      Entry{.name = "SimpleEthernetApi", .text = "Configure Integration...", .tabs = 1, .returns = 2},
                      Entry{.name = "DaliIntegration", .text = "Configure Integration...", .tabs = 2, .returns = 2},
                      Entry{.name = "MqttIntegration", .text = "Configure Integration...", .tabs = 3, .returns = 2},
                      Entry{.name = "EthernetOutput", .text = "Configure Integration...", .tabs = 4, .returns = 2},
                      Entry{.name = "NewProjectProfile", .newProject = true},
                      Entry{.name = "NewProjectFixtures", .nexts = 1, .newProject = true},
                      Entry{.name = "NewProjectCanvas", .nexts = 2, .newProject = true},
                      Entry{.name = "NewProjectLocation", .nexts = 3, .newProject = true},
                      Entry{.name = "NewProjectDevice", .nexts = 4, .newProject = true},
                      Entry{.name = "TouchPanel", .touchPanel = true},
                      Entry{.name = "TouchPanelProjectPages", .nexts = 1, .touchPanel = true},
                      Entry{.name = "TouchPanelSettings", .nexts = 2, .touchPanel = true},
                      Entry{.name = "TouchPanelRename", .nexts = 1, .touchPanel = true, .thenPress = Rename}),
    [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

} // namespace FocusChainOfHelpersTestFile
