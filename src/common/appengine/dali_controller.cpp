#include "common/appengine/dali_controller.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"

namespace {

constexpr std::uint32_t ControllerArray = 19;
constexpr std::uint32_t RemoteDeviceArray = 20;

} // namespace

DaliController::DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent)
    : QObject(parent), m_nodes(nodes), m_patchCache(patchCache)
{
}

DaliController::~DaliController() = default;

void DaliController::setOnlineState(OnlineState state)
{
    if (state == m_onlineState)
        return;
    const bool wasOnline = isOnline();
    m_onlineState = state;
    if (wasOnline != isOnline())
        emit onlineStateChanged(isOnline());
}

void DaliController::resetOperation()
{
    // Answers still on their way belong to frames of the old state.
    m_pending.clear();
    m_operation = 0;
}

void DaliController::setInterface(std::int64_t interfaceId)
{
    if (interfaceId < 0)
        interfaceId = -1;
    if (interfaceId == m_interface)
        return;
    m_interface = interfaceId;
    if (interfaceId != -1)
        refreshHost();
    else
        setOnlineState(NoInterface);
    emit interfaceChanged(int(interfaceId));
}

void DaliController::refreshHost()
{
    const std::int64_t oldController = m_hostController;
    const std::uint32_t oldArray = m_hostArray, oldObject = m_hostObject, oldBus = m_hostBus;
    m_hostController = -1;
    m_hostArray = m_hostObject = m_hostBus = 0xFFFFFFFFu;
    if (m_interface != -1) {
        const auto host = UsageTracker::getDaliInterfaceHost(std::uint32_t(m_interface));
        m_hostArray = host.arrayId;
        m_hostObject = host.objectId;
        m_hostBus = UsageTracker::getDaliInterfaceHostBus(std::uint32_t(m_interface));
        if (host.arrayId == ControllerArray) {
            m_hostController = host.objectId;
        } else if (host.arrayId == RemoteDeviceArray) {
            if (const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(host.objectId), 0))
                m_hostController = device->getController();
        }
    }
    const bool moved = oldController != m_hostController || oldArray != m_hostArray || oldObject != m_hostObject
                       || oldBus != m_hostBus;
    if (moved)
        resetOperation();
    if (m_interface == -1)
        setOnlineState(NoInterface);
    else if (m_hostController == -1)
        setOnlineState(NoController);
    else if (moved)
        // Where the host is reached is learnt from the network again.
        setOnlineState(Undetermined);
}

void DaliController::clearProject()
{
    if (m_interface != -1) {
        m_interface = -1;
        setOnlineState(NoInterface);
        emit interfaceChanged(-1);
    }
    m_hostController = -1;
    m_hostArray = m_hostObject = m_hostBus = 0xFFFFFFFFu;
    resetOperation();
}

void DaliController::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    if (m_hostController != -1 && std::int64_t(signal.getObjectId()) == m_hostController) {
        resetOperation();
        refreshHost();
    }
}

void DaliController::onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    if (m_interface == -1)
        return;
    const auto& changes = signal.getChanges();
    if (!changes)
        return;
    for (const Archive::ArrayObjectChange& change : *changes) {
        const bool hostDevice = m_hostArray == RemoteDeviceArray && change.objectId == m_hostObject;
        // An added or removed device may take or give up the interface.
        if (hostDevice || !change.before.holdsObject() || !change.after.holdsObject()) {
            resetOperation();
            refreshHost();
            return;
        }
    }
}
