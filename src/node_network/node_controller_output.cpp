// NodeController: live DMX and DALI output from the engine, the paced DALI
// command queues, single DALI frames and RDM requests.

#include "node_network/node_controller.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/rdm_messages.h"
#include "controller_messages/transfer_messages.h"
#include "dali/dali_command_values.h"
#include "model/core/dali_command.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "node_network/node_entry.h"
#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread_sanitizer.h"

#include <QTimer>

namespace {

InterfaceRouting routingOf(const DaliDeviceId& device)
{
    return {device.hardwareType, device.number};
}

} // namespace

NodeKey NodeController::keyOf(const Controller& controller)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, controller.getModelType()),
                   controller.getSerialNumber(0));
}

bool NodeController::event(QEvent* event)
{
    // The engine's output threads post through Qt's queue (see
    // thread_sanitizer.h): acquired before even the type is read.
    Pellin::threadSanitizerAcquire(event);
    if (event->type() == OutputLive::DmxOutputEvent::type()) {
        // Events still queued when live output was switched off are dropped.
        if (!OutputLive::isLiveOutputOn())
            return true;
        const auto* dmx = static_cast<const OutputLive::DmxOutputEvent*>(event);
        const auto controller = Archive::findObject<Controller>(dmx->getControllerId());
        if (controller) {
            const NodeKey key = keyOf(*controller);
            if (sendDmxOutput(key, dmx->getPayload()))
                m_liveHeld[key].sent(dmx->getPayload());
        }
        return true;
    }
    if (event->type() == OutputLive::passEndType()) {
        if (OutputLive::isLiveOutputOn())
            releaseUniversesLeftOut();
        return true;
    }
    if (event->type() == OutputLive::DaliOutputEvent::type()) {
        if (!OutputLive::isLiveOutputOn())
            return true;
        const Dali::Command& command = static_cast<const OutputLive::DaliOutputEvent*>(event)->getCommand();
        const std::uint8_t mode = command.addressByte() >> 6;
        if (mode == 0)
            return true;
        const std::uint8_t address = mode == 3 ? 0 : static_cast<std::uint8_t>(command.addressByte() & 0x3F);
        const UsageRecords::ObjectRef host = UsageTracker::getDaliInterfaceHost(command.interface());
        if (host.arrayId == UsageRecords::NoId)
            return true;
        const DaliOutputTarget target =
            resolveOutputTarget(host.arrayId, host.objectId, UsageTracker::getDaliInterfaceHostBus(command.interface()));
        if (target.controller.isNull() || target.device.hardwareType == 255)
            return true;
        if (!acceptsLiveOutput(target.controller)) {
            if (m_liveOutputRefused.insert(target.controller).second)
                logMessage(LogCategory::Output, LogLevel::Normal,
                           "Live DALI output to %s dropped: not logged in or not running the open project",
                           qPrintable(target.controller.getSerialNumber()));
            return true;
        }
        queueDaliOutput(target, mode, address, command.kind(), Dali::packParameter(command.fadeTimeCode()),
                        daliCommandWireData(command));
        return true;
    }
    return QObject::event(event);
}

void NodeController::releaseUniversesLeftOut()
{
    for (auto it = m_liveHeld.begin(); it != m_liveHeld.end();) {
        for (const QByteArray& release : it->second.endPass())
            sendDmxOutput(it->first, release);
        it = it->second.heldCount() == 0 ? m_liveHeld.erase(it) : std::next(it);
    }
}

bool NodeController::acceptsLiveOutput(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    if (!node || !isNodeConnected(node->info()) || !isAuthenticated(key))
        return false;
    const NodeInfo& record = node->info();
    return (record.statusWord & NodeInfo::ProjectRunningBit) && !record.status.projectUuid.isNull()
           && record.status.projectUuid == Archive::getDatabaseUniqueId();
}

void NodeController::followLiveOutputTaking(const NodeKey& key, bool newSession)
{
    if (newSession)
        m_takingLiveOutput.erase(key);
    // Without live output no project need be open to compare with: the
    // levels go out anew once it is on.
    if (!OutputLive::isLiveOutputOn() || !acceptsLiveOutput(key))
        m_takingLiveOutput.erase(key);
    else if (m_takingLiveOutput.insert(key).second)
        OutputLive::renewDaliOutput();
}

bool NodeController::sendDmxOutput(const NodeKey& key, const QByteArray& payload)
{
    NodeEntry* node = entry(key);
    if (!node || payload.size() != static_cast<qsizetype>(LiveOutputRecordSize))
        return false;
    if (!acceptsLiveOutput(key)) {
        if (m_liveOutputRefused.insert(key).second)
            logMessage(LogCategory::Output, LogLevel::Normal,
                       "Live output to %s dropped: not logged in or not running the open project",
                       qPrintable(key.getSerialNumber()));
        return false;
    }
    m_liveOutputRefused.erase(key);
    std::uint8_t record[LiveOutputRecordSize];
    std::memcpy(record, payload.constData(), LiveOutputRecordSize);
    NetMessage message;
    buildLiveOutput(message, Archive::getDatabaseUniqueId(), record);
    return node->send(message);
}

DaliOutputTarget NodeController::resolveOutputTarget(std::uint32_t hostArray, std::uint32_t hostId, std::uint32_t bus)
{
    DaliOutputTarget target;
    target.bus = bus;
    if (hostArray == RemoteDevice::_getArrayId()) {
        const auto device = Archive::findObject<RemoteDevice>(hostId);
        if (!device)
            return target;
        const auto controller = Archive::findObject<Controller>(device->getController());
        if (!controller || controller->getSerialNumber(0).isEmpty())
            return target;
        if (device->getNumber() > RemoteDevice::getMaximumSharedNumber(device->getType())
            && device->getSerialNumber(0).isEmpty())
            return target;
        target.controller = keyOf(*controller);
        target.device = {device->getType(), device->getNumber()};
        return target;
    }
    if (hostArray == Controller::_getArrayId()) {
        const auto controller = Archive::findObject<Controller>(hostId);
        if (!controller || controller->getSerialNumber(0).isEmpty())
            return target;
        target.controller = keyOf(*controller);
        switch (controller->getModelType()) {
        case Controller::ModelWjx:
            target.device = {108, 0};
            break;
        case Controller::ModelKvq:
            target.device = {100, 1};
            break;
        default:
            target.device = {};
            break;
        }
    }
    return target;
}

void NodeController::queueDaliOutput(const DaliOutputTarget& target, std::uint8_t mode, std::uint8_t address,
                                     std::uint8_t commandByte, std::uint8_t parameter,
                                     const std::array<std::uint8_t, 8>& data)
{
    DaliQueue& queue = m_daliQueues[target];
    const DaliQueue::Pending command{mode, address, commandByte, parameter, data};
    const auto same = std::find_if(queue.pending.begin(), queue.pending.end(), [&](const DaliQueue::Pending& p) {
        return p.mode == mode && p.address == address && p.commandByte == commandByte;
    });
    if (same != queue.pending.end())
        *same = command; // the newer command takes the older one's place
    else
        queue.pending.push_back(command);
    if (!queue.timer) {
        queue.timer = new QTimer(this);
        queue.timer->setSingleShot(true);
        connect(queue.timer, &QTimer::timeout, this, &NodeController::flushDaliQueues);
    }
    flushDaliQueues();
}

void NodeController::flushDaliQueues()
{
    for (auto it = m_daliQueues.begin(); it != m_daliQueues.end();) {
        DaliQueue& queue = it->second;
        if (queue.timer && queue.timer->isActive()) {
            ++it;
            continue;
        }
        if (queue.pending.empty()) {
            if (queue.timer)
                queue.timer->deleteLater();
            it = m_daliQueues.erase(it);
            continue;
        }
        const int pause = sendPendingDali(it->first, queue);
        if (queue.timer)
            queue.timer->start(pause);
        ++it;
    }
}

int NodeController::sendPendingDali(const DaliOutputTarget& target, DaliQueue& queue)
{
    NodeEntry* node = entry(target.controller);
    int pause = 0;
    for (const DaliQueue::Pending& command : queue.pending) {
        if (node && (node->info().flags & SessionUp)) {
            NetMessage message;
            buildDaliQueuedCommand(message, routingOf(target.device), command.mode, command.address,
                                   command.commandByte, command.parameter, command.data,
                                   static_cast<std::uint8_t>(target.bus & 0xFF));
            node->send(message);
        }
        pause += Dali::commandSpacingMs(command.commandByte);
    }
    queue.pending.clear();
    return pause;
}

void NodeController::removeDaliQueue(const NodeKey& key, const DaliDeviceId& device, std::uint32_t bus)
{
    const auto it = m_daliQueues.find(DaliOutputTarget{key, device, bus});
    if (it == m_daliQueues.end())
        return;
    if (it->second.timer) {
        it->second.timer->stop();
        it->second.timer->deleteLater();
    }
    m_daliQueues.erase(it);
}

int NodeController::daliLevelsBusyMs(const NodeKey& key, const DaliDeviceId& device, std::uint32_t bus) const
{
    const auto it = m_daliQueues.find(DaliOutputTarget{key, device, bus});
    if (it == m_daliQueues.end() || !it->second.timer || !it->second.timer->isActive())
        return 0;
    return std::max(it->second.timer->remainingTime(), 0);
}

void NodeController::setDaliLevel(const NodeKey& key, const DaliDeviceId& device, std::uint32_t bus, std::uint8_t,
                                  std::uint8_t addressType, std::uint8_t address, std::uint8_t level, std::uint8_t option)
{
    std::array<std::uint8_t, 8> data{};
    data[0] = level;
    queueDaliOutput(DaliOutputTarget{key, device, bus}, addressType, address, Dali::Command::DirectLevel, option, data);
}

bool NodeController::sendDaliFrame(const NodeKey& key, const DaliDeviceId& device, std::uint8_t firstOption,
                                   const Dali::Frame& frame, std::uint8_t secondOption)
{
    NodeEntry* node = entry(key);
    if (!node)
        return false;
    NetMessage message;
    buildDaliFrameCommand(message, routingOf(device), frame, firstOption, secondOption);
    return node->send(message);
}

bool NodeController::sendRdmDiscovery(const NodeKey& key, const Rdm::UniverseKey& universe, bool start)
{
    NodeEntry* node = entry(key);
    if (!node)
        return false;
    NetMessage message;
    buildRdmDiscovery(message, universe, start);
    return node->send(message);
}

bool NodeController::sendRdmFlag(const NodeKey& key, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                                 bool flag)
{
    NodeEntry* node = entry(key);
    if (!node)
        return false;
    NetMessage message;
    buildRdmIdentify(message, universe, device, flag);
    return node->send(message);
}

bool NodeController::sendRdmStartAddress(const NodeKey& key, const Rdm::UniverseKey& universe,
                                         const Rdm::DeviceId& device, std::uint16_t startAddress)
{
    NodeEntry* node = entry(key);
    if (!node)
        return false;
    NetMessage message;
    buildRdmStartAddress(message, universe, device, startAddress);
    return node->send(message);
}

bool NodeController::sendRdmPersonality(const NodeKey& key, const Rdm::UniverseKey& universe,
                                        const Rdm::DeviceId& device, std::uint16_t personality)
{
    NodeEntry* node = entry(key);
    if (!node)
        return false;
    NetMessage message;
    buildRdmPersonality(message, universe, device, personality);
    return node->send(message);
}
