#include "appengine/gui/vesko_gui.h"

#include "appengine/app/vesko_project.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/gui/field_key_routing.h"
#include "appengine/gui/focused_button_keys.h"
#include "appengine/gui/keyboard_context_menu.h"
#include "appengine/gui/pane_focus_cycle.h"
#include "appengine/gui/undo_menu_entries.h"
#include "appengine/gui/wheel_focus_guard.h"
#include "appengine/gui/window_keys_guard.h"
#include "appengine/gui/window_shortcuts.h"
#include "appengine/guidance/about_documents.h"
#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/modes/fixture_sampler_editor_state.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/patch_usage.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/universe_name_cache.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulation_transport.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/widgets/simulated_absolute_time_widget.h"
#include "appengine/simulation/widgets/tag_simulation_delegate.h"
#include "appengine/simulation/widgets/tag_simulation_widget.h"
#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/object_created_event.h"
#include "commands/operation_message_box.h"
#include "editors/scene_editor.h"
#include "helpers/about/about_helper.h"
#include "helpers/announcements/announcement_helper.h"
#include "helpers/configure_canvas/configure_canvas_helper.h"
#include "helpers/configure_integrations/configure_integrations_helper.h"
#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/dali_discovery/dali_discovery_helper.h"
#include "helpers/download_project/download_project_helper.h"
#include "helpers/fixture_models/fixture_model_helper.h"
#include "helpers/help_center.h"
#include "helpers/help_center/help_center_helper.h"
#include "helpers/help_center/walkthroughs_helper.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_widget.h"
#include "helpers/landing/landing_widget.h"
#include "helpers/preferences/preferences_helper.h"
#include "helpers/project_features/gui_feature_helper.h"
#include "helpers/project_properties/project_properties_helper.h"
#include "helpers/rdm_discovery/rdm_discovery_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/schedule/schedule_helper.h"
#include "helpers/set_location/set_location_helper.h"
#include "helpers/style/style_helper.h"
#include "helpers/update_software/available_software_releases_page.h"
#include "helpers/update_software/software_release_details_page.h"
#include "helpers/update_software/software_release_list.h"
#include "helpers/update_software/update_software_helper.h"
#include "model/output/controller.h"
#include "model/programming/fixture_instance.h"
#include "models/discovered_devices_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_model_model.h"
#include "models/network_model.h"
#include "models/patch_model.h"
#include "models/scene_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_and_group_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/universe_model.h"
#include "models/vesko_item_colour_model.h"
#include "models/vesko_item_models_media_clips.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/app/pellin_app.h"
#include "pellin_widgets/elided_label.h"
#include "pellin_widgets/layout/room_scroll_area.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/persistent_recent_files.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "pellin_widgets/window_utilities.h"
#include "plan/array_creation_tool.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_item_visibility.h"
#include "plan/plan_key_list.h"
#include "plan/selected_node_beacon.h"
#include "plan/station_painter.h"
#include "plan/timeline_element_painter.h"
#include "plan/vesko_plan_scene.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/device_name_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "property_models/station_property_model.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/menu_mnemonics.h"
#include "style/plan_item_visibility_mask_action.h"
#include "style/propped_up_tool_bar.h"
#include "style/recent_file_menu.h"
#include "style/splitter_geometry_manager.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_length_strategy.h"
#include "style/vesko_popover_widget_delegate.h"
#include "style/vesko_progress_overlay_widget.h"
#include "style/vesko_tab_widget.h"
#include "touch/station_library_model.h"
#include "touch/station_model_library.h"
#include "widgets/browser.h"
#include "widgets/context_widget.h"
#include "widgets/control_context_widget.h"
#include "widgets/home_widget.h"
#include "widgets/lazy_properties_page.h"
#include "widgets/network_context_widget.h"
#include "widgets/object_context_menus.h"
#include "widgets/painter_widget.h"
#include "widgets/patch/patch_address_field.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch_widget.h"
#include "widgets/plan_filter_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/scene/scene_properties_widget.h"
#include "widgets/scene_tagging_panel.h"
#include "widgets/selection_context_widget.h"
#include "widgets/space_properties_widget.h"
#include "widgets/state_tool_bar.h"
#include "widgets/vesko_plan_view.h"
#include "widgets/walkthrough_overlay.h"

#include "appengine/services/modes/fixture_array_painter_state.h"
#include "editors/fixture_order_editor.h"
#include "editors/fixture_sampler_editor.h"
#include "models/group_membership_model.h"
#include "models/space_model.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "widgets/fixture/array_creation_widget.h"
#include "widgets/fixture/fixture_order_editor_context_widget.h"
#include "widgets/fixture/fixture_order_widget.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/fixture/fixture_sampler_property_widget.h"
#include "widgets/fixture/group_property_widget.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/scene_editor_properties_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_element_painter_widget.h"
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractState>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>

#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>
#include <initializer_list>
#include <utility>

namespace {

// Left and Right on a tool bar's button go along the tool bar, and stop at
// its ends: a button's own arrows went on by the window's Tab order, out of
// the tool bar to the pane before it.
class ToolBarArrowKeys : public QObject
{
public:
    explicit ToolBarArrowKeys(QToolBar* bar)
        : QObject(bar)
        , m_bar(bar)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if ((key != Qt::Key_Left && key != Qt::Key_Right) || press->modifiers() != Qt::NoModifier)
            return false;
        const bool forwards = (key == Qt::Key_Right) != (m_bar->layoutDirection() == Qt::RightToLeft);
        if (QToolButton* next = neighbour(static_cast<QWidget*>(watched), forwards))
            next->setFocus(forwards ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    // The shown, enabled button beside `from` in the bar's reading order.
    QToolButton* neighbour(const QWidget* from, bool forwards) const
    {
        std::vector<QToolButton*> buttons;
        for (QToolButton* button : m_bar->findChildren<QToolButton*>())
            if (button->isVisible() && button->isEnabled() && button->focusPolicy() != Qt::NoFocus)
                buttons.push_back(button);
        std::sort(buttons.begin(), buttons.end(), [this](const QWidget* a, const QWidget* b) {
            return a->mapTo(m_bar, QPoint()).x() < b->mapTo(m_bar, QPoint()).x();
        });
        const auto at = std::find(buttons.begin(), buttons.end(), from);
        if (at == buttons.end())
            return nullptr;
        if (forwards)
            return at + 1 == buttons.end() ? nullptr : *(at + 1);
        return at == buttons.begin() ? nullptr : *(at - 1);
    }

    QToolBar* m_bar;
};

const QString geometryGroup = QStringLiteral("Geometry/VeskoGui/");
const QString browserSplitterKey = QStringLiteral("Geometry/BrowserSplitterWidth");
const QString contextSplitterKey = QStringLiteral("Geometry/ContextTabSplitterHeight");
// The key of Add, named in its tool tip.
const QKeySequence addShortcut(Qt::Key_Insert);
// The patch page's address field and universe list, from anywhere in the
// workspace (F1's list names them).
const QKeySequence patchAddressShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
const QKeySequence universeListShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_U);

// A workspace panel that is not built yet: a named, filled area. A plain
// widget, so that the layout it gets passes on the width of what it holds.
QWidget* makePanel(const char* name, QPalette::ColorRole role, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(role);
    return panel;
}

// The fixture, group, array, effect-order and pixel-grid views of the
// properties panel: the first two follow the selection's context, the others
// the modes that bring them. Each is built when its page is first shown.
PropertiesPanel::ModeViews addFixtureViews(VeskoAppEngine& engine, PropertiesPanel& panel)
{
    FixturePropertyWidget::Sources fixtures;
    fixtures.fixtures = &engine.fixturePropertyModel();
    fixtures.groups = &engine.groupMembershipModel();
    fixtures.lengths = engine.services().lengthStrategy();
    panel.setContextView(
        VeskoContext::Fixtures, VeskoSelectionManager::Fixtures,
        panel.addLazyView<FixturePropertyWidget>([fixtures] { return new FixturePropertyWidget(fixtures); }));
    GroupPropertyWidget::Sources groups{&engine.groupPropertyModel(), &engine.itemColourModel(), &engine.spaceModel()};
    panel.setContextView(VeskoContext::Groups, VeskoSelectionManager::Groups,
                         panel.addLazyView<GroupPropertyWidget>([groups] { return new GroupPropertyWidget(groups); }));

    VeskoStateMachine& modes = engine.services().stateMachine();
    PropertiesPanel::ModeViews views;
    ArrayCreationWidget::Sources arrays;
    arrays.arrays = &engine.arrayCreationToolPropertyModel();
    arrays.lengths = engine.services().lengthStrategy();
    if (FixtureArrayPainterState* painter = modes.fixtureArrayPainterState()) {
        arrays.commit = painter->commitAction();
        arrays.cancel = painter->cancelAction();
    }
    arrays.rectangularPainter = modes.rectangularFixtureArrayPainterState();
    arrays.circularPainter = modes.circularFixtureArrayPainterState();
    arrays.commitByKey = [&engine] {
        if (!engine.arrayCreationTool().commitByKey())
            return false;
        // The keys go on placing where the array was made, as after Return
        // on the plan: the fields that had the focus go with the mode.
        const QList<QGraphicsView*> views = engine.planScene().views();
        if (!views.isEmpty())
            views.front()->setFocus(Qt::OtherFocusReason);
        return true;
    };
    views.fixtureArrayPainter =
        panel.addLazyView<ArrayCreationWidget>([arrays] { return new ArrayCreationWidget(arrays); });
    views.fixtureOrder = panel.addLazyView<FixtureOrderWidget>(
        [&engine] { return new FixtureOrderWidget(engine.fixtureOrderEditor(), &engine.fixturePropertyModel()); });
    FixtureSamplerPropertyWidget::Sources samplers{&engine.fixtureSamplerPropertyModel(),
                                                   engine.fixtureSamplerEditor().commitAction(),
                                                   engine.fixtureSamplerEditor().cancelAction()};
    views.fixtureSampler = panel.addLazyView<FixtureSamplerPropertyWidget>(
        [samplers] { return new FixtureSamplerPropertyWidget(samplers); });
    return views;
}

} // namespace

VeskoGui::VeskoGui(PellinApp& application, VeskoAppEngine& engine) : m_application(application), m_engine(engine)
{
    setObjectName(QStringLiteral("VeskoGui"));
    setAttribute(Qt::WA_AlwaysShowToolTips);

    // Helpers and their message overlays cover this window.
    HelperWidget::defaultParent = this;
    connectApplicationHelpers();

    installHelperLaunchers();
    createWindowActions(engine);
    createPainter(application, engine);
    installWindowShortcuts(engine);
    installInputRouting(engine);
    followModeStates(engine);
    followApplication(application, engine);
    refreshTitle();
}

// About, the notifications inbox, the release notice and the preferences.
void VeskoGui::connectApplicationHelpers()
{
    if (PellinApp::aboutAction)
        connect(PellinApp::aboutAction, &QAction::triggered, this, [this] {
            AboutHelper about(m_engine.aboutDocuments(), m_engine.services().flavour(), this);
            about.exec();
        });
    // The notifications inbox, run to its end.
    connect(m_engine.announcementDatabase().action(), &QAction::triggered, this, [this] {
        // A release notice opens the update helper's own pages over the
        // releases found, which outlive the inbox's run.
        const SoftwareReleaseList releases = releasesOf(m_engine.onlineNotificationMonitor());
        AnnouncementHelper inbox(AnnouncementHelper::Services{
            m_engine.announcementDatabase(), m_engine.onlineNotificationMonitor(), &m_engine.aboutDocuments().readme(),
            [&releases](HelperWidget& helper, std::function<void(const QVariant&)> chooser) -> HelperPage* {
                auto* list = new AvailableSoftwareReleasesPage(helper, releases);
                connect(list, &HelperMenuPage::activated, list, std::move(chooser));
                return list;
            },
            [&releases](HelperWidget& helper) -> HelperPage* { return new SoftwareReleaseDetailsPage(helper, releases); },
            [](HelperPage& page, const SoftwareVersion& version) {
                if (auto* details = qobject_cast<SoftwareReleaseDetailsPage*>(&page))
                    details->setRelease(version);
            }});
        inbox.exec();
    });
    // "New Release Available...": the releases the notifier found, run to its end.
    connect(m_engine.onlineNotificationMonitor().action(), &QAction::triggered, this, [this] {
        UpdateSoftwareHelper update(releasesOf(m_engine.onlineNotificationMonitor()), this);
        update.exec();
    });
    if (PellinApp::preferencesAction)
        connect(PellinApp::preferencesAction, &QAction::triggered, this, [this] {
            PreferencesHelper preferences(m_engine.services().preferences(), this,
                                          &m_engine.services().undoFramework());
            preferences.exec();
        });
}

void VeskoGui::createWindowActions(VeskoAppEngine& engine)
{
    // The Help menu's help opens in the help centre dialog.
    m_engine.helpCenter().setDialogOpener(
        [this](const QUrl& page) { HelpCenterHelper::show(helpCenterServices(), page); });
    m_downloadProjectAction = new QAction(this);
    connect(m_downloadProjectAction, &QAction::triggered, this, [this] {
        const std::uint8_t edition = m_engine.services().flavour().edition();
        DownloadProjectHelper helper(
            {m_engine.services().nodeController(), m_engine.discoveredDevicesModel(), m_application.dialogs(),
             VersionedSettings::instance(),
             [edition](const QUuid& project) { return VeskoProject::controllerCopyHeader(project, 0, edition); }});
        helper.exec();
    });
    m_saveForControllerAction = new QAction(this);
    m_saveForControllerAction->setEnabled(false);
    m_themeAction = new QAction(this);
    connect(m_themeAction, &QAction::triggered, this, &VeskoGui::toggleTheme);
    m_popoverDelegate = std::make_unique<VeskoPopoverWidgetDelegate>();
    Popover::setDefaultDelegate(m_popoverDelegate.get());
    m_planFilter = std::make_unique<PlanFilterWidget>(engine.planItemVisibilityMasks());
    m_filterAction = new PlanItemVisibilityMaskAction(m_planFilter.get(), &engine.planItemVisibilityMasks(), this);
    connect(&engine.planItemVisibility(), &PlanItemVisibility::visibilityChanged, this, [this] {
        m_filterAction->updateIcon();
        m_planFilter->refresh();
    });
}

void VeskoGui::createPainter(PellinApp& application, VeskoAppEngine& engine)
{
    PainterWidget::Parts painterParts;
    painterParts.scenePainter = &engine.scenePainter();
    painterParts.fixturePainter = &engine.fixturePainter();
    painterParts.fixtureModels = &engine.fixtureModelModel();
    painterParts.dialogs = &application.dialogs();
    painterParts.settings = &application.settings();
    painterParts.configureFixtureLibrary =
        engine.helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels);
    painterParts.createEmptyGroup = engine.groupPropertyModel().action(GroupPropertyModel::CreateEmptyGroupAction);
    painterParts.createGroupFromSelection =
        engine.fixturePropertyModel().action(FixturePropertyModel::CreateGroupAction);
    painterParts.endStationPlacement = [&engine] { engine.stationPainter().setStationModelKey(QUuid()); };
    painterParts.stationPainter = &engine.stationPainter();
    painterParts.stationModels = &engine.stationModelLibrary().listModel();
    VeskoServices& services = engine.services();
    m_painter = std::make_unique<PainterWidget>(
        PainterWidget::Services{services.undoFramework(), services.commandServices(), services.stateMachine(),
                                services.contextManager(), services.guiFeaturesManager()},
        painterParts);
    m_painter->setSpacePainterState(engine.services().stateMachine().spacePainterState());
    m_addAction = new PopoverWidgetAction(m_painter.get(), this);
    m_addAction->setObjectName(QStringLiteral("addAction"));
    // Escape closes Add and ends the painter mode it may have started.
    m_addAction->setEscapeHandler([&engine] { engine.services().stateMachine().exitCurrentMode(); });
    // On one of its pages Escape goes back to the cards first.
    m_addAction->setBackHandler([painter = m_painter.get()] { return painter->goBack(); });
    // Insert opens it from anywhere in the window, as its tool tip says,
    // also while a narrow window keeps its button in the tool bar's overflow;
    // the main menu's "Add..." entry names the key.
    m_addEntry = new QAction(this);
    m_addEntry->setObjectName(QStringLiteral("addMenuEntry"));
    m_addEntry->setShortcut(addShortcut);
    m_addEntry->setShortcutContext(Qt::WindowShortcut);
    // Held, it opens Add once.
    m_addEntry->setAutoRepeat(false);
    addAction(m_addEntry);
    connect(m_addEntry, &QAction::triggered, this, [this] { m_addAction->showPopoverInWindow(this); });
}

void VeskoGui::installWindowShortcuts(VeskoAppEngine& engine)
{
    if (engine.services().developerMode()) {
        auto* themeShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::CTRL | Qt::SHIFT | Qt::Key_T), this);
        themeShortcut->setObjectName(QStringLiteral("themeShortcut"));
        connect(themeShortcut, &QShortcut::activated, this, &VeskoGui::toggleTheme);
        m_styleHelperAction = new QAction(this);
        connect(m_styleHelperAction, &QAction::triggered, this, [this] {
            StyleHelper gallery(this);
            gallery.exec();
        });
        // The project features dialog has no menu entry: this shortcut only.
        QAction* features = engine.helperLaunchActions().action(HelperLaunchActions::ConfigureGuiFeatures);
        features->setShortcut(QKeySequence(Qt::ALT | Qt::CTRL | Qt::SHIFT | Qt::Key_G));
        features->setShortcutContext(Qt::WindowShortcut);
        addAction(features);
        // The tool tips name the shortcuts.
        engine.helperLaunchActions().retranslate();
    }
    if (PellinApp::saveProjectAction)
        addAction(PellinApp::saveProjectAction);
    // The window's own, not only the main menu's: the menu's button is
    // disabled with the workspace while a helper covers it, and the quit
    // key would go unheard there (the quit leaves the helper first).
    if (PellinApp::quitAction)
        addAction(PellinApp::quitAction);
}

void VeskoGui::followModeStates(VeskoAppEngine& engine)
{
    // The project features dialog is offered only in the default mode; the
    // scene editor needs the property and tool panels.
    if (PellinState* select = engine.services().stateMachine().selectState()) {
        engine.helperLaunchActions().action(HelperLaunchActions::ConfigureGuiFeatures)->setEnabled(select->active());
        connect(select, &QState::activeChanged, this, [this](bool active) {
            m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureGuiFeatures)->setEnabled(active);
        });
    }
    if (PellinState* sceneEditor = engine.services().stateMachine().sceneEditorState())
        connect(sceneEditor, &QState::entered, this, [this] {
            for (unsigned id : {VeskoPreferences::PropertiesVisible, VeskoPreferences::ToolsVisible})
                m_engine.services().preferences().actionFor(id)->setChecked(true);
        });
    // The keys place and draw on the plan once Add has closed: the focus goes
    // there, not back to where it was when Add opened (the plan could be
    // a score of Tabs away).
    if (PellinState* spacePainter = engine.services().stateMachine().spacePainterState())
        connect(spacePainter, &QState::entered, this, [this] {
            const bool fromAdd = Popover::openCount() > 0;
            Popover::closeAll(m_painter.get());
            if (fromAdd)
                focusPlan();
        });
    connect(m_painter.get(), &PainterWidget::chosenForThePlan, this, &VeskoGui::focusPlan);
    // The plan's tool modes own the canvas: no configuring and no grid
    // switching while one runs.
    const VeskoStateMachine& machine = engine.services().stateMachine();
    for (PellinState* state :
         std::initializer_list<PellinState*>{machine.fixtureArrayPainterState(), machine.editFixtureOrderState(),
                                             machine.editSpaceFixtureSamplerState(), machine.sceneEditorState()}) {
        if (!state)
            continue;
        connect(state, &QState::entered, this, [this] { setToolModeActionsEnabled(false); });
        connect(state, &QState::exited, this, [this] { setToolModeActionsEnabled(true); });
    }
}

void VeskoGui::focusPlan()
{
    if (m_planView && m_planView->isVisible() && m_planView->isEnabled())
        m_planView->setFocus(Qt::OtherFocusReason);
}

void VeskoGui::followApplication(PellinApp& application, VeskoAppEngine& engine)
{
    connect(&application, &PellinApp::projectPathChanged, this, &VeskoGui::refreshTitle);
    // The theme installs its palette and style before it announces itself:
    // every open widget is restyled by then, the window's own icons and
    // colours follow here.
    connect(&engine.theme(), &VeskoAppTheme::themeChanged, this, &VeskoGui::refreshStyle);
    connect(&engine.services().preferences(), &Preferences::valueChanged, this,
            [this](uint id, const QVariant& value) { applyPanelVisibility(id, value.toBool()); });
}

void VeskoGui::installHelperLaunchers()
{
    // Each row builds its dialog for one run, runs it modally and destroys it.
    HelperLaunchActions& helpers = m_engine.helperLaunchActions();
    helpers.setLauncher(HelperLaunchActions::ConfigureCanvas, [this] {
        ConfigureCanvasHelper helper(m_engine.services().undoFramework(), m_engine.projectCanvasPropertyModel(),
                                     m_application.dialogs(), VersionedSettings::instance());
        helper.exec();
    });
    helpers.setLauncher(HelperLaunchActions::ConfigureFixtureModels, [this] {
        const CommandServices commands = m_engine.services().commandServices();
        FixtureModelHelper helper(
            {{m_engine.services().fixtureLibrary(), m_engine.onlineFixtureLibrary(),
              m_engine.fixtureLibraryErrorsModel(), VersionedSettings::instance(), &m_application.dialogs()},
             m_engine.services().undoFramework(),
             commands});
        helper.exec();
    });
    helpers.setLauncher(HelperLaunchActions::ConfigureGuiFeatures, [this] {
        GuiFeatureHelper helper(m_engine.services().guiFeaturesManager(), m_engine.services().undoFramework());
        helper.exec();
    });
    helpers.setLauncher(HelperLaunchActions::ConfigureInteractions, [this] {
        ConfigureInteractionBindingsHelper helper(
            {m_engine.services().undoFramework(), m_engine.services().commandServices(),
             m_engine.interactionTransformLibrary(), m_engine.interactionBindingsModel(), *m_engine.services().flavour().gpio,
             m_engine.sceneModel(), m_engine.tagModel()});
        helper.exec();
    });
    helpers.setLauncher(HelperLaunchActions::ConfigureOutputs, [this] {
        ConfigureOutputsHelper helper({m_engine.universeModel(), m_engine.kinetPowerSupplyModel(),
                                       m_engine.kinetPowerSupplyLibrary(), m_engine.services().undoFramework(),
                                       m_engine.services().commandServices(), m_engine.operationMessages(),
                                       m_engine.services().selectionManager(), m_engine.configureOutputsPropertyModel(),
                                       m_engine.patchCache(), m_engine.discoveredKinetPowerSupplies()});
        helper.exec();
    });
    helpers.setLauncher(HelperLaunchActions::ConfigureTags, [this] {
        ConfigureTagsHelper helper({m_engine.tagModel(), m_engine.services().undoFramework(),
                                    m_engine.services().commandServices(), m_engine.services().flavour(),
                                    m_engine.colourPalettes(), m_engine.services().developerMode(), &m_engine.openingTimesModel(),
                                    &m_engine.spaceMetaData()});
        helper.exec();
    });
    helpers.setLauncher(HelperLaunchActions::EditProjectProperties, [this] {
        ProjectPropertiesHelper helper({m_engine.services().undoFramework(), m_application.dialogs(),
                                        VersionedSettings::instance(),
                                        m_application.project() ? m_application.workingFolderPath() : QString()});
        helper.exec();
    });
    helpers.setLauncher(HelperLaunchActions::ConfigureSchedule, [this] {
        ScheduleHelper schedule({m_engine.scheduleTagSetModel(),
                                 m_engine.tagModel(),
                                 m_engine.spaceModel(),
                                 m_engine.spaceMetaData(),
                                 m_engine.services().undoFramework(),
                                 m_engine.services().commandServices(),
                                 later(m_engine.services(), &VeskoServices::cityModel),
                                 m_engine.sceneModel(),
                                 {}});
        schedule.exec();
    });
    helpers.setLauncher(HelperLaunchActions::SetLocation, [this] {
        SetLocationHelper helper(
            {m_engine.services().cityModel(), m_engine.timeZoneModel(), m_engine.services().undoFramework()});
        helper.exec();
    });
    // The scene properties (scenes), the space properties (spaces) and the
    // Control tab (whichever the selection holds) each open the scene-tagging helper.
    for (int index : {HelperLaunchActions::TagScenesOfScene, HelperLaunchActions::TagScenesOfSpace,
                      HelperLaunchActions::TagScenes})
        helpers.setLauncher(index, [this, context = HelperLaunchActions::sceneTaggingContext(index)] {
            SceneTaggingHelper helper(context,
                                      {m_engine.services().undoFramework(), m_engine.services().selectionManager(),
                                       &m_engine.tagModel(), &m_engine.sceneModel(), &m_engine.spaceModel()});
            helper.exec();
        });
    helpers.setLauncher(HelperLaunchActions::ConfigureIntegrations, [this] {
        VeskoServices& services = m_engine.services();
        ConfigureIntegrationsHelper helper(
            {services.undoFramework(), services.commandServices(), services.nodeController(), services.developerMode(),
             m_engine.integrationMetaData(), m_engine.spaceMetaData(), VersionedSettings::instance(),
             &m_engine.brisadCommsManager(), &m_engine.brisadProcessorIntegrationModel(), &m_application.dialogs(),
             &m_engine.spaceModel(), &m_engine.tagModel(), &m_engine.universeProxyModel()});
        helper.exec();
    });
}

WalkthroughListServices VeskoGui::walkthroughListServices()
{
    return {m_engine.walkthroughLibrary(), m_engine.walkthroughSettings(), m_engine};
}

HelpCenterServices VeskoGui::helpCenterServices()
{
    const HelpCenter& help = m_engine.helpCenter();
    return {help.helpFolder(), help.homePageUrl(), VeskoIdentity::supportEmailAddress, walkthroughListServices(),
            [window = QPointer<QWidget>(this)] {
                if (!window)
                    return QList<QPair<QString, QString>>();
                // The plan's own keys among the window's, in one order.
                QList<QPair<QString, QString>> rows = WindowShortcuts::collect(*window) + PlanKeyList::rows();
                std::stable_sort(rows.begin(), rows.end(),
                                 [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
                return rows;
            }};
}

void VeskoGui::setProjectActionsShown(bool shown)
{
    // The main menu's helpers need the open project; the Control tab's follow
    // the project's features instead.
    HelperLaunchActions& helpers = m_engine.helperLaunchActions();
    for (int index : {HelperLaunchActions::ConfigureFixtureModels, HelperLaunchActions::ConfigureOutputs,
                      HelperLaunchActions::EditProjectProperties, HelperLaunchActions::ConfigureIntegrations})
        helpers.action(index)->setVisible(shown);
    for (int index : {HelperLaunchActions::ConfigureFixtureModels, HelperLaunchActions::ConfigureOutputs,
                      HelperLaunchActions::EditProjectProperties, HelperLaunchActions::ConfigureSchedule,
                      HelperLaunchActions::SetLocation})
        helpers.action(index)->setEnabled(shown);
}

VeskoGui::~VeskoGui()
{
    m_engine.helpCenter().setDialogOpener({});
    // The launchers build their dialogs over this window.
    for (int index = 0; index < HelperLaunchActions::HelperCount; ++index)
        m_engine.helperLaunchActions().setLauncher(index, {});
    if (HelperWidget::defaultParent == this)
        HelperWidget::defaultParent = nullptr;
    // Open popovers give their contents back before those go.
    Popover::closeAll();
    if (Popover::defaultDelegate() == m_popoverDelegate.get())
        Popover::setDefaultDelegate(nullptr);
    // A window still shown is destroyed without a hide event of its own.
    if (isVisible())
        saveGeometry();
    else if (m_splitters)
        m_splitters->save();
    delete m_mainMenu;
}

QToolBar* VeskoGui::makeToolBar()
{
    auto* bar = new QToolBar(this);
    auto* menuButton = new QToolButton(bar);
    menuButton->setObjectName(QStringLiteral("mainMenuButton"));
    menuButton->setDefaultAction(m_mainMenuAction);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    bar->addWidget(menuButton);
    return bar;
}

void VeskoGui::buildMainMenu()
{
    m_mainMenu = new QMenu;
    m_mainMenuAction = m_mainMenu->menuAction();
    m_mainMenu->addAction(PellinApp::newProjectAction);
    m_mainMenu->addAction(PellinApp::openProjectAction);
    // The recent files of the application, the entry's full path opening it.
    RecentFiles* recent = m_application.recentFiles();
    m_recentMenu = new RecentFileMenu(recent, m_mainMenu);
    m_recentMenu->setObjectName(QStringLiteral("recentFileMenu"));
    if (recent)
        connect(m_recentMenu, &RecentFileMenu::triggered, recent, &RecentFiles::triggered);
    m_mainMenu->addMenu(m_recentMenu);
    if (QAction* upload = m_engine.controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction))
        m_mainMenu->addAction(upload);
    m_mainMenu->addAction(m_downloadProjectAction);
    m_mainMenu->addAction(PellinApp::saveProjectAction);
    m_mainMenu->addAction(PellinApp::saveProjectAsNewAction);
    m_mainMenu->addAction(m_saveForControllerAction);
    m_mainMenu->addAction(PellinApp::closeProjectAction);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_addEntry);
    m_mainMenu->addSeparator();
    // Undo and Redo where a desktop's Edit menu has them, naming the step.
    m_undoEntries = new UndoMenuEntries(*m_mainMenu, m_engine.services().undoFramework());
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureFixtureModels));
    m_mainMenu->addAction(m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs));
    m_mainMenu->addAction(m_engine.helperLaunchActions().action(HelperLaunchActions::EditProjectProperties));
    m_mainMenu->addAction(m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureIntegrations));
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_themeAction);
    m_mainMenu->addAction(PellinApp::preferencesAction);
    m_mainMenu->addAction(m_engine.onlineNotificationMonitor().action());
    // The help, About and, in developer mode, the widget gallery.
    m_helpMenu = new QMenu(m_mainMenu);
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_helpMenu->addAction(m_engine.helpCenter().action());
    m_helpMenu->addAction(PellinApp::aboutAction);
    if (m_styleHelperAction)
        m_helpMenu->addAction(m_styleHelperAction);
    m_mainMenu->addMenu(m_helpMenu);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(PellinApp::quitAction);
    // Alt+letter on every entry while the menu is open (its submenus too).
    new MenuMnemonics(*m_mainMenu);
}

void VeskoGui::connectFixtureActions()
{
    FixturePropertyModel& fixtures = m_engine.fixturePropertyModel();
    // Grouping works anywhere in the window, removing from the canvas while
    // the plan or the browser, which lists the same fixtures, has the focus.
    addAction(fixtures.action(FixturePropertyModel::CreateGroupAction));
    m_planView->addAction(fixtures.action(FixturePropertyModel::RemoveFromCanvasAction));
    m_browser->addAction(fixtures.action(FixturePropertyModel::RemoveFromCanvasAction));
    m_engine.planScene().services().hooks.openContextMenu = [this](int arrayId, int objectId, const QPoint& screenPos) {
        openPlanItemMenu(arrayId, objectId, screenPos);
    };
}

void VeskoGui::buildObjectMenus()
{
    ObjectContextMenus::Sources sources;
    sources.modes = &m_engine.services().stateMachine();
    sources.fixtures = &m_engine.fixturePropertyModel();
    sources.scenes = &m_engine.scenePropertyModel();
    sources.spaces = &m_engine.spacePropertyModel();
    sources.stations = &m_engine.stationPropertyModel();
    sources.remoteDevices = &m_engine.remoteDevicePropertyModel();
    sources.controllers = &m_engine.controllerPropertyModel();
    sources.groups = &m_engine.groupPropertyModel();
    sources.mediaClips = &m_engine.mediaClipPropertyModel();
    // The scene's own fade, at the engine's time.
    sources.sceneHooks.activate = [](int sceneId) {
        PlaybackEngine& playback = PlaybackEngine::get();
        PlaybackAPI::startSceneInSpace(playback, std::uint32_t(sceneId), 0x7FFFFFFF, PlaybackAPI::getEngineTime(playback));
    };
    sources.sceneHooks.edit = [this](int sceneId) {
        if (const std::shared_ptr<SceneEditor> editor = m_engine.sceneEditor())
            editor->activate(std::uint32_t(sceneId));
    };
    m_objectMenus = std::make_unique<ObjectContextMenus>(sources, this);
}

void VeskoGui::openPlanItemMenu(int arrayId, int objectId, const QPoint& screenPos)
{
    if (objectId < 0)
        return;
    switch (arrayId) {
    case VeskoSelectionManager::FixtureInstances: {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(objectId));
        const int fixtureId = instance ? int(instance->getFixtureId()) : -1;
        m_objectMenus->showFixtureMenu(screenPos, false, fixtureId, objectId);
        break;
    }
    case VeskoSelectionManager::Scenes:
        m_objectMenus->showSceneMenu(screenPos, objectId);
        break;
    case VeskoSelectionManager::Spaces:
        m_objectMenus->showSpaceMenu(screenPos);
        break;
    case VeskoSelectionManager::Stations:
        m_objectMenus->showStationMenu(screenPos);
        break;
    default:
        break;
    }
}

void VeskoGui::buildSceneActions()
{
    // Delete works wherever the window has the focus, as for groups.
    addAction(m_engine.scenePropertyModel().action(ScenePropertyModel::DeleteAction));
}

void VeskoGui::buildGroupActions()
{
    GroupPropertyModel& groups = m_engine.groupPropertyModel();
    m_groupMenu = new QMenu(this);
    m_groupMenu->setObjectName(QStringLiteral("groupContextMenu"));
    for (int index = GroupPropertyModel::CreateEmptyGroupAction; index <= GroupPropertyModel::SelectSharedFixturesAction;
         ++index) {
        QAction* action = groups.action(index);
        m_groupMenu->addAction(action);
        // Ctrl+G and Delete work wherever the window has the focus.
        addAction(action);
    }
}

SelectionContextWidget* VeskoGui::buildSelectionContext()
{
    auto* tags = new TagSimulationWidget(m_engine.tagSetSimulationProxyModel());
    tags->delegate()->setActivate(TagSimulationDelegate::activateOn(PlaybackEngine::get()));
    HelperLaunchActions& helpers = m_engine.helperLaunchActions();
    auto* control = new QWidget;
    control->setObjectName(QStringLiteral("controlPage"));
    const ControlContextWidget::Actions controlActions{
        helpers.action(HelperLaunchActions::ConfigureTags), helpers.action(HelperLaunchActions::TagScenes),
        helpers.action(HelperLaunchActions::ConfigureSchedule), helpers.action(HelperLaunchActions::SetLocation),
        helpers.action(HelperLaunchActions::ConfigureInteractions)};
    m_control = new ControlContextWidget(m_engine.projectSummaryPropertyModel(), &m_engine.interactionBindingsModel(),
                                         m_engine.services().guiFeaturesManager(), controlActions, tags, control);
    m_sceneTagging = new SceneTaggingPanel(m_engine.services().undoFramework(), m_engine.services().selectionManager(),
                                           &m_engine.tagModel(), &m_engine.sceneModel(), control);
    // The helper cards, then the tags of the selected scenes beside them.
    auto* controlLayout = new QHBoxLayout(control);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    controlLayout->addWidget(m_control, 0);
    controlLayout->addWidget(m_sceneTagging, 1);
    m_network = new NetworkContextWidget(m_engine.networkModel(), m_engine.services().selectionManager(),
                                         m_engine.itemUnderMouse());
    // The controller's and devices' menus are not built yet: their cards open nothing.
    SelectionContextWidget::Pages pages;
    pages.home = buildHomePage();
    pages.patch = buildPatchPage();
    pages.control = control;
    pages.network = m_network;
    SelectionContextWidget::Tools tools;
    SimulatorActions& transport = m_engine.simulationController().actions();
    for (int kind : {SimulatorActions::Play, SimulatorActions::Pause, SimulatorActions::Forward, SimulatorActions::Stop})
        tools.transport.append(transport.action(kind));
    tools.liveOutput = m_engine.liveOutputManager().liveOutputAction();
    tools.highlight = m_engine.liveOutputManager().highlightAction();
    tools.liveOutputStatus = buildLiveOutputStatus();
    tools.clock = SimulationTransport::makeClock(m_engine.simulationController());
    tools.upload = m_engine.controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction);
    tools.simulation = m_engine.services().stateMachine().projectSimulationActiveState();
    auto* panel = new SelectionContextWidget(m_engine.services().contextManager(),
                                             m_engine.services().selectionManager(), pages, tools);
    SimulationTransport::nameButtons(*panel->tabWidget()->toolBar(), m_engine.simulationController());
    return panel;
}

QWidget* VeskoGui::buildLiveOutputStatus()
{
    LiveOutputManager& live = m_engine.liveOutputManager();
    auto* status = new ElidedLabel;
    status->setObjectName(QStringLiteral("liveOutputStatus"));
    status->setElideMode(Qt::ElideRight);
    status->setElidesAtWords(true);
    // In the smallest window the row leaves it a quarter of its width: on
    // two lines the reason live output ended is still read whole there.
    status->setMaximumLines(2);
    // Empty while live output has nothing to say (a tool bar's widget is
    // not hidden on its own, and an empty line takes no room).
    // A stop the user did not make (a helper's) is said first, beside what
    // live output does.
    SimulationController& simulation = m_engine.simulationController();
    const auto update = [status, &live, &simulation] {
        QStringList lines{simulation.stopNote(), live.statusText()};
        lines.removeAll(QString());
        status->setText(lines.join(QLatin1Char(' ')));
    };
    update();
    connect(&live, &LiveOutputManager::statusTextChanged, status, update);
    connect(&simulation, &SimulationController::stopNoteChanged, status, update);
    return status;
}

HomeWidget* VeskoGui::buildHomePage()
{
    SuggestionLibrary& suggestions = m_engine.suggestionLibrary();
    HomeWidget::Parts parts;
    parts.suggestions = &suggestions;
    // Posted: the walkthrough starts once the click has been handled.
    parts.actions.startWalkthrough = [this](const QUuid& walkthrough) {
        QCoreApplication::postEvent(&m_engine, new StartWalkthroughEvent(walkthrough), Qt::NormalEventPriority);
    };
    parts.actions.ignoreInAllProjects = [&suggestions](const QUuid& suggestion, bool on) {
        suggestions.setIgnoredInAllProjects(suggestion, on);
    };
    parts.actions.ignoreInProject = [&suggestions](const QUuid& suggestion, bool on) {
        suggestions.setIgnoredInProject(suggestion, on);
    };
    parts.actions.markAsDone = [&suggestions](const QUuid& suggestion, bool on) {
        suggestions.setMarkedAsDone(suggestion, on);
    };
    parts.showWalkthroughs = [this] {
        WalkthroughsHelper helper(walkthroughListServices());
        helper.exec();
    };
    parts.links.onlineManual = m_engine.services().flavour().onlineManual;
    parts.links.onlineSupport = m_engine.services().flavour().onlineSupport;
    return new HomeWidget(parts);
}

PatchWidget* VeskoGui::buildPatchPage()
{
    LiveOutputManager& live = m_engine.liveOutputManager();
    VeskoServices& services = m_engine.services();
    PatchWidget::Parts parts{
        PatchView::Services{services.undoFramework(), services.commandServices(), services.selectionManager(),
                            services.stateMachine(), later(services, &VeskoServices::fixtureLibrary),
                            m_engine.patchModel(), m_engine.fixturePainter(), m_engine.itemUnderMouse(),
                            m_engine.patchCache(), [this]() -> DialogService& { return m_application.dialogs(); }},
        m_engine.universeNameCache(),
        m_engine.patchUsage(),
        m_engine.universeProxyModel(),
        live.highlightAction(),
        m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs),
        {},
        {},
        {}};
    parts.assignController = [this](const QString& title, const QString& text) {
        m_engine.runAssignControllerHelper(title, text);
    };
    parts.discoverRdm = [this](std::int32_t universeId) {
        VeskoServices& services = m_engine.services();
        RdmDiscoveryHelper helper({services.undoFramework(), services.commandServices(), services.fixtureLibrary(),
                                   services.nodeController()},
                                  universeId);
        helper.exec();
    };
    parts.discoverDali = [this](std::int32_t universeId) {
        VeskoServices& services = m_engine.services();
        DaliDiscoveryHelper helper(universeId,
                                   {{services.undoFramework(), services.commandServices(), services.selectionManager(),
                                     services.fixtureLibrary()},
                                    services.nodeController(),
                                    services.flavour(),
                                    [this](const std::vector<std::int32_t>& fixtures) { showFixturesInBrowser(fixtures); }},
                                   m_engine.daliController(), m_engine.patchCache());
        helper.exec();
    };
    return new PatchWidget(parts);
}

void VeskoGui::connectBrowserMenus()
{
    // The browser leaves any painter mode before it asks for a menu.
    Browser::Menus menus;
    menus.fixture = [this](const QPoint& screenPos, std::uint32_t fixtureId) {
        m_objectMenus->showFixtureMenu(screenPos, true, int(fixtureId), -1);
    };
    menus.scene = [this](const QPoint& screenPos, std::uint32_t sceneId) {
        // The row under the mouse becomes the selection unless it is part of it.
        VeskoSelectionManager& selection = m_engine.services().selectionManager();
        if (!selection.isSelected(VeskoSelectionManager::Scenes, sceneId))
            selection.selectScene(sceneId, SelectionManager::ClearAndSelect);
        m_objectMenus->showSceneMenu(screenPos, int(sceneId));
    };
    // The group actions' own menu, which also holds their window shortcuts.
    menus.group = [this](const QPoint& screenPos) { m_groupMenu->popup(screenPos); };
    menus.space = [this](const QPoint& screenPos) { m_objectMenus->showSpaceMenu(screenPos); };
    menus.device = [this](const QPoint& screenPos) { m_objectMenus->showStationMenu(screenPos); };
    menus.media = [this](const QPoint& screenPos) { m_objectMenus->showMediaClipMenu(screenPos); };
    m_browser->setMenus(std::move(menus));
    m_network->view()->setMenus([this](const QPoint& screenPos) { m_objectMenus->showControllerMenu(screenPos); },
                                [this](const QPoint& screenPos) { m_objectMenus->showStationMenu(screenPos); });
}

namespace {

// The timeline editor on the context area's timeline page; none without the
// scene editor's element editor.
void addTimelineEditor(VeskoAppEngine& engine, SceneEditorContextWidget& context)
{
    VeskoTimelineElEditor* elements = engine.sceneEditor()->timelineElEditor();
    if (!elements)
        return;
    TimelineContextWidget::Sources sources{engine.sceneEditor().get(), &engine.timeCursor(),
                                           &engine.timelineElementPainter(), &engine.spaceMetaData(),
                                           &engine.spaceGroupCache()};
    auto* editor = new TimelineContextWidget(sources, *elements);
    auto* layout = new QVBoxLayout(context.timelinePage());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    context.timelinePage()->setFocusProxy(editor);
}

} // namespace

// The scene editor's context page is built as the first scene opens (before
// anything of it loads, so that the page follows the opening as it would
// have from the start), when it is first shown or when it is asked for: a
// session that never edits a scene never pays for it, and the window shows
// sooner.
LazyPropertiesPage* VeskoGui::buildSceneEditorContext()
{
    m_sceneEditorContextPage = new LazyPropertiesPage([this](LazyPropertiesPage& page) -> QWidget* {
        SceneEditorContextWidget::Sources sources;
        sources.scenes = m_engine.sceneEditor().get();
        sources.liveOutput = m_engine.liveOutputManager().liveOutputAction();
        for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
            sources.transport.append(m_engine.simulationController().actions().action(kind));
        sources.addPreset = m_engine.timelineElementPainter().action();
        sources.emitterColours = &m_engine.emitterColours();
        m_sceneEditorContext = new SceneEditorContextWidget(sources, m_engine.colourPalettes(), &page);
        addTimelineEditor(m_engine, *m_sceneEditorContext);
        page.layout()->addWidget(m_sceneEditorContext);
        // Asked for while a scene is shown: the page and tools of its kind.
        if (sources.scenes && sources.scenes->currentSceneId() >= 0)
            m_sceneEditorContext->onCurrentSceneChanged();
        return m_sceneEditorContext;
    });
    m_sceneEditorContextPage->setObjectName(QStringLiteral("sceneEditorContextPage"));
    if (SceneEditor* scenes = m_engine.sceneEditor().get())
        connect(scenes, &SceneEditor::aboutToOpen, m_sceneEditorContextPage, &LazyPropertiesPage::view);
    return m_sceneEditorContextPage;
}

SceneEditorContextWidget* VeskoGui::sceneEditorContext() const
{
    if (m_sceneEditorContextPage)
        m_sceneEditorContextPage->view();
    return m_sceneEditorContext;
}

void VeskoGui::followWithPropertiesPanel()
{
    SpacePropertiesWidget::Sources spaceSources;
    spaceSources.spaces = &m_engine.spacePropertyModel();
    spaceSources.canvas = &m_engine.projectCanvasPropertyModel();
    spaceSources.colours = &m_engine.itemColourModel();
    spaceSources.lengths = m_engine.services().lengthStrategy();
    m_propertiesPanel->setContextView(VeskoContext::Spaces, VeskoSelectionManager::Spaces,
                                      m_propertiesPanel->addLazyView<SpacePropertiesWidget>(
                                          [spaceSources] { return new SpacePropertiesWidget(spaceSources); }));
    // The scene page stands for its view, built as it first shows.
    if (m_hasSceneProperties)
        m_propertiesPanel->setContextView(VeskoContext::Scenes, VeskoSelectionManager::Scenes,
                                          m_propertiesPanel->widget(PropertiesPanel::ScenePage));

    VeskoStateMachine& modes = m_engine.services().stateMachine();
    m_propertiesPanel->followContext(m_engine.services().contextManager());
    PropertiesPanel::ModeStates states{modes.selectState(),
                                       modes.fixtureArrayPainterState(),
                                       modes.editFixtureOrderState(),
                                       modes.editSceneState(),
                                       modes.timelineElementPainterState(),
                                       modes.editSceneFixtureSamplerState(),
                                       modes.editSpaceFixtureSamplerState()};
    // The scene editor's own view while a scene is edited.
    SceneEditorPropertiesWidget::Sources sceneEditing;
    sceneEditing.scenes = m_engine.sceneEditor().get();
    sceneEditing.sceneModel = &m_engine.scenePropertyModel();
    sceneEditing.editScene = modes.editSceneState();
    sceneEditing.presetTemplates.library = &m_engine.presetLibrary();
    sceneEditing.presetTemplates.spaces = &m_engine.spaceMetaData();
    // The preset panels' colour picker offers the project's saved colours.
    SceneEditor* scenes = m_engine.sceneEditor().get();
    sceneEditing.presetTemplates.swatches.palette = &scenes->palette();
    sceneEditing.presetTemplates.swatches.edits = {
        [scenes](const RGBData& colour) { scenes->addPaletteColour(colour); },
        [scenes](const RGBData& colour) { scenes->removePaletteColour(colour); }};
    m_sceneEditorPage = m_propertiesPanel->addLazyView<SceneEditorPropertiesWidget>(
        [sceneEditing] { return new SceneEditorPropertiesWidget(sceneEditing); });
    PropertiesPanel::ModeViews views = addFixtureViews(m_engine, *m_propertiesPanel);
    m_arrayFieldsPage = qobject_cast<LazyPropertiesPage*>(views.fixtureArrayPainter);
    views.editScene = m_sceneEditorPage;
    views.timelineElementPainter =
        m_propertiesPanel->addLazyView<TimelineElementPainterWidget>([this, templates = sceneEditing.presetTemplates] {
            return new TimelineElementPainterWidget(*m_engine.sceneEditor(), m_engine.timelineElementPainter(),
                                                    templates);
        });
    m_propertiesPanel->followModes(states, views);
}

ScenePropertiesWidget* VeskoGui::sceneProperties() const
{
    return m_propertiesPanel ? m_propertiesPanel->scenes() : nullptr;
}

SceneEditorPropertiesWidget* VeskoGui::sceneEditorProperties() const
{
    return m_sceneEditorPage ? qobject_cast<SceneEditorPropertiesWidget*>(m_sceneEditorPage->view()) : nullptr;
}

// The landing page and the workspace page, one shown at a time.
void VeskoGui::createPages()
{
    m_landingPage = new QWidget(this);
    m_workspacePage = new QWidget(this);
    LandingWidget::Sources landingSources;
    landingSources.recentFiles = m_application.recentFiles();
    landingSources.releases = &m_engine.onlineNotificationMonitor();
    landingSources.announcements = &m_engine.announcementDatabase();
    landingSources.newProject = PellinApp::newProjectAction;
    landingSources.openProject = PellinApp::openProjectAction;
    m_landing = new LandingWidget(landingSources, m_landingPage);
    showLandingNotice();
    m_workspaceBackground = new QWidget(m_workspacePage);
    m_workspaceBackground->setAutoFillBackground(true);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_landingPage);
    m_pages->addWidget(m_workspacePage);
}

// The plan view and the browser beside it.
void VeskoGui::createPlanAndBrowser()
{
    m_planView = new VeskoPlanView(m_engine.planScene(), m_workspacePage);
    if (QAbstractState* painter = m_engine.services().stateMachine().painterState())
        m_planView->followPainterState(*painter);
    // The transport's shortcuts work while the plan has the focus.
    for (int kind : {SimulatorActions::Play, SimulatorActions::Pause})
        m_engine.simulationController().actions().addActionTo(kind, m_planView);
    Browser::Models browserModels{&m_engine.fixturesModel(), &m_engine.sceneModel(),
                                  &m_engine.spaceModel(),    &m_engine.groupsModel(),
                                  &m_engine.stationsModel(), &m_engine.mediaClipsModel()};
    browserModels.itemUnderMouse = &m_engine.itemUnderMouse();
    browserModels.fixturePainter = &m_engine.fixturePainter();
    browserModels.sceneEditor = m_engine.sceneEditor().get();
    browserModels.fixtureOrderEditor = &m_engine.fixtureOrderEditor();
    browserModels.spaceMetaData = &m_engine.spaceMetaData();
    browserModels.spaceGroups = &m_engine.spaceGroupCache();
    browserModels.fitSpace = [this](int spaceId) { m_engine.planScene().fitInView(spaceId); };
    browserModels.playback = &PlaybackEngine::get();
    VeskoServices& services = m_engine.services();
    m_browser = new Browser({services.selectionManager(), services.contextManager(), services.stateMachine(),
                             services.guiFeaturesManager()},
                            browserModels, m_workspacePage);
}

// The properties panel, following the selection and the modes.
void VeskoGui::createPropertiesPanel()
{
    m_properties = makePanel("propertiesPanel", QPalette::Window, m_workspacePage);
    PropertiesPanel::Models propertyModels{&m_engine.projectCanvasPropertyModel(),
                                                 &m_engine.projectProfilePropertyModel(),
                                                 &m_engine.projectSummaryPropertyModel(),
                                                 &m_engine.mediaClipPropertyModel(), &m_engine.scenePropertyModel(),
                                                 &m_engine.controllerPropertyModel(),
                                                 &m_engine.configureOutputsPropertyModel(),
                                                 &m_engine.remoteDevicePropertyModel()};
    propertyModels.deviceNames = &m_engine.deviceNamePropertyModel();
    propertyModels.stations = &m_engine.stationPropertyModel();
    m_propertiesPanel = new PropertiesPanel(propertyModels, m_engine.services().lengthStrategy(),
                                            m_engine.services().selectionManager(), m_properties);
    m_hasSceneProperties = propertyModels.scenes != nullptr;
    followWithPropertiesPanel();
    // As wide as the panel it holds: a wider window widens the plan.
    m_properties->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Its pages scroll on a screen too short for them (or at a large scale
    // factor; keepContextAreaOpen), the panel widened by the bar while it
    // shows; elsewhere they are as tall as the panel.
    auto* propertiesArea = new RoomScrollArea(m_properties);
    propertiesArea->setObjectName(QStringLiteral("propertiesScrollArea"));
    propertiesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSizePolicy panelPolicy = m_propertiesPanel->sizePolicy();
    panelPolicy.setVerticalPolicy(QSizePolicy::Ignored);
    m_propertiesPanel->setSizePolicy(panelPolicy);
    propertiesArea->setWidget(m_propertiesPanel);
    auto* propertiesLayout = new QVBoxLayout(m_properties);
    propertiesLayout->setContentsMargins(0, 0, 0, 0);
    propertiesLayout->addWidget(propertiesArea);
}

// The context area under the plan: the selection's tabs, the order and scene editors.
void VeskoGui::createContextArea()
{
    m_context = makePanel("contextPanel", QPalette::Window, m_workspacePage);
    // The context area never widens the window past the screen: on a small
    // window its cards give way to the width there is, their texts elided.
    m_context->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The selection's side of the context area: the four tabs with the
    // simulation's tool bar.
    m_selectionContext = buildSelectionContext();
    // A controller chosen in the strip shows its page in the properties panel.
    auto chooseController = [this](const QModelIndex& index) {
        if (index.data(NetworkModel::ArrayRole).toInt() == int(Controller::_getArrayId()))
            m_propertiesPanel->showControllerPage();
    };
    connect(m_network->view(), &QAbstractItemView::clicked, m_propertiesPanel, chooseController);
    connect(m_network->view(), &QAbstractItemView::activated, m_propertiesPanel, chooseController);
    // The effect-order editor's page is built as its mode first shows it.
    auto* fixtureOrderPage = new LazyPropertiesPage([this](LazyPropertiesPage& page) -> QWidget* {
        auto* view = new FixtureOrderEditorContextWidget(m_engine.fixtureOrderEditor(), &page);
        page.layout()->addWidget(view);
        return view;
    });
    fixtureOrderPage->setObjectName(QStringLiteral("fixtureOrderContextPage"));
    m_contextPages = new ContextWidget(m_selectionContext, fixtureOrderPage, buildSceneEditorContext(), m_context);
    VeskoStateMachine& modes = m_engine.services().stateMachine();
    m_contextPages->followModes({modes.selectState(), modes.fixtureArrayPainterState(),
                                 modes.editSpaceFixtureSamplerState(), modes.editFixtureOrderState(),
                                 modes.editSceneState()});
    // On a short screen (or at a large scale factor) the area is kept lower
    // than its pages and they scroll (keepContextAreaOpen); across they give
    // way as the area does, and down too where the screen has the room.
    QSizePolicy pagesPolicy = m_contextPages->sizePolicy();
    pagesPolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    pagesPolicy.setVerticalPolicy(QSizePolicy::Ignored);
    m_contextPages->setSizePolicy(pagesPolicy);
    // Each page asks for its own room as it shows and as it fills.
    connect(m_contextPages, &ContextWidget::leastSizeChanged, this, &VeskoGui::fitContextArea);
    auto* contextArea = new RoomScrollArea(m_context);
    contextArea->setObjectName(QStringLiteral("contextScrollArea"));
    contextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contextArea->setWidget(m_contextPages);
    auto* contextPagesLayout = new QVBoxLayout(m_context);
    contextPagesLayout->setContentsMargins(0, 0, 0, 0);
    contextPagesLayout->addWidget(contextArea);
}

// The menus, the landing page's and the workspace's tool bars.
void VeskoGui::createMenusAndToolBars()
{
    VeskoPreferences& preferences = m_engine.services().preferences();
    buildMainMenu();
    buildObjectMenus();
    buildGroupActions();
    buildSceneActions();
    connectBrowserMenus();
    m_landingToolBar = makeToolBar();
    m_landingToolBar->setObjectName(QStringLiteral("landingToolBar"));
    if (m_styleHelperAction)
        m_landingToolBar->addAction(m_styleHelperAction);
    m_workspaceToolBar = makeToolBar();
    m_workspaceToolBar->setObjectName(QStringLiteral("workspaceToolBar"));
    // Preferred, not Minimum: at the first-start size the plan column would be
    // held at the tool bar's whole width, and the divider beside the browser
    // could not move; narrower, the bar folds the rest into its extension.
    m_workspaceToolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_workspaceToolBar->addSeparator();
    for (unsigned id : {VeskoPreferences::BrowserVisible, VeskoPreferences::PropertiesVisible,
                        VeskoPreferences::ToolsVisible})
        m_workspaceToolBar->addAction(preferences.actionFor(id));
    m_workspaceToolBar->addSeparator();
    m_workspaceToolBar->addAction(m_engine.services().undoFramework().undoAction());
    m_workspaceToolBar->addAction(m_engine.services().undoFramework().redoAction());
    m_workspaceToolBar->addSeparator();
    m_planView->addZoomActions(*m_workspaceToolBar);
    m_workspaceToolBar->addSeparator();
    if (QAction* grid = m_engine.projectCanvasPropertyModel().action(ProjectCanvasPropertyModel::ShowGridAction))
        m_workspaceToolBar->addAction(grid);
    m_workspaceToolBar->addAction(preferences.actionFor(VeskoPreferences::SnapToGrid));
    m_workspaceToolBar->addSeparator();
    m_workspaceToolBar->addAction(m_filterAction);
    if (QWidget* button = m_workspaceToolBar->widgetForAction(m_filterAction))
        button->setObjectName(QStringLiteral("planItemVisibilityMaskToolButton"));
    auto* spacer = new QWidget(m_workspaceToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_workspaceToolBar->addWidget(spacer);
    m_workspaceToolBar->addAction(m_addAction);
    if (QWidget* button = m_workspaceToolBar->widgetForAction(m_addAction))
        button->setObjectName(QStringLiteral("painterToolButton"));
    m_workspaceToolBar->addSeparator();
    m_workspaceToolBar->addAction(m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas));
    // The undo shortcuts work anywhere in the window, text fields included.
    addAction(m_engine.services().undoFramework().undoAction());
    addAction(m_engine.services().undoFramework().redoAction());
    connectFixtureActions();
    installPaneKeys();
    installPatchPageKeys();
    installMainMenuKey();
}

void VeskoGui::installMainMenuKey()
{
    // F10 opens the main menu, as it opens a KDE or GNOME program's menu
    // button; the button of the page shown (landing page or workspace).
    m_openMainMenuAction = new QAction(this);
    m_openMainMenuAction->setObjectName(QStringLiteral("openMainMenuAction"));
    m_openMainMenuAction->setShortcut(QKeySequence(Qt::Key_F10));
    m_openMainMenuAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_openMainMenuAction, &QAction::triggered, this, [this] {
        for (QToolBar* bar : {m_workspaceToolBar, m_landingToolBar})
            if (bar && bar->isVisible())
                if (auto* button = bar->findChild<QToolButton*>(QStringLiteral("mainMenuButton")))
                    return button->showMenu();
    });
    addAction(m_openMainMenuAction);
}

// What a step on the plan did beyond what the plan shows is said under it
// (the fixtures Delete only took off the plan, a fixture dropped at a
// further place), until the next step or its undo.
void VeskoGui::connectPlanNotices()
{
    StateToolBar* bar = m_stateToolBar;
    connect(&m_engine.services().undoFramework().group(), &QUndoGroup::indexChanged, bar, &StateToolBar::clearNotice);
    connect(&m_engine.fixturePropertyModel(), &FixturePropertyModel::told, bar, &StateToolBar::setNotice);
    connect(&m_engine.fixturePainter(), &FixturePainter::told, bar, &StateToolBar::setNotice);
    connect(&m_engine.planScene(), &VeskoPlanScene::told, bar, &StateToolBar::setNotice);
    bar->setIdleKeyTip(VeskoPlanScene::selectKeysText());
    connect(&m_engine.planScene(), &VeskoPlanScene::selectWorkedByKeys, bar, &StateToolBar::setIdleWorkedByKeys);
}

// The plan column, the dividers and the pages, laid out in the window.
void VeskoGui::layOutPages()
{
    const int horizontalSpacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    const int verticalSpacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);

    auto* planColumn = new QWidget(m_workspacePage);
    auto* planLayout = new QVBoxLayout(planColumn);
    planLayout->setSpacing(0);
    planLayout->setContentsMargins(0, 0, 0, 0);
    planLayout->addWidget(m_workspaceToolBar, 0);
    m_stateToolBar = new StateToolBar(m_engine.services().stateMachine().stateStack(), planColumn);
    connectPlanNotices();
    planLayout->addWidget(m_stateToolBar, 0);
    planLayout->addWidget(m_planView, 1);

    m_browserSplitter = new QSplitter(Qt::Horizontal, m_workspacePage);
    m_browserSplitter->setChildrenCollapsible(false);
    m_browserSplitter->addWidget(planColumn);
    m_browserSplitter->addWidget(m_browser);
    m_browserSplitter->setStretchFactor(0, 1);
    m_browserSplitter->setStretchFactor(1, 0);

    auto* middle = new QWidget(m_workspacePage);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setSpacing(std::max(0, horizontalSpacing));
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(m_browserSplitter);
    middleLayout->addWidget(m_properties);

    m_contextSplitter = new QSplitter(Qt::Vertical, m_workspacePage);
    m_contextSplitter->setChildrenCollapsible(false);
    m_contextSplitter->addWidget(middle);
    m_contextSplitter->addWidget(m_context);
    m_contextSplitter->setStretchFactor(0, 1);
    m_contextSplitter->setStretchFactor(1, 0);

    auto* outer = new QWidget(m_workspacePage);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setSpacing(std::max(0, verticalSpacing));
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(m_contextSplitter);

    auto* workspaceLayout = new QGridLayout(m_workspacePage);
    workspaceLayout->setSpacing(0);
    workspaceLayout->setContentsMargins(0, 0, 0, 0);
    workspaceLayout->addWidget(m_workspaceBackground, 0, 0);
    workspaceLayout->addWidget(outer, 0, 0);

    auto* landingLayout = new QVBoxLayout(m_landingPage);
    landingLayout->setSpacing(0);
    landingLayout->setContentsMargins(0, 0, 0, 0);
    landingLayout->addWidget(m_landingToolBar, 0);
    // Its cards scroll where the window is shorter than their column (a
    // small screen, a large scale factor).
    auto* landingArea = new RoomScrollArea(m_landingPage);
    landingArea->setWidget(m_landing);
    landingLayout->addWidget(landingArea, 1);

    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setSpacing(0);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(m_pages, 1);
}

void VeskoGui::createLayout()
{
    if (m_layoutCreated)
        return;
    m_layoutCreated = true;
    // The layout is built under the translators installed now, and the
    // window has no widget of its own before it: a language change posted
    // to it before (the translators' installation at the start) would find
    // every text in the language already and fill them all again.
    QCoreApplication::removePostedEvents(this, QEvent::LanguageChange);
    createPages();
    createPlanAndBrowser();
    createPropertiesPanel();
    createContextArea();
    createMenusAndToolBars();
    layOutPages();

    m_progress = new VeskoProgressOverlayWidget(this);
    m_walkthroughOverlay = new WalkthroughOverlay(this);
    connectWalkthroughOverlay();

    m_splitters = std::make_unique<SplitterGeometryManager>(VersionedSettings::instance());
    // Until the user drags it, the browser is as narrow as it goes (0, held
    // at its minimum): at the first-start size the plan keeps its whole tool
    // bar, and a larger window gives the plan the rest.
    m_splitters->registerSplitter(m_browserSplitter, 1, browserSplitterKey, 0);
    m_splitters->registerSplitter(m_contextSplitter, 1, contextSplitterKey);

    // The style's refresh fills the window's texts too.
    refreshStyle();
    restoreGeometry();
    keepContextAreaOpen();
    VeskoPreferences& preferences = m_engine.services().preferences();
    for (unsigned id : {VeskoPreferences::BrowserVisible, VeskoPreferences::PropertiesVisible,
                        VeskoPreferences::ToolsVisible})
        applyPanelVisibility(id, preferences.value(id).toBool());
    showLandingPage();
}

std::unique_ptr<ProgressHandler> VeskoGui::createProgressHandler()
{
    if (!m_progress)
        m_progress = new VeskoProgressOverlayWidget(this);
    return std::make_unique<ProgressHandler>(
        [](unsigned long long done, unsigned long long total, void* overlay) {
            static_cast<VeskoProgressOverlayWidget*>(overlay)->setProgress(done, total);
        },
        [](const QString& text, const QString& detail, void* overlay) {
            static_cast<VeskoProgressOverlayWidget*>(overlay)->setText(text, detail);
        },
        m_progress);
}

void VeskoGui::showFixturesInBrowser(const std::vector<std::int32_t>& fixtures)
{
    if (!m_browser)
        return;
    m_engine.services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    m_browser->showFixturesTile();
    Pellin::Bitvector ids;
    for (const std::int32_t fixture : fixtures)
        if (fixture >= 0) {
            if (ids.size() <= std::size_t(fixture))
                ids.resize(std::size_t(fixture) + 1);
            ids.set(std::size_t(fixture));
        }
    m_browser->showCreatedObject(VeskoSelectionManager::Fixtures, ids);
}

void VeskoGui::applyPanelVisibility(unsigned id, bool visible)
{
    QWidget* panel = id == VeskoPreferences::BrowserVisible      ? m_browser
                     : id == VeskoPreferences::PropertiesVisible ? m_properties
                     : id == VeskoPreferences::ToolsVisible      ? m_context
                                                                 : nullptr;
    if (panel)
        panel->setVisible(visible);
}

void VeskoGui::showWorkspace()
{
    setProjectActionsShown(true);
    m_downloadProjectAction->setEnabled(false);
    m_saveForControllerAction->setEnabled(true);
    m_painter->onProjectShown();
    if (m_planView)
        m_planView->fitWholePlan();
    if (m_browser)
        m_browser->showFixturesTile();
    if (m_sceneTagging)
        m_sceneTagging->projectShown();
    if (m_contextPages)
        m_contextPages->projectActivated();
    if (m_selectionContext)
        m_selectionContext->projectActivated();
    if (m_pages)
        m_pages->setCurrentIndex(WorkspacePageIndex);
    // The grid switch works on the workspace while no tool mode owns the
    // canvas, as the add action does.
    if (QAction* grid = m_engine.projectCanvasPropertyModel().action(ProjectCanvasPropertyModel::ShowGridAction);
        grid && m_addAction)
        grid->setEnabled(m_addAction->isEnabled());
    // Configuring the canvas needs the open project, and no tool mode running.
    m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas)->setEnabled(m_addAction->isEnabled());
}

void VeskoGui::setLandingNotice(const QString& text)
{
    m_startNotice = text;
    showLandingNotice();
}

void VeskoGui::showLandingNotice()
{
    if (!m_landing)
        return;
    // The start's own notice first, then the library files that could not be read.
    const QString library = m_engine.fixtureLibraryErrorsModel().startNotice();
    m_landing->setNotice(m_startNotice.isEmpty() || library.isEmpty() ? m_startNotice + library
                                                                      : m_startNotice + QLatin1Char('\n') + library);
}

void VeskoGui::showLandingPage()
{
    setProjectActionsShown(false);
    m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas)->setEnabled(false);
    m_downloadProjectAction->setEnabled(true);
    m_saveForControllerAction->setEnabled(false);
    if (m_sceneTagging)
        m_sceneTagging->projectHidden();
    if (m_selectionContext)
        m_selectionContext->projectDeactivated();
    if (m_pages)
        m_pages->setCurrentIndex(LandingPageIndex);
}

int VeskoGui::currentPage() const
{
    return m_pages ? m_pages->currentIndex() : -1;
}

bool VeskoGui::isWorkspaceEnabled() const
{
    return m_workspacePage && m_workspacePage->isEnabled();
}

void VeskoGui::setDocumentModified(bool modified)
{
    setWindowModified(modified);
}

void VeskoGui::disableWorkspace()
{
    if (m_workspacePage)
        m_workspacePage->setEnabled(false);
}

void VeskoGui::enableWorkspace()
{
    if (m_workspacePage)
        m_workspacePage->setEnabled(true);
    // After the helper has given the focus back to where it was (queued
    // before this): where that control is gone or hidden (the landing page
    // a New Project helper replaced), the focus would rest on nothing that
    // shows it; it goes to the plan, else to the window's first control.
    QMetaObject::invokeMethod(
        this, [this] { giveFocusAHome(); }, Qt::QueuedConnection);
}

bool VeskoGui::restsOnNothingShown(const QWidget* focus) const
{
    if (!focus || focus == this || focus->window() != this || !focus->isVisible() || !focus->isEnabled())
        return true;
    // A scrolling container (a panel's page) takes the focus Qt hands on
    // as a hidden control loses it, and has no look to show it by; lists,
    // text and the plan are scroll areas that do.
    if (qobject_cast<const QAbstractScrollArea*>(focus))
        return !qobject_cast<const QAbstractItemView*>(focus) && !qobject_cast<const QGraphicsView*>(focus)
               && !focus->inherits("QTextEdit") && !focus->inherits("QPlainTextEdit");
    return false;
}

void VeskoGui::giveFocusAHome()
{
    if (!isVisible())
        return;
    for (const QWidget* now = QApplication::focusWidget(); now; now = now->parentWidget())
        if (now->inherits("HelperWidget") && now->isVisible())
            return;
    if (!restsOnNothingShown(QApplication::focusWidget()))
        return;
    if (m_planView && m_planView->isVisible() && m_planView->isEnabled()) {
        m_planView->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* first = firstTabFocusControl(this))
        first->setFocus(Qt::TabFocusReason);
}

QString VeskoGui::titleFor(const QString& projectPath, bool projectOpen)
{
    if (!projectPath.isEmpty())
        return QFileInfo(projectPath).fileName() + QStringLiteral(" - ") + VeskoIdentity::productName;
    if (projectOpen)
        return tr("Unsaved") + QStringLiteral(" - ") + VeskoIdentity::productName;
    return VeskoIdentity::productName;
}

void VeskoGui::refreshTitle()
{
    // "[*]" marks where a modified project shows its asterisk.
    const QString title = titleFor(m_application.projectFilePath(), m_application.project() != nullptr);
    setWindowTitle(title == VeskoIdentity::productName ? title : QStringLiteral("[*]") + title);
}

void VeskoGui::retranslate()
{
    m_downloadProjectAction->setText(tr("Download Project..."));
    m_filterAction->retranslate();
    setActionText(m_addAction, tr("Add..."), tr("Add new items to the project"));
    m_addAction->setToolTip(toolTipWithShortcut(tr("Add..."), addShortcut, tr("Add new items to the project")));
    // The main menu's entry, which the help centre lists with its key.
    m_addEntry->setText(tr("Add..."));
    m_saveForControllerAction->setText(tr("Save Project for %1...").arg(VeskoIdentity::controllerName));
    m_themeAction->setText(m_engine.services().preferences().value(VeskoPreferences::Theme).toString()
                                   == VeskoAppTheme::darkThemeName
                               ? tr("Switch to Light Theme")
                               : tr("Switch to Dark Theme"));
    if (m_styleHelperAction)
        m_styleHelperAction->setText(tr("Style Helper"));
    if (m_openMainMenuAction)
        m_openMainMenuAction->setText(tr("Open Main Menu"));
    if (m_mainMenuAction) {
        // The tool tip names the key that opens it.
        const QKeySequence key = m_openMainMenuAction ? m_openMainMenuAction->shortcut() : QKeySequence();
        setActionText(m_mainMenuAction, tr("Main menu"), tr("File management and project preferences"));
        m_mainMenuAction->setToolTip(
            toolTipWithShortcut(tr("Main menu"), key, tr("File management and project preferences")));
    }
    if (m_recentMenu)
        m_recentMenu->setTitle(tr("Open Recent"));
    if (m_helpMenu)
        m_helpMenu->setTitle(tr("Help"));
    if (m_landing)
        m_landing->retranslate();
    refreshTitle();
}

void VeskoGui::refreshStyle()
{
    if (m_workspaceBackground) {
        QPalette palette = m_workspaceBackground->palette();
        palette.setBrush(QPalette::Window, QGuiApplication::palette().brush(QPalette::Base));
        m_workspaceBackground->setPalette(palette);
    }
    m_themeAction->setIcon(Icons::loadIcon(QStringLiteral("toggle_theme")));
    m_filterAction->updateIcons();
    m_popoverDelegate->reloadIcons();
    m_addAction->setIcon(Icons::loadIcon(QStringLiteral("add"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    if (m_mainMenuAction)
        m_mainMenuAction->setIcon(Icons::loadIcon(QStringLiteral("hamburger_menu")));
    retranslate();
    keepContextAreaOpen();
}

void VeskoGui::keepContextAreaOpen()
{
    // The splitter gives the area below the plan the height it remembers,
    // none at a first start, and no less than the area's minimum: the tab
    // bar, the tools and a row of cards of the tabs. The stack of context
    // pages asks for no minimum of its own, so the area shrank to a strip.
    if (!m_context || !m_selectionContext)
        return;
    // The panel's minimum counts the page shown now: the tallest tab page
    // counts instead, so that switching tabs cuts none of them off.
    const VeskoTabWidget* tabs = m_selectionContext->tabWidget();
    const QWidget* shown = tabs->currentWidget();
    int tallest = shown ? shown->minimumSizeHint().height() : 0;
    for (int index = 0; tabs->widget(index); ++index)
        tallest = std::max(tallest, tabs->widget(index)->minimumSizeHint().height());
    const int shownHeight = shown ? shown->minimumSizeHint().height() : 0;
    m_tabsLeastHeight = m_selectionContext->minimumSizeHint().height() - shownHeight + tallest;
    fitContextArea();
}

void VeskoGui::fitContextArea()
{
    if (!m_context)
        return;
    int least = m_tabsLeastHeight;
    // The page the area shows in another mode counts too: the scene editor's
    // cards and tools are taller than the tabs, and were cut off at the
    // area's foot (its tools' last button half hidden, and the focus mark
    // F6 put there with it).
    if (m_contextPages)
        if (const QWidget* page = m_contextPages->stack()->currentWidget(); page && page != m_selectionContext)
            least = std::max(least, page->minimumSizeHint().height());
    // Never more than half the screen: the plan keeps the rest, and the
    // pages keep their own minimum and scroll in what the area has. On a
    // screen with the room the area is as tall as the user drags it, and its
    // pages as tall as it is.
    const QScreen* shownOn = screen();
    const bool shortScreen = shownOn && least > shownOn->availableGeometry().height() / 2;
    if (shortScreen)
        least = shownOn->availableGeometry().height() / 2;
    // So do the properties panel's pages.
    for (QWidget* pages : {static_cast<QWidget*>(m_contextPages), static_cast<QWidget*>(m_propertiesPanel)}) {
        if (!pages)
            continue;
        QSizePolicy policy = pages->sizePolicy();
        policy.setVerticalPolicy(shortScreen ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        pages->setSizePolicy(policy);
        if (auto* area =
                qobject_cast<RoomScrollArea*>(pages->parentWidget() ? pages->parentWidget()->parentWidget() : nullptr))
            area->fitWidget();
    }
    m_context->setMinimumHeight(least);
}

void VeskoGui::toggleTheme()
{
    VeskoPreferences& preferences = m_engine.services().preferences();
    const bool dark = preferences.value(VeskoPreferences::Theme).toString() == VeskoAppTheme::darkThemeName;
    preferences.setValue(VeskoPreferences::Theme, dark ? VeskoAppTheme::lightThemeName : VeskoAppTheme::darkThemeName);
}

bool VeskoGui::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        QWidget::event(event);
        refreshStyle();
        return true;
    }
    // The layout filled the window's texts as it was built: its polish
    // (as it is first shown) has none to fill again.
    if (event->type() == QEvent::Polish && m_layoutCreated)
        return QWidget::event(event);
    // A language change comes back through retranslate().
    return TranslatableWidget::event(event);
}

void VeskoGui::installPaneKeys()
{
    // Reading order: the tool bar over the plan, the plan, the browser
    // beside it, the properties at the right, the tabs below, then the page
    // they show (a stop of its own: F6 went from the tabs to the next pane,
    // never into the patch page).
    QWidget* contextPage = m_selectionContext ? m_selectionContext->tabWidget()->stack() : nullptr;
    std::vector<QPointer<QWidget>> panes{m_workspaceToolBar, m_planView, m_browser, m_properties, m_context, contextPage};
    // The patch page's own panes, in its reading order: F6 from its address
    // field went past the grid beside it to the window's tool bar.
    if (PatchWidget* patch = m_selectionContext ? m_selectionContext->pages().patch : nullptr)
        for (QWidget* half : patch->panes())
            panes.emplace_back(half);
    m_paneCycle = std::make_unique<PaneFocusCycle>(std::move(panes));
    // While an array is laid out its fields are the plan's next pane, as
    // the mode's tip says (Tab went through the browser's list first): the
    // fields themselves, the first Tab on their first one (it went to the
    // Commit, Cancel and shape of the tool bar above them).
    if (PellinState* array = m_engine.services().stateMachine().fixtureArrayPainterState()) {
        connect(array, &QState::entered, this, [this] {
            QWidget* fields = m_arrayFieldsPage ? m_arrayFieldsPage->view() : nullptr;
            m_paneCycle->bringNext(m_planView, fields ? fields : m_properties);
        });
        connect(array, &QState::exited, this, [this] { m_paneCycle->bringNext(nullptr, nullptr); });
    }
    auto* next = new QAction(this);
    next->setObjectName(QStringLiteral("nextPaneAction"));
    next->setText(tr("Next Pane"));
    next->setShortcut(QKeySequence(Qt::Key_F6));
    connect(next, &QAction::triggered, this, [this] { m_paneCycle->move(false); });
    addAction(next);
    auto* previous = new QAction(this);
    previous->setObjectName(QStringLiteral("previousPaneAction"));
    previous->setText(tr("Previous Pane"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, this, [this] { m_paneCycle->move(true); });
    addAction(previous);
    // A tool bar's buttons take no focus of their own; the workspace's are
    // the first stops of the window's Tab order, as its first pane.
    auto* arrows = new ToolBarArrowKeys(m_workspaceToolBar);
    for (auto* button : m_workspaceToolBar->findChildren<QToolButton*>()) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(arrows);
    }
}

bool VeskoGui::focusNextPrevChild(bool next)
{
    if (m_paneCycle && m_paneCycle->tab(!next))
        return true;
    return TranslatableWidget::focusNextPrevChild(next);
}

void VeskoGui::installPatchPageKeys()
{
    // The patch page comes forward and the keyboard goes to its field or
    // list: the address had no key, and the list was reached only by Tab.
    const auto add = [this](const char* name, const QString& text, const QKeySequence& keys,
                            QWidget* (*target)(PatchWidget&)) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setText(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, target] {
            PatchWidget* patch = m_selectionContext ? m_selectionContext->pages().patch : nullptr;
            if (!patch || !m_selectionContext->isVisible() || !m_selectionContext->isEnabled())
                return;
            m_selectionContext->tabWidget()->setCurrentWidget(patch);
            // A list that lists nothing takes no focus: it would show none.
            QWidget* control = target(*patch);
            if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
                control->setFocus(Qt::ShortcutFocusReason);
        });
        addAction(action);
    };
    add("patchAddressAction", tr("Patch Address"), patchAddressShortcut,
        [](PatchWidget& patch) -> QWidget* { return patch.addressField(); });
    add("universeListAction", tr("Universe List"), universeListShortcut,
        [](PatchWidget& patch) -> QWidget* { return patch.universeList(); });
}

void VeskoGui::installInputRouting(VeskoAppEngine& engine)
{
    // Once for the application: every helper's controls are covered too.
    m_fieldKeys = new FieldKeyRouting(*this, engine.services().undoFramework(), this);
    QCoreApplication::instance()->installEventFilter(m_fieldKeys);
    QCoreApplication::instance()->installEventFilter(new WheelFocusGuard(this));
    QCoreApplication::instance()->installEventFilter(new KeyboardContextMenu(*this));
    QCoreApplication::instance()->installEventFilter(new FocusedButtonKeys(this));
    // Installed last, so that it sees the keys first.
    QCoreApplication::instance()->installEventFilter(
        new WindowKeysGuard({addShortcut, QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6),
                             QKeySequence(Qt::Key_F10), patchAddressShortcut, universeListShortcut},
                            {PellinApp::quitAction}, this));
}

void VeskoGui::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // No pane kept the key: the focus goes back to the plan, a typed
        // edit of the field left behind dropped rather than committed.
        if (m_planView && m_planView->isVisible() && !m_planView->isAncestorOf(QApplication::focusWidget()) &&
            QApplication::focusWidget() != m_planView) {
            if (m_fieldKeys)
                m_fieldKeys->dropTypedEdit();
            m_planView->setFocus(Qt::ShortcutFocusReason);
        }
        m_engine.services().stateMachine().exitCurrentMode();
        event->accept();
        return;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab leave a control that uses Tab itself (the
    // plan's walk through its objects), as on the desktop.
    const bool ctrlTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                         (event->modifiers() & Qt::ControlModifier);
    if (ctrlTab) {
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!backwards);
        event->accept();
        return;
    }
    event->ignore();
}

void VeskoGui::closeEvent(QCloseEvent* event)
{
    if (!m_application.closeProject()) {
        event->ignore();
        return;
    }
    event->accept();
}

void VeskoGui::hideEvent(QHideEvent* event)
{
    saveGeometry();
    QWidget::hideEvent(event);
}

QRect VeskoGui::placement(const QList<QRect>& availableAreas, const QRect& primaryArea,
                          std::optional<QPoint> savedPosition, std::optional<QSize> savedSize)
{
    const QSize defaultSize(std::min(primaryArea.width(), int(Pellin::dpiScaledInt(1024))),
                            std::min(primaryArea.height(), int(Pellin::dpiScaledInt(768))));
    const QPoint defaultOrigin(primaryArea.x() + (primaryArea.width() - defaultSize.width()) / 2,
                               primaryArea.y() + (primaryArea.height() - defaultSize.height()) / 2);
    QRect rect(savedPosition.value_or(defaultOrigin), savedSize.value_or(defaultSize));
    if (!rect.isValid())
        rect.setSize(defaultSize);
    const bool onScreen = std::any_of(availableAreas.begin(), availableAreas.end(),
                                      [&rect](const QRect& area) { return area.intersects(rect); });
    if (!onScreen)
        rect.moveTopLeft(QPoint(primaryArea.x() + (primaryArea.width() - rect.width()) / 2,
                                primaryArea.y() + (primaryArea.height() - rect.height()) / 2));
    // A saved size larger than the area it comes up in (a smaller screen, or
    // a larger scale factor, since it was saved) is fitted into that area:
    // the one holding most of the window.
    QRect area = primaryArea;
    qint64 most = -1;
    for (const QRect& candidate : availableAreas) {
        const QRect meet = candidate.intersected(rect);
        const qint64 shared = meet.isEmpty() ? 0 : qint64(meet.width()) * meet.height();
        if (shared > most) {
            most = shared;
            area = candidate;
        }
    }
    if (rect.width() <= area.width() && rect.height() <= area.height())
        return rect;
    rect.setSize(rect.size().boundedTo(area.size()));
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
    return rect;
}

QRect VeskoGui::fittedInto(const QRect& window, const QMargins& frame, const QRect& area)
{
    QRect outer = window.marginsAdded(frame);
    outer.setWidth(std::min(outer.width(), area.width()));
    outer.setHeight(std::min(outer.height(), area.height()));
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer.marginsRemoved(frame);
}

void VeskoGui::keepFittedFrameOnScreen()
{
    if (!m_fitFrameWhenShown || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    m_fitFrameWhenShown = false;
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect window = geometry();
    const QRect outer = frameGeometry();
    const QMargins frame(window.left() - outer.left(), window.top() - outer.top(), outer.right() - window.right(),
                         outer.bottom() - window.bottom());
    const QRect fitted = fittedInto(window, frame, where->availableGeometry());
    if (fitted != window)
        setGeometry(fitted);
}

void VeskoGui::restoreGeometry()
{
    VersionedSettings& settings = VersionedSettings::instance();
    QList<QRect> areas;
    for (QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
    const QVariant position = settings.value(geometryGroup + QStringLiteral("Position"));
    const QVariant size = settings.value(geometryGroup + QStringLiteral("Size"));
    const bool maximised = settings.value(geometryGroup + QStringLiteral("Maximised"), false).toBool();
    const QRect rect = placement(areas, primaryArea,
                                 position.canConvert<QPoint>() && position.isValid()
                                     ? std::optional<QPoint>(position.toPoint())
                                     : std::nullopt,
                                 size.canConvert<QSize>() && size.isValid() ? std::optional<QSize>(size.toSize())
                                                                             : std::nullopt);
    m_fitFrameWhenShown = !size.isValid() || rect.size() != size.toSize();
    move(rect.topLeft());
    resize(rect.size());
    if (maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    m_splitters->restore();
}

void VeskoGui::saveGeometry()
{
    if (!m_layoutCreated)
        return;
    m_splitters->save();
    VersionedSettings& settings = VersionedSettings::instance();
    settings.setValue(geometryGroup + QStringLiteral("Position"), pos());
    settings.setValue(geometryGroup + QStringLiteral("Size"), geometry().size());
    settings.setValue(geometryGroup + QStringLiteral("Maximised"), isMaximized());
}

void VeskoGui::setToolModeActionsEnabled(bool enabled)
{
    m_engine.helperLaunchActions().action(HelperLaunchActions::ConfigureCanvas)->setEnabled(enabled);
    m_addAction->setEnabled(enabled);
    if (QAction* grid = m_engine.projectCanvasPropertyModel().action(ProjectCanvasPropertyModel::ShowGridAction))
        grid->setEnabled(enabled && currentPage() == WorkspacePageIndex);
}

void VeskoGui::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (m_browser)
        m_browser->onSelectionChanged(deselected, selected);
    if (m_selectionContext)
        m_selectionContext->onSelectionChanged(deselected, selected);
    if (m_sceneTagging)
        m_sceneTagging->onSelectionChanged(deselected, selected);
}

bool VeskoGui::filterWalkthroughEvent(QObject* receiver, QEvent* event)
{
    return m_walkthroughOverlay && m_walkthroughOverlay->filterApplicationEvent(receiver, event);
}

void VeskoGui::connectWalkthroughOverlay()
{
    WalkthroughExecutor& executor = m_engine.walkthroughExecutor();
    connect(&executor, &WalkthroughExecutor::stepChanged, m_walkthroughOverlay, [this, &executor] {
        WalkthroughOverlay::Step step;
        if (const WalkthroughSequence* sequence = executor.sequence()) {
            step.running = true;
            step.title = sequence->title();
            step.index = sequence->stepIndex();
            step.count = sequence->stepCount();
            step.navigable = sequence->isNavigable();
        }
        step.text = executor.text();
        step.description = executor.description();
        step.target = executor.targetWidget();
        step.area = executor.highlightRect();
        const WalkthroughStep* current = executor.currentStep();
        step.wholeTarget = current && !current->highlightRect().isValid();
        step.bubbleAnchor = executor.bubbleAnchor();
        step.targetAnchor = executor.targetAnchor();
        m_walkthroughOverlay->showStep(step);
    });
    connect(&executor, &WalkthroughExecutor::finished, m_walkthroughOverlay, &WalkthroughOverlay::finish);
    connect(m_walkthroughOverlay, &WalkthroughOverlay::closeRequested, &executor, &WalkthroughExecutor::stop);
    connect(m_walkthroughOverlay, &WalkthroughOverlay::backRequested, &executor, &WalkthroughExecutor::back);
    connect(m_walkthroughOverlay, &WalkthroughOverlay::nextRequested, &executor, &WalkthroughExecutor::next);
}

void VeskoGui::forwardObjectCreated(const ObjectCreatedEvent& event)
{
    if (m_browser)
        m_browser->showCreatedObject(event.arrayId(), event.objectIds());
    if (m_selectionContext)
        m_selectionContext->showCreatedObject(event.arrayId(), event.objectIds());
}
