/*
 * Builds the application's services for a test, each on first request, and hands out the same
 * object afterwards. A getter asks the other getters for what its service depends on, so
 * selectionManager() brings up the state machine, then the context manager, then itself. Services
 * a test never asks for are never built. The fixture library and node controller get surroundings
 * of their own, folders from this object and loopback endpoints, which must be ready before they
 * are constructed.
 */
#include "application/fake_services.h"

#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library.h"
#include "node_network/discovery_endpoints.h"
#include "node_network/node_controller.h"
#include "node_network/patient_answer_timeouts.h"
#include "pellin_core/settings/versioned_settings.h"
#include "scheduling/geo/city_model.h"
#include "style/vesko_length_strategy.h"

#include <QDir>
#include <QNetworkAddressEntry>
#include <QUdpSocket>

namespace AppTest {

namespace {

quint16 freeLoopbackPort()
{
    QUdpSocket probe;
    // Port 0 lets the system pick a free one. The probe closes on return, so the caller can bind
    // the port itself, but nothing reserves it in between.
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

} // namespace

// Only the flavour is chosen here; the getters do the rest.
FakeServices::FakeServices(bool developerMode, const QString& flavourName)
    : m_developerMode(developerMode)
    , m_flavour(chooseFlavour(developerMode, flavourName))
{
}

// Defined here, where the service headers are included, because std::unique_ptr needs the complete
// type to delete what it owns.
FakeServices::~FakeServices() = default;

VeskoPreferences& FakeServices::preferences()
{
    if (!m_preferences)
        m_preferences = std::make_unique<VeskoPreferences>(!VeskoIdentity::releaseFeedUrl.isEmpty());
    return *m_preferences;
}

UndoFramework& FakeServices::undoFramework()
{
    if (!m_undoFramework)
        m_undoFramework = std::make_unique<UndoFramework>();
    return *m_undoFramework;
}

CommandServices FakeServices::commandServices()
{
    // A new bundle is made on each call, but it refers to the same selection manager and
    // preferences as the getters. The patch cache comes from its static instance() and does not
    // belong to this object.
    CommandServices services(selectionManager());
    services.withPreferences(&preferences()).withPatchCache(&PatchCache::instance());
    return services;
}

VeskoSelectionManager& FakeServices::selectionManager()
{
    if (!m_selection)
        m_selection = std::make_unique<VeskoSelectionManager>(contextManager());
    return *m_selection;
}

VeskoContextManager& FakeServices::contextManager()
{
    if (!m_contextManager)
        m_contextManager = std::make_unique<VeskoContextManager>(stateMachine());
    return *m_contextManager;
}

GuiFeaturesManager& FakeServices::guiFeaturesManager()
{
    if (!m_guiFeatures)
        m_guiFeatures = std::make_unique<GuiFeaturesManager>();
    return *m_guiFeatures;
}

VeskoStateMachine& FakeServices::stateMachine()
{
    if (!m_stateMachine) {
        // Started and flushed once, at creation. Later calls return the machine as it stands, so a
        // state reached by the test is kept.
        m_stateMachine = std::make_unique<VeskoStateMachine>();
        m_stateMachine->start();
        flushStateMachineEvents(m_stateMachine.get());
    }
    return *m_stateMachine;
}

FixtureLibrary& FakeServices::fixtureLibrary()
{
    if (!m_fixtureLibrary) {
        const QString system = folders.file(QStringLiteral("system"));
        const QString user = folders.file(QStringLiteral("user"));
        const QString downloads = folders.file(QStringLiteral("downloads"));
        // mkpath also succeeds when a folder exists, so a test may create and fill the folders
        // first. It has to do so before the first call, as the library is loaded only then.
        for (const QString& folder : {system, user, downloads})
            QDir().mkpath(folder);
        m_fixtureLibrary = std::make_unique<FixtureLibrary>(system, user, downloads, &VersionedSettings::instance());
        // Problems of library files are the library tests' concern.
        MultipleAnnotatedMessageHandler handler;
        // The handler lives only for this call, and the messages it gathers go with it.
        m_fixtureLibrary->loadLibrary(&handler);
    }
    return *m_fixtureLibrary;
}

NodeController& FakeServices::nodeController()
{
    if (!m_nodeController) {
        // Unicast to loopback on free ports, and loopback the only interface:
        // nothing a test does reaches the network.
        NodeControllerContext discovery;
        discovery.endpoints.recordGroup = QHostAddress::LocalHost;
        discovery.endpoints.messageGroup = QHostAddress::LocalHost;
        discovery.endpoints.devicePort = freeLoopbackPort();
        discovery.endpoints.firstMessagePort = freeLoopbackPort();
        // First and last port are equal, leaving a range of a single port to use.
        discovery.endpoints.lastMessagePort = discovery.endpoints.firstMessagePort;
        discovery.interfaces = [] {
            HostInterface loopback;
            loopback.index = 1;
            loopback.usable = true;
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress::LocalHost);
            entry.setPrefixLength(8);
            loopback.entries.append(entry);
            return QList<HostInterface>{loopback};
        };
        discovery.answerTimeouts = TestSupport::patientAnswerTimeouts();
        // The context has to be filled in completely by now, since it is handed over at
        // construction.
        m_nodeController = std::make_unique<NodeController>(discovery);
    }
    return *m_nodeController;
}

Scheduling::Geo::CityModel& FakeServices::cityModel()
{
    if (!m_cityModel)
        m_cityModel = std::make_unique<Scheduling::Geo::CityModel>(QStringLiteral(":/geo"));
    return *m_cityModel;
}

std::shared_ptr<VeskoLengthStrategy> FakeServices::lengthStrategy()
{
    if (!m_lengthStrategy)
        m_lengthStrategy = std::make_shared<VeskoLengthStrategy>();
    // Returned as a shared pointer, so a caller can keep the strategy alive after this object is
    // gone.
    return m_lengthStrategy;
}

} // namespace AppTest
