// Uploading the project's DALI settings: levels, fades, prolong time,
// groups and scenes of every patched ballast, and the device groups and
// instance settings of every control device.

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "common/appengine/dali_configuration_state.h"
#include "common/appengine/dali_controller.h"
#include "dali/part102.h"
#include "dali/part103.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/programming/fixture.h"

namespace {

constexpr std::uint8_t DaliSetDtr0 = 163;
constexpr int DaliScenesStep = 8;
constexpr int DaliGroupsStep = 7;

Dali::Address configuredGear(int address)
{
    return Dali::Part102::address(Dali::AddressType::Short, static_cast<std::uint8_t>(address));
}

Dali::Address configuredDevice(int address)
{
    return Dali::Part103::address(Dali::AddressType::Short, static_cast<std::uint8_t>(address));
}

Dali::Frame configuredDeviceDtr(int index, std::uint8_t value)
{
    return Dali::Part103::specialCommandFrame(static_cast<std::uint8_t>(48 + index), value);
}

// DTR0 := value, then the command twice.
std::vector<Dali::Frame> daliStoreTwice(const Dali::Frame& dtr, const Dali::Frame& command)
{
    return {dtr, command, command};
}

QString configurationStepText(int step)
{
    switch (step) {
    case 0:
        return DaliController::tr("Configuring minimum level...");
    case 1:
        return DaliController::tr("Configuring maxmimum level...");
    case 2:
        return DaliController::tr("Configuring power on level...");
    case 3:
        return DaliController::tr("Configuring failure level...");
    case 4:
        return DaliController::tr("Configuring fade time...");
    case 5:
        return DaliController::tr("Configuring fade rate...");
    case 6:
        return DaliController::tr("Configuring prolong time...");
    case 7:
        return DaliController::tr("Configuring group membership...");
    case 9:
        return DaliController::tr("Configuring instance enabled...");
    case 10:
        return DaliController::tr("Configuring instance primary group...");
    case 11:
        return DaliController::tr("Configuring instance event scheme...");
    case 12:
        return DaliController::tr("Configuring instance event priority...");
    case 13:
        return DaliController::tr("Configuring instance event filter...");
    default:
        return {};
    }
}

// The level of a fixture in the scene the project numbers s; a scene the
// project does not have takes the ballast out of scene s.
std::uint8_t daliSceneLevel(int number, std::uint32_t fixture)
{
    constexpr Archive::ObjectId DirectoryId = 8;
    Archive::ConstObjectPtr<DaliSceneDirectory> directory;
    try {
        directory = Archive::get(0, DirectoryId);
    } catch (const Archive::archive_exception&) {
        return DaliScene::NotInScene;
    }
    if (!directory)
        return DaliScene::NotInScene;
    const Archive::ObjectId id = directory->getId(number);
    if (id == Archive::INVALID_OBJECT)
        return DaliScene::NotInScene;
    const auto scene = Archive::findObject<DaliScene>(id);
    return scene ? scene->level(fixture) : DaliScene::NotInScene;
}

} // namespace

void DaliController::configureAllOnInterface(Dali::FrameType frameType, std::int64_t interfaceId)
{
    if (!isOnline() || interfaceId < 0 || m_operation != Idle || (frameType != Dali::FrameType::Frame16
                                                                  && frameType != Dali::FrameType::Frame24))
        return;
    Configuration& c = *m_configuration;
    c.interfaceId = interfaceId;
    c.records.clear();
    if (frameType == Dali::FrameType::Frame16) {
        collectConfigurationRecords(interfaceId);
        if (c.records.empty()) {
            c.interfaceId = -1;
            return;
        }
        emit progressText(tr("Configuring ballasts..."));
        startOperation(ConfigureBallasts);
    } else {
        emit progressText(tr("Configuring control devices..."));
        startOperation(ConfigureControls);
    }
}

void DaliController::collectConfigurationRecords(std::int64_t interfaceId)
{
    Configuration& c = *m_configuration;
    const std::uint32_t universe = UsageTracker::getUniverseOfDaliInterface(std::uint32_t(interfaceId));
    if (universe == 0xFFFFFFFFu)
        return;
    const auto lock = m_patchCache.readLock();
    for (const PatchRecordContainer::Entry& entry : m_patchCache.entries().entriesOfUniverse(std::int32_t(universe))) {
        // Only short addresses go on a bus; anything else is not a ballast.
        if (entry.objectId < 0 || (entry.address & 0xFF) > 63)
            continue;
        c.records.push_back({std::uint32_t(entry.objectId), entry.patchPoint, entry.address});
    }
}

void DaliController::startConfiguration()
{
    Configuration& c = *m_configuration;
    c.index = 0;
    c.lastIndex = m_operation == ConfigureBallasts ? int(c.records.size()) - 1 : 63;
    c.subIndex = 0;
    c.position = 0;
    c.retried = false;
    if (m_operation == ConfigureBallasts)
        c.sequence = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    else
        c.sequence = {7, 9, 10, 11, 12, 13};
    connectTimeout(&DaliController::configurationTimeout);
    emit progress(0, 64);
    runConfigurationStep();
}

void DaliController::runConfigurationStep()
{
    Configuration& c = *m_configuration;
    m_pending.clear();
    for (;;) {
        if (c.position >= Configuration::Finished) {
            if (c.index >= c.lastIndex) {
                finishConfiguration();
                return;
            }
            ++c.index;
            emit progress(c.index, 64);
            c.subIndex = 0;
            c.position = 0;
        }
        const int step = c.sequence[std::size_t(c.position)];
        const std::vector<Dali::Frame> frames = configurationFrames(step);
        if (frames.empty()) {
            c.subIndex = 0;
            c.position = c.position + 1 >= int(c.sequence.size()) ? Configuration::Finished : c.position + 1;
            continue;
        }
        if (const QString text = configurationStepText(step); !text.isEmpty())
            emit progressText(text);
        for (const Dali::Frame& frame : frames)
            send(frame, true);
        m_outstanding = int(frames.size());
        startTimer(QueryTimeoutMs);
        return;
    }
}

std::vector<Dali::Frame> DaliController::configurationFrames(int step)
{
    return m_operation == ConfigureBallasts ? ballastFrames(step) : controlFrames(step);
}

std::vector<Dali::Frame> DaliController::ballastFrames(int step)
{
    const Configuration& c = *m_configuration;
    const Configuration::Record& record = c.records[std::size_t(c.index)];
    const auto fixture = Archive::findObject<Fixture>(record.fixture);
    if (!fixture)
        return {};
    const DaliFixtureProperties& values = fixture->getDaliProperties();
    const Dali::Address target = configuredGear(record.address & 0xFF);
    const auto command = [&](int opcode) { return Dali::addressedCommandFrame(target, std::uint8_t(opcode)); };
    const auto dtr = [](std::uint8_t value) { return Dali::specialCommandFrame(DaliSetDtr0, value); };
    switch (step) {
    case 0:
        return daliStoreTwice(dtr(values.minimumLevel), command(43));
    case 1:
        return daliStoreTwice(dtr(values.maximumLevel), command(42));
    case 2:
        return daliStoreTwice(dtr(values.powerOnLevel), command(45));
    case 3:
        return daliStoreTwice(dtr(values.failureLevel), command(44));
    case 4:
        return daliStoreTwice(dtr(values.fadeTime), command(46));
    case 5:
        return daliStoreTwice(dtr(values.fadeRate), command(47));
    case 6: {
        if (!values.prolongTimeSet)
            return {};
        const Dali::Frame store = Dali::extendedCommandFrame(target, 239);
        return {dtr(values.prolongTime), Dali::enableDeviceTypeFrame(1), store, store};
    }
    case DaliGroupsStep: {
        if (c.subIndex >= 16)
            return {};
        const auto group = std::uint32_t(c.subIndex);
        const auto interface = Archive::findObject<DaliInterface>(Archive::ObjectId(c.interfaceId));
        const bool member = interface && interface->hasGroup(Dali::FrameType::Frame16, group)
                            && interface->groupsOf(Dali::FrameType::Frame16).at(group).hasMember(record.address & 0xFF);
        const Dali::Frame frame = command(int(member ? 96 + group : 112 + group));
        return {frame, frame};
    }
    case DaliScenesStep: {
        if (c.subIndex >= 16 || (fixture->getPatchPoints().size() >= 2 && record.element != 0))
            return {};
        // A scene the project does not have is taken out of the ballast
        // (255) rather than stored at off, so recalling it leaves the light.
        return daliStoreTwice(dtr(daliSceneLevel(c.subIndex, record.fixture)), command(64 + c.subIndex));
    }
    default:
        return {};
    }
}

std::vector<Dali::Frame> DaliController::controlFrames(int step)
{
    const Configuration& c = *m_configuration;
    const auto interface = Archive::findObject<DaliInterface>(Archive::ObjectId(c.interfaceId));
    if (!interface)
        return {};
    const auto address = static_cast<std::uint8_t>(c.index);
    const Dali::Address device = configuredDevice(address);
    if (step == DaliGroupsStep) {
        if (c.subIndex >= 2)
            return {};
        const int half = c.subIndex;
        std::uint16_t mask = 0;
        for (int k = 0; k < 16; ++k) {
            const auto group = std::uint32_t(16 * half + k);
            if (interface->hasGroup(Dali::FrameType::Frame24, group)
                && interface->groupsOf(Dali::FrameType::Frame24).at(group).hasMember(address))
                mask = static_cast<std::uint16_t>(mask | (1u << k));
        }
        const auto inverse = static_cast<std::uint16_t>(~mask);
        std::vector<Dali::Frame> frames;
        for (const auto& [bits, opcode] : {std::pair{mask, 25 + half}, std::pair{inverse, 27 + half}}) {
            for (const Dali::Frame& frame :
                 Dali::Part103::groupFrames(device, configuredDeviceDtr(1, std::uint8_t(bits & 0xFF)),
                                            configuredDeviceDtr(2, std::uint8_t(bits >> 8)), std::uint8_t(opcode)))
                frames.push_back(frame);
        }
        return frames;
    }
    if (c.subIndex >= interface->instanceCount(address))
        return {};
    const Dali::Part103::Instance instance{0x00, static_cast<std::uint8_t>(c.subIndex)};
    const DaliDeviceInstances::Instance& settings =
        interface->instance(address, static_cast<std::uint16_t>(c.subIndex << 8));
    const auto command = [&](int opcode) { return Dali::Part103::commandFrame(device, instance, std::uint8_t(opcode)); };
    switch (step) {
    case 9:
        return {command(settings.instanceEnabled ? 98 : 99), command(settings.instanceEnabled ? 98 : 99)};
    case 10:
        return daliStoreTwice(configuredDeviceDtr(0, std::uint8_t(settings.getPrimaryGroupAddress() / 256)), command(100));
    case 11:
        return daliStoreTwice(configuredDeviceDtr(0, std::uint8_t(settings.eventScheme)), command(103));
    case 12:
        return daliStoreTwice(configuredDeviceDtr(0, settings.eventPriority), command(97));
    case 13: {
        const auto frames = Dali::Part103::eventFilterFrames(device, instance, settings.getEventFilter().second);
        return {frames.begin(), frames.end()};
    }
    default:
        return {};
    }
}

void DaliController::answerConfiguration()
{
    if (--m_outstanding > 0) {
        startTimer(RemainingAnswersMs);
        return;
    }
    Configuration& c = *m_configuration;
    c.retried = false;
    ++c.subIndex;
    const int step = c.sequence[std::size_t(c.position)];
    if (step < DaliGroupsStep) {
        c.subIndex = 0;
        c.position = c.position + 1 >= int(c.sequence.size()) ? Configuration::Finished : c.position + 1;
    }
    runConfigurationStep();
}

void DaliController::configurationTimeout()
{
    Configuration& c = *m_configuration;
    if (!c.retried) {
        c.retried = true;
        runConfigurationStep(); // the same sub-step once more
        return;
    }
    finishConfiguration();
    emit error(tr("Timeout during configure process"));
}

void DaliController::finishConfiguration()
{
    Configuration& c = *m_configuration;
    emit progress(64, 64);
    c.records.clear();
    c.interfaceId = -1;
    disconnectTimeout();
    endOperation();
}
