/*
 * Stands between the helper's pages and the application's services. Changes of the two serials go
 * through setters that also work out the matching online flag, while later changes of node or
 * processor list arrive by signal and are passed on only when a flag flips. connectProcessor()
 * picks the cheapest way to usable credentials. A new pairing ends in onPairingComplete(), which
 * stores the credentials before it reports success. startImport() either starts at once or leaves
 * the start to onCommsStateChanged(), with the wait timer as its limit.
 */
#include "helpers/brisad_processor_integration_helper_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/set_brisad_processor_pairing_command.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/korv_json.h"

#include <memory>

namespace {

constexpr std::uint8_t ControllerHardwareType = 7;

} // namespace

BrisadProcessorIntegrationHelperModel::BrisadProcessorIntegrationHelperModel(const Services& services,
                                                                             QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setInterval(WaitTimeoutMs);
    connect(&m_waitTimer, &QTimer::timeout, this, &BrisadProcessorIntegrationHelperModel::onWaitTimeout);

    NodeController* nodes = &m_services.nodes;
    connect(nodes, &NodeController::nodeFound, this, &BrisadProcessorIntegrationHelperModel::onNodeChanged);
    connect(nodes, &NodeController::nodeLost, this, &BrisadProcessorIntegrationHelperModel::onNodeChanged);
    connect(nodes, &NodeController::nodeConfigChanged, this, &BrisadProcessorIntegrationHelperModel::onNodeChanged);
    BrisadCommsManager* comms = &m_services.comms;
    connect(comms, &BrisadCommsManager::processorsChanged, this,
            &BrisadProcessorIntegrationHelperModel::onProcessorsChanged);
    connect(comms, &BrisadCommsManager::pairingComplete, this,
            &BrisadProcessorIntegrationHelperModel::onPairingComplete);
    connect(comms, &BrisadCommsManager::stateChanged, this,
            &BrisadProcessorIntegrationHelperModel::onCommsStateChanged);
    // Import signals are relayed unchanged. Pairing results take a slot instead, because the
    // credentials must be stored before anyone hears of success.
    connect(comms, &BrisadCommsManager::importProgressChanged, this,
            &BrisadProcessorIntegrationHelperModel::importProgressChanged);
    connect(comms, &BrisadCommsManager::importComplete, this,
            &BrisadProcessorIntegrationHelperModel::importCompleted);

    // The setters send no signals, so whoever creates the model reads these first values through
    // the getters.
    refreshControllerSerial();
    setProcessorSerial(storedProcessorSerial());
}

// Closing the helper always ends the proxy connection, so no pairing or
// result outlives it.
BrisadProcessorIntegrationHelperModel::~BrisadProcessorIntegrationHelperModel()
{
    m_services.comms.disconnectFromProxy();
}

void BrisadProcessorIntegrationHelperModel::setControllerSerial(const QString& serial)
{
    // Qt treats a null and an empty string as equal, so nullness is compared as well. Going from
    // null to "" is therefore a change, which matters because connectToController() and the helper
    // test isNull().
    if (serial == m_controllerSerial && serial.isNull() == m_controllerSerial.isNull())
        return;
    m_controllerSerial = serial;
    // Updated silently; controllerOnlineStatusChanged comes from onNodeChanged() alone, so callers
    // must refresh themselves after setting a serial.
    m_controllerOnline = checkControllerOnline();
}

void BrisadProcessorIntegrationHelperModel::refreshControllerSerial()
{
    setControllerSerial(defaultControllerSerial());
}

void BrisadProcessorIntegrationHelperModel::setProcessorSerial(const QString& serial)
{
    if (serial == m_processorSerial && serial.isNull() == m_processorSerial.isNull())
        return;
    m_processorSerial = serial;
    m_processorOnline = checkProcessorOnline();
}

// Gives up a choice that was not committed. With no processor in the project the serial becomes
// null again.
void BrisadProcessorIntegrationHelperModel::resetProcessorSerial()
{
    setProcessorSerial(storedProcessorSerial());
}

NodeKey BrisadProcessorIntegrationHelperModel::controllerNodeKey() const
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerHardwareType), m_controllerSerial);
}

NodeInfo BrisadProcessorIntegrationHelperModel::controllerNodeInfo() const
{
    return m_services.nodes.nodeInfo(controllerNodeKey());
}

bool BrisadProcessorIntegrationHelperModel::checkControllerOnline() const
{
    if (m_controllerSerial.isNull())
        return false;
    const NodeInfo info = controllerNodeInfo();
    // Needs an address and both of the lowest two flag bits clear: flags of 4 pass, flags of 5 do
    // not.
    return !info.address.ip().isNull() && (info.flags & 0x3u) == 0;
}

bool BrisadProcessorIntegrationHelperModel::checkProcessorOnline() const
{
    // An empty serial names no processor, even when a faulty list holds one.
    return !m_processorSerial.isEmpty() && m_services.comms.processors().count(m_processorSerial) > 0;
}

void BrisadProcessorIntegrationHelperModel::connectToController()
{
    if (m_controllerSerial.isNull())
        return;
    // The address is looked up at the time of the call, and the online flag is not consulted.
    m_services.comms.setProxyAddress(controllerNodeInfo().address.ip());
}

void BrisadProcessorIntegrationHelperModel::disconnectFromController()
{
    m_services.comms.disconnectFromProxy();
}

// Tries four cases in order: complete credentials in the project, no processor chosen, credentials
// the comms manager already holds, and last a new pairing. Only the last one needs the password.
int BrisadProcessorIntegrationHelperModel::connectProcessor(bool applyStoredCredentials,
                                                            const QString& oneTimePassword)
{
    const QByteArray serial = m_processorSerial.toUtf8();
    const KorvPairingInfo stored = storedPairingInfo();
    // A null serial becomes an empty byte array here, which isComplete() rejects, so that case
    // falls through to the next test.
    if (isComplete(stored, serial)) {
        if (!applyStoredCredentials)
            return Connected;
        return m_services.comms.setPairingInfo(stored) ? Connected : ConnectFailed;
    }
    // Choosing no processor is a valid answer: empty credentials are committed, which takes the
    // place of the pairing the project had.
    if (m_processorSerial.isNull()) {
        const KorvPairingInfo none;
        if (!commitPairing(none))
            return ConnectFailed;
        if (applyStoredCredentials && !m_services.comms.setPairingInfo(none))
            return ConnectFailed;
        return Connected;
    }
    const KorvPairingInfo held = m_services.comms.pairingInfo();
    // The manager may hold credentials the project lacks. Committing them saves the user another
    // pairing.
    if (isComplete(held, serial))
        return commitPairing(held) ? Connected : ConnectFailed;
    // PairingStarted says only that the attempt is running; its outcome follows as
    // processorPairingCompleted.
    return startPairing(oneTimePassword) ? PairingStarted : ConnectFailed;
}

bool BrisadProcessorIntegrationHelperModel::startPairing(const QString& oneTimePassword)
{
    if (m_processorSerial.isNull())
        return false;
    return m_services.comms.startPairing(m_processorSerial.toUtf8(), oneTimePassword,
                                         BrisadCommsManager::PairingTimeoutMs);
}

bool BrisadProcessorIntegrationHelperModel::commitPairing(const KorvPairingInfo& info)
{
    auto command = std::make_unique<SetBrisadProcessorPairingCommand>(info, m_controllerSerial,
                                                                      m_services.commands);
    // A refused push must not pass for success: connectProcessor() turns false into ConnectFailed,
    // and onPairingComplete() turns it into a pairing error.
    return m_services.undo.push(command);
}

QString BrisadProcessorIntegrationHelperModel::storedProcessorSerial()
{
    // The archive keeps no difference between a null and an empty key: an
    // empty one stores no processor.
    const auto config = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
    if (!config || config->getProcessorKey().isEmpty())
        return QString();
    return QString::fromUtf8(config->getProcessorKey());
}

QString BrisadProcessorIntegrationHelperModel::storedControllerSerial()
{
    const auto config = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
    if (!config)
        return QString();
    // The two getters are easy to mix up: this one is used as the controller's serial, while
    // getProcessorKey() gives the processor's.
    return config->getProcessorSerialNumber();
}

QString BrisadProcessorIntegrationHelperModel::primaryControllerSerial()
{
    const auto controller = Archive::findObject<Controller>(0);
    if (!controller)
        return QString();
    return controller->getSerialNumber(0);
}

KorvPairingInfo BrisadProcessorIntegrationHelperModel::storedPairingInfo()
{
    KorvPairingInfo info;
    const auto config = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
    if (!config)
        return info;
    info.processorSerial = config->getProcessorKey();
    // A partial or unreadable authentication simply fails the completeness
    // test, so the next way to connect is tried.
    Korv::readAuthentication(config->getPairingInfo(), info.authentication);
    return info;
}

QString BrisadProcessorIntegrationHelperModel::defaultControllerSerial() const
{
    const QString stored = storedControllerSerial();
    // The stored controller counts only together with a stored processor. If the project has a
    // controller serial but no processor key, the primary controller is used.
    if (!storedProcessorSerial().isNull() && !stored.isNull())
        return stored;
    return primaryControllerSerial();
}

bool BrisadProcessorIntegrationHelperModel::isComplete(const KorvPairingInfo& info, const QByteArray& serial)
{
    const KorvAuthentication& auth = info.authentication;
    // Of each certificate list only the first entry is tested for null. The serial must match as
    // well, so complete credentials of another processor are not taken.
    return !info.processorSerial.isEmpty() && !auth.clientPrivateKey.isNull() && !auth.clientCertificates.isEmpty() &&
           !auth.serverCertificates.isEmpty() && !auth.clientCertificates.first().isNull() &&
           !auth.serverCertificates.first().isNull() && info.processorSerial == serial;
}

// True means the import has started or is being waited for; false means nothing will follow. The
// result itself comes through importCompleted.
bool BrisadProcessorIntegrationHelperModel::startImport()
{
    if (!m_processorOnline)
        return false;
    // The manager must hold the credentials of the chosen processor, otherwise the import would
    // run against a different one.
    if (m_processorSerial.toUtf8() != m_services.comms.pairingInfo().processorSerial)
        return false;
    if (m_services.comms.state() == Korv::State::Ready)
        return m_services.comms.startImport(BrisadCommsManager::ImportTimeoutMs);
    // The proxy is not ready yet. onCommsStateChanged() starts the import if it becomes ready
    // within 5000 ms, otherwise onWaitTimeout() reports the failure.
    m_waitTimer.start();
    return true;
}

void BrisadProcessorIntegrationHelperModel::cancelImport()
{
    // With no wait running, the cancelling is left to the manager. During the wait no import has
    // been started there, so the model has to send the result itself.
    if (!m_waitTimer.isActive()) {
        m_services.comms.cancelImport();
        return;
    }
    m_waitTimer.stop();
    emit importCompleted(KorvImportResult(tr("Import cancelled by user")));
}

void BrisadProcessorIntegrationHelperModel::onNodeChanged(const NodeKey& key)
{
    if (!(key == controllerNodeKey()))
        return;
    // Found, lost and changed nodes all end here, so the state is worked out afresh instead of
    // being taken from the signal. Repeated reports that change nothing stay silent.
    const bool online = checkControllerOnline();
    if (online == m_controllerOnline)
        return;
    m_controllerOnline = online;
    emit controllerOnlineStatusChanged();
}

void BrisadProcessorIntegrationHelperModel::onProcessorsChanged()
{
    const bool online = checkProcessorOnline();
    if (online == m_processorOnline)
        return;
    m_processorOnline = online;
    emit processorOnlineStatusChanged();
}

void BrisadProcessorIntegrationHelperModel::onPairingComplete(const KorvPairingResult& result)
{
    // Drops the result of a processor that is no longer the chosen one. An empty serial on both
    // sides gets through, but is not committed below.
    if (m_processorSerial.toUtf8() != result.processorSerial())
        return;
    if (!result.processorSerial().isEmpty() && !result.isError()) {
        // Success is told only once the credentials are in the project; a
        // refused edit is a failed pairing, not a silent loss.
        if (!commitPairing(result.pairingInfo())) {
            emit processorPairingCompleted(
                KorvPairingError{result.processorSerial(), tr("Unable to store the pairing in the project")});
            return;
        }
    }
    emit processorPairingCompleted(result);
}

void BrisadProcessorIntegrationHelperModel::onCommsStateChanged(Korv::State state)
{
    // The manager's current state is asked, not the argument. Stopping the timer before the import
    // starts keeps a late time-out from sending a second result.
    if (m_services.comms.state() == Korv::State::Ready && m_waitTimer.isActive()) {
        m_waitTimer.stop();
        if (!m_services.comms.startImport(BrisadCommsManager::ImportTimeoutMs))
            emit importCompleted(KorvImportResult(tr("Lost communication with controller")));
    }
    emit stateChanged(state);
}

void BrisadProcessorIntegrationHelperModel::onWaitTimeout()
{
    // The single-shot timer is no longer active by now, so a proxy that becomes ready later does
    // not start the abandoned import.
    emit importCompleted(KorvImportResult(tr("Timed out waiting for controller")));
}
