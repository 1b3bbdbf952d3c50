// Reading back what the devices of a bus hold: the groups of every short
// address, and the instances of control devices with their settings.

#include "common/appengine/dali_ballast_model.h"
#include "common/appengine/dali_controller.h"
#include "dali/dali_texts.h"
#include "dali/part102.h"
#include "dali/part103.h"
#include "pellin_core/diagnostics.h"

namespace {

constexpr int DaliFirstGroupStep = 3;
constexpr int DaliFirstInstanceStep = 7;
constexpr int DaliLastInstanceStep = 16;
// Instance numbers are five bits wide.
constexpr int DaliMaximumInstances = 32;

Dali::Address queriedDevice(int address)
{
    return Dali::Part103::address(Dali::AddressType::Short, static_cast<std::uint8_t>(address));
}

std::uint16_t queriedInstanceWord(int instance)
{
    return static_cast<std::uint16_t>(instance << 8);
}

} // namespace

// ---- group discovery

void DaliController::queryGroups(Dali::FrameType frameType)
{
    if (!isOnline() || m_operation != Idle || !ballastModel(m_interface, frameType))
        return;
    emit progressText(tr("Querying group membership..."));
    startOperation(frameType == Dali::FrameType::Frame16 ? QueryBallastGroups : QueryControlGroups);
}

void DaliController::runQueryGroupsStep()
{
    m_pending.clear();
    if (m_addressIndex > 63) {
        const DaliGroupMap membership = buildGroupMembership();
        emit groupsDiscovered(membership, controls() ? Dali::FrameType::Frame24 : Dali::FrameType::Frame16);
        finishQueryGroups();
        return;
    }
    const int n = groupStepCount();
    emit progress(m_addressIndex * n + m_step - DaliFirstGroupStep, 64 * n);
    const auto byte = static_cast<std::uint8_t>(m_step - DaliFirstGroupStep);
    if (controls()) {
        send(Dali::Part103::commandFrame(queriedDevice(m_addressIndex), Dali::Part103::Instance{},
                                         static_cast<std::uint8_t>(65 + byte)),
             true);
    } else {
        send(Dali::addressedCommandFrame(Dali::Part102::address(Dali::AddressType::Short,
                                                                 static_cast<std::uint8_t>(m_addressIndex)),
                                         static_cast<std::uint8_t>(192 + byte)),
             true);
    }
    startTimer(QueryTimeoutMs);
}

void DaliController::answerQueryGroups(const Dali::BackwardsMessage* answer)
{
    if (answer && answer->answered) {
        const int first = (m_step - DaliFirstGroupStep) * 8;
        _gDebugPrint("queryGroupsState[%d] %d-%d %d\n", m_addressIndex, first, first + 7, answer->value);
        operationModel()->addGroups(m_addressIndex, std::uint32_t(answer->value) << first);
    }
    if (m_step >= DaliFirstGroupStep + groupStepCount() - 1) {
        ++m_addressIndex;
        m_step = DaliFirstGroupStep;
    } else {
        ++m_step;
    }
    runQueryGroupsStep();
}

void DaliController::queryGroupsTimeout()
{
    answerQueryGroups(nullptr);
}

DaliGroupMap DaliController::buildGroupMembership() const
{
    DaliGroupMap membership;
    const DaliBallastModel* model = operationModel();
    const unsigned groups = controls() ? 32 : 16;
    for (unsigned group = 0; group < groups; ++group) {
        DaliGroupMembership members;
        for (int address = 0; address < 64; ++address) {
            if (model->groupsRead(address) && (model->groups(address) >> group) & 1)
                members.set(address);
        }
        if (members.any())
            membership.emplace(group, members);
    }
    return membership;
}

void DaliController::finishQueryGroups()
{
    m_addressIndex = -1;
    disconnectTimeout();
    emit progress(128, 128);
    endOperation();
    activateChained(Action::QueryInstances);
}

// ---- instance query

void DaliController::queryInstances()
{
    if (!isOnline() || m_operation != Idle || !ballastModel(m_interface, Dali::FrameType::Frame24))
        return;
    emit progressText(tr("Querying instances..."));
    startOperation(QueryInstances);
}

void DaliController::runQueryInstancesStep()
{
    m_pending.clear();
    if (m_addressIndex > 63) {
        finishQueryInstances();
        return;
    }
    static constexpr std::uint8_t opcodes[] = {70, 53, 128, 134, 136, 139, 132, 144, 145, 146};
    if (m_step < DaliFirstInstanceStep || m_step > DaliLastInstanceStep) {
        finishQueryInstances();
        return;
    }
    DaliDeviceInstances& device = m_instances[static_cast<std::uint8_t>(m_addressIndex)];
    Dali::Part103::Instance instance; // the device itself
    if (m_step == 7) {
        device.setCapabilities(0);
    } else if (m_step == 8) {
        device.setInstanceCount(0);
    } else {
        instance = Dali::Part103::Instance{0x00, static_cast<std::uint8_t>(m_instanceIndex)};
        if (m_step == 9)
            device.setInstanceType(queriedInstanceWord(m_instanceIndex), 255);
    }
    send(Dali::Part103::commandFrame(queriedDevice(m_addressIndex), instance, opcodes[m_step - DaliFirstInstanceStep]),
         true);
    startTimer(QueryTimeoutMs);
}

void DaliController::answerQueryInstances(const Dali::BackwardsMessage* answer)
{
    // A time-out counts as no answer.
    const bool answered = answer && answer->answered;
    const std::uint8_t value = answer ? answer->value : 0;
    const int address = m_addressIndex;
    const int number = m_instanceIndex;
    const std::uint16_t word = queriedInstanceWord(number);
    DaliDeviceInstances& device = m_instances[static_cast<std::uint8_t>(address)];
    switch (m_step) {
    case 7:
        device.setCapabilities(answered ? value : 0);
        if (answered)
            _gDebugPrint("queryDeviceCapabilities[%u] %u\n", unsigned(address), unsigned(value));
        // Bit 1: the device has instances.
        if (!(device.getCapabilities() & 2))
            return nextInstanceAddress();
        m_step = 8;
        return runQueryInstancesStep();
    case 8:
        // More than 32 cannot be addressed; a wild answer is not taken at
        // its word.
        device.setInstanceCount(answered ? std::min<std::uint8_t>(value, DaliMaximumInstances) : 0);
        if (answered)
            _gDebugPrint("queryInstanceCount[%d] %d\n", address, int(value));
        if (device.getInstanceCount() == 0)
            return nextInstanceAddress();
        m_step = 9;
        m_instanceIndex = 0;
        return runQueryInstancesStep();
    case 9: {
        const std::uint8_t type = answered && value < 32 ? value : 255;
        device.setInstanceType(word, type);
        if (answered)
            _gDebugPrint("queryInstanceType[%d/%d] %d (%s)\n", address, number, int(value),
                         qPrintable(Dali::Part103::instanceTypeText(type)));
        break;
    }
    case 10:
        device.setInstanceEnabled(word, answered && value == 255);
        if (answered)
            _gDebugPrint("queryInstanceEnabled[%d/%d] %d\n", address, number, int(value));
        break;
    case 11: {
        // Without an answer the instance has no primary group: the byte of
        // an unanswered report is a reason, not a group.
        const int group = answered && value < 32 ? value : 255;
        device.setInstancePrimaryGroup(word, static_cast<std::uint16_t>(group * 256 + 128));
        if (answered)
            _gDebugPrint("queryInstancePrimaryGroup[%d/%d] %d\n", address, number, int(value));
        break;
    }
    case 12:
        if (answered && value <= 4)
            device.setInstanceEventScheme(word, value);
        if (answered)
            _gDebugPrint("queryInstanceEventScheme[%d/%d] %d\n", address, number, int(value));
        break;
    case 13:
        if (answered && value <= 5)
            device.setInstanceEventPriority(word, value);
        if (answered)
            _gDebugPrint("queryInstanceEventPriority[%d/%d] %d\n", address, number, int(value));
        break;
    default: {
        if (answered) {
            const int shift = (m_step - 14) * 8;
            auto filter = device.instance(word).getEventFilter();
            filter.second = (filter.second & ~(0xFFu << shift)) | (std::uint32_t(value) << shift);
            device.setInstanceEventFilter(word, filter);
            _gDebugPrint("queryInstanceEventFilter[%d/%d] %d (%d)\n", address, number, int(value), m_step - 14);
        }
        break;
    }
    }
    // Every instance is asked one step, then the next step follows.
    if (++m_instanceIndex >= device.getInstanceCount()) {
        m_instanceIndex = 0;
        if (m_step >= DaliLastInstanceStep)
            return nextInstanceAddress();
        ++m_step;
    }
    runQueryInstancesStep();
}

void DaliController::queryInstancesTimeout()
{
    answerQueryInstances(nullptr);
}

void DaliController::nextInstanceAddress()
{
    m_step = DaliFirstInstanceStep;
    m_instanceIndex = 0;
    ++m_addressIndex;
    emit progress(m_addressIndex, 64);
    runQueryInstancesStep();
}

void DaliController::finishQueryInstances(bool report)
{
    m_addressIndex = -1;
    m_instanceIndex = -1;
    disconnectTimeout();
    if (report) {
        emit instancesDiscovered(m_instances);
        emit progress(64, 64);
        emit progress(128, 128);
    }
    endOperation();
}
