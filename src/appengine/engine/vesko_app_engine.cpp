#include "appengine/engine/vesko_app_engine.h"

#include "appengine/app/application_identity.h"
#include "appengine/engine/touch_device_images.h"
#include "appengine/engine/undo_framework.h"
#include "appengine/engine/vesko_context_manager.h"
#include "appengine/engine/vesko_preferences.h"
#include "appengine/gui/vesko_gui.h"
#include "fixture_library/annotated_message_handler.h"
#include "helpers/help_center.h"
#include "helpers/helper_launch_actions.h"
#include "fixture_library/fixture_library.h"
#include "media/media_meta_data_provider.h"
#include "models/fixture_library_errors_model.h"
#include "node_network/node_controller.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/app/pellin_app.h"
#include "plan/vesko_state_machine.h"
#include "project_file/resource_locations.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_length_strategy.h"

#include <QStandardPaths>

namespace {

QString downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/downloads");
}

} // namespace

VeskoAppEngine::VeskoAppEngine(PellinApp& application, const FlavourDefinition& flavour, VeskoEngineOptions options)
    : m_flavour(flavour), m_options(std::move(options))
{
    // A service that throws leaves the ones built before it to the destructor
    // of their owners (the members), in reverse order.
    m_preferences = std::make_unique<VeskoPreferences>(!VeskoIdentity::releaseFeedUrl.isEmpty());
    step("VeskoPreferences");
    m_theme = std::make_unique<VeskoAppTheme>(*m_preferences);
    step("VeskoAppTheme");
    connect(m_theme.get(), &VeskoAppTheme::themeChanged, this, &VeskoAppEngine::onThemeChanged);
    constructFixtureLibraries();
    m_lengthStrategy = std::make_shared<VeskoLengthStrategy>();
    step("VeskoLengthStrategy");
    m_astronomicalCalculator = std::make_unique<AstronomicalEventCalculator>();
    step("AstronomicalEventCalculator");
    m_helpCenter = std::make_unique<HelpCenter>(*this);
    step("HelpCenter");
    m_stateMachine = std::make_unique<VeskoStateMachine>(*this);
    step("VeskoStateMachine");
    m_contextManager = std::make_unique<VeskoContextManager>(*m_stateMachine);
    step("VeskoContextManager");
    m_walkthroughSettings = std::make_unique<VersionedSettings>(SoftwareVersion::program());
    step("WalkthroughSettings");
    m_undoFramework = std::make_unique<UndoFramework>();
    step("UndoFramework");
    step("GroupMembershipCache");
    NodeControllerContext discovery;
    discovery.endpoints = DiscoveryEndpoints::fromSettings(VersionedSettings::instance());
    if (m_options.hostInterfaces)
        discovery.interfaces = m_options.hostInterfaces;
    m_nodeController = std::make_unique<NodeController>(discovery);
    step("NodeController");
    m_mediaMetaData = std::make_unique<MediaMetaDataProvider>();
    step("MediaMetaDataProvider");
    m_helperLaunchActions = std::make_unique<HelperLaunchActions>(*this);
    step("HelperLaunchActions");
    m_spaceColourCursor = 0;
    step("SpaceColourCursor");
    m_touchDeviceImages = std::make_unique<TouchDeviceImages>();
    step("TouchDeviceImages");
    m_gui = std::make_unique<VeskoGui>(application, *this);
    step("VeskoGui");

    m_stateMachine->start();
    flushStateMachineEvents(m_stateMachine.get());
    m_nodeController->start();
    onThemeChanged();
}

VeskoAppEngine::~VeskoAppEngine()
{
    if (m_nodeController)
        m_nodeController->stop();
    m_gui.reset();
    m_helperLaunchActions.reset();
    m_walkthroughSettings.reset();
    m_undoFramework.reset();
    m_theme.reset();
    m_stateMachine.reset();
    m_preferences.reset();
    m_touchDeviceImages.reset();
    m_nodeController.reset();
    m_mediaMetaData.reset();
    m_lengthStrategy.reset();
    m_helpCenter.reset();
    m_groupMembershipCache.clear();
    m_contextManager.reset();
    m_astronomicalCalculator.reset();
    m_fixtureLibraryErrors.reset();
    m_fixtureLibrary.reset();
}

void VeskoAppEngine::constructFixtureLibraries()
{
    const QString system = m_options.systemLibraryFolder.isEmpty() ? resourceFilePath(QStringLiteral("system_library"))
                                                                   : m_options.systemLibraryFolder;
    const QString user = m_options.userLibraryFolder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
                                   + VeskoIdentity::organisationName + QLatin1Char('/')
                                   + VeskoIdentity::applicationName
                             : m_options.userLibraryFolder;
    const QString downloads = m_options.downloadsFolder.isEmpty() ? downloadsFolder() : m_options.downloadsFolder;
    m_fixtureLibrary = std::make_unique<FixtureLibrary>(system, user, downloads);
    step("FixtureLibrary");
    // Problems of library files are kept for the library's problem list, not shown now.
    MultipleAnnotatedMessageHandler handler;
    m_fixtureLibrary->loadLibrary(&handler);
    m_fixtureLibraryErrors = std::make_unique<FixtureLibraryErrorsModel>();
    m_fixtureLibraryErrors->setMessages(handler.getMessages());
    step("FixtureLibraryErrorsModel");
}

bool VeskoAppEngine::filterInput(QObject*, QEvent*)
{
    return false;
}

void VeskoAppEngine::retranslate()
{
    m_helperLaunchActions->retranslate();
    m_preferences->retranslate();
    m_stateMachine->retranslate();
    m_helpCenter->retranslate();
}

void VeskoAppEngine::onThemeChanged()
{
    m_helperLaunchActions->updateIcons();
    m_touchDeviceImages->reload();
    m_preferences->updateIcons();
    m_stateMachine->updateIcons();
    m_undoFramework->updateIcons();
}
