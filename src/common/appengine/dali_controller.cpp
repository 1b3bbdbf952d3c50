/*
 * Runs DALI operations on one bus, one at a time. A triggered action or a direct call leads to
 * startOperation, which sends the first step; after that, onAnswer and onTimeout drive the steps
 * until endOperation returns to Idle. Frames sent wait in m_pending, and an answer counts only
 * when it matches the oldest of them. Project edits and node changes feed the host state, and
 * losing or moving the host ends the running operation through leaveOnline. That state, the
 * running operation and the selection decide which actions are enabled.
 */
#include "common/appengine/dali_controller.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "common/appengine/dali_addressing_state.h"
#include "common/appengine/dali_ballast_model.h"
#include "common/appengine/dali_configuration_state.h"
#include "common/appengine/node_controller_dali_transport.h"
#include "common/appengine/system_dali_timing.h"
#include "dali/part102.h"
#include "dali/part103.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"

#include <QAction>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Marks a missing array, object, bus or controller in the unsigned ids. It has to be translated to
// -1 for the signed m_hostController, because widened to 64 bits it stays 4294967295 and would
// pass for a real id.
constexpr std::uint32_t DaliNoHost = 0xFFFFFFFFu;
// The hardware type by which a host device is the controller node itself rather than something
// attached to it; readNodeFlags then asks for no separate device.
constexpr std::uint8_t DaliControllerItself = 100;

// Picks the slot in m_actions and in each pair of models: 0 for 16-bit frames, 1 for 24-bit
// frames. Callers must check for -1 before they index with the result.
int daliFamilyIndex(Dali::FrameType frameType)
{
    switch (frameType) {
    case Dali::FrameType::Frame16:
        return 0;
    case Dali::FrameType::Frame24:
        return 1;
    default:
        return -1;
    }
}

} // namespace

DaliController::DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent)
    : DaliController(std::make_unique<NodeControllerDaliTransport>(nodes), std::make_unique<SystemDaliTiming>(),
                     patchCache, parent)
{
}

DaliController::DaliController(std::unique_ptr<DaliTransport> transport, std::unique_ptr<DaliTiming> timing,
                               PatchCache& patchCache, QObject* parent)
    : QObject(parent)
    , m_transport(std::move(transport))
    , m_timing(timing.release())
    , m_patchCache(patchCache)
    , m_addressing(std::make_unique<Addressing>())
    , m_configuration(std::make_unique<Configuration>())
{
    // The unique pointer was released in the initialiser list, so from here the Qt parent owns the
    // timing object and deletes it.
    m_timing->setParent(this);
    // The unique pointer is the one owner of the transport; a Qt parent as well would delete it a
    // second time.
    m_transport->setParent(nullptr);
    createActions();
    m_timing->expired = [this] { onTimeout(); };
    connect(m_transport.get(), &DaliTransport::nodesChanged, this, [this] { refreshNodeState(); });
    m_transport->setAnswerHandler(
        [this](const NodeKey& node, const Dali::BackwardsMessage& answer) { onAnswer(node, answer); });
    // The actions were created disabled; this brings them in line with the starting state, in
    // which no interface is chosen and nothing is ready.
    updateActions();
}

DaliController::~DaliController()
{
    // Both callbacks hold a plain pointer to this controller. The timing object is a Qt child and
    // is deleted by the base class after the members here are gone, so a callback left in place
    // could reach a half-destroyed controller.
    m_transport->setAnswerHandler({});
    m_timing->expired = nullptr;
}

// Builds one QAction for each operation and frame family from a table of labels. The labels are
// only marked for translation in the static table and are translated by tr when the action is
// made. A null label means that the family lacks the action, so its slot in m_actions stays null.
void DaliController::createActions()
{
    struct Text
    {
        Action action;
        const char* ballasts;
        const char* controls;
    };
    static const Text texts[] = {
        {Action::FindAddressed, QT_TR_NOOP("Find Addressed Ballasts"), QT_TR_NOOP("Find Addressed Controls")},
        {Action::Address, QT_TR_NOOP("Address Ballasts"), QT_TR_NOOP("Address Controls")},
        {Action::DiscoverGroups, QT_TR_NOOP("Discover Groups"), QT_TR_NOOP("Discover Groups")},
        {Action::QueryInstances, nullptr, QT_TR_NOOP("Query Instances")},
        {Action::ReaddressAll, QT_TR_NOOP("Readdress All Ballasts"), QT_TR_NOOP("Readdress All Controls")},
        {Action::ResolveClash, QT_TR_NOOP("Resolve Clash"), QT_TR_NOOP("Resolve Clash")},
        {Action::UploadConfiguration, QT_TR_NOOP("Upload Configuration"), QT_TR_NOOP("Upload Configuration")},
    };
    for (const Dali::FrameType frameType : {Dali::FrameType::Frame16, Dali::FrameType::Frame24}) {
        const int family = daliFamilyIndex(frameType);
        for (const Text& text : texts) {
            const char* label = family == 0 ? text.ballasts : text.controls;
            if (!label)
                continue;
            auto* action = new QAction(tr(label), this);
            action->setEnabled(false);
            m_actions[family][int(text.action)] = action;
            // The frame family is bound here: the operations never guess it
            // from whoever called them.
            connect(action, &QAction::triggered, this, [this, frameType, which = text.action] {
                // The frame type and the action are fixed in the lambda, but m_selected and
                // m_interface are read when the action is triggered, so it works on the selection
                // and interface of that moment.
                switch (which) {
                case Action::FindAddressed:
                    return queryAddressed(frameType);
                case Action::Address:
                    return discoverUnaddressed(frameType);
                case Action::DiscoverGroups:
                    return queryGroups(frameType);
                case Action::QueryInstances:
                    return queryInstances();
                case Action::ReaddressAll:
                    return readdressAll(frameType);
                case Action::ResolveClash:
                    return resolveClash(m_selected);
                case Action::UploadConfiguration:
                    return configureAllOnInterface(frameType, m_interface);
                }
            });
        }
    }
}

// Also returns null for QueryInstances with 16-bit frames, since createActions leaves that slot
// empty.
QAction* DaliController::action(Dali::FrameType frameType, Action which) const
{
    const int family = daliFamilyIndex(frameType);
    return family < 0 ? nullptr : m_actions[family][int(which)];
}

// Must run after each change of operation, online state, mode or selection, as nothing else
// re-enables the actions. They need an idle, online controller; ResolveClash also needs the
// selected address to be marked as a clash in the model of the current mode.
void DaliController::updateActions()
{
    const bool ready = m_operation == Idle && isOnline();
    const DaliBallastModel* model = ballastModel();
    // The range is checked first because std::bitset::test throws for a position of 64 or more,
    // and a selection of -1 would become a huge position.
    const bool clash = ready && model && m_selected >= 0 && m_selected < 64 && model->clashSet().test(m_selected);
    for (auto& family : m_actions) {
        for (int i = 0; i < ActionCount; ++i) {
            if (family[i])
                family[i]->setEnabled(Action(i) == Action::ResolveClash ? clash : ready);
        }
    }
}

// Looks up with find, so asking about an interface that was never chosen creates no entry and
// gives null. The map keeps ownership: the pointer holds until clearProject.
DaliBallastModel* DaliController::ballastModel(std::int64_t interfaceId, Dali::FrameType frameType) const
{
    const auto it = m_models.find(interfaceId);
    const int family = daliFamilyIndex(frameType);
    return it == m_models.end() || family < 0 ? nullptr : it->second[family].get();
}

DaliBallastModel* DaliController::ballastModel() const
{
    return ballastModel(m_interface, m_mode);
}

DaliBallastModel* DaliController::operationModel() const
{
    // The model of the frames the operation sends, so that the answers of
    // control devices never land in the table of control gear.
    return ballastModel(m_interface, controls() ? Dali::FrameType::Frame24 : Dali::FrameType::Frame16);
}

// Switches to another bus. The running operation ends while m_interface and m_host still describe
// the old one, so the frames that close it go there. It also means refreshHost finds the
// controller idle and reports no error about a moved interface.
void DaliController::setInterface(std::int64_t interfaceId)
{
    // All negative ids become -1, because the rest of the code compares with exactly that value.
    if (interfaceId < 0)
        interfaceId = -1;
    if (interfaceId == m_interface)
        return;
    // The running operation's frames belong to the old bus.
    leaveOnline(QString());
    m_interface = interfaceId;
    if (interfaceId != -1) {
        // Models are made on the first choice of an interface and kept when another is chosen, so
        // coming back shows what was found before.
        auto& pair = m_models[interfaceId];
        for (auto& model : pair) {
            if (!model)
                model = std::make_unique<DaliBallastModel>();
        }
        refreshHost();
    } else {
        refreshHost();
    }
    m_selected = -1;
    updateActions();
    // Sent last, so that a listener finds the new interface, its models, the host state and the
    // cleared selection in place.
    emit interfaceChanged(interfaceId);
}

// Changes which model and actions are looked at. A running operation keeps its own family, since
// controls() follows m_operation unless idle. The selected address is kept too, and ResolveClash
// is judged anew against the other model.
void DaliController::setMode(Dali::FrameType mode)
{
    m_mode = mode;
    updateActions();
    emit modeChanged(mode);
}

// A negative address selects nothing and is announced as broadcast. For example, 5 is announced as
// short address 5, and -1 as broadcast with the value 31. Without a model for the current
// interface the call is ignored.
void DaliController::selectBallast(int address)
{
    if (!ballastModel() || address == m_selected)
        return;
    m_selected = address;
    const auto type = address < 0 ? Dali::AddressType::Broadcast : Dali::AddressType::Short;
    const auto value = static_cast<std::uint8_t>(address < 0 ? 31 : address);
    emit selectedBallastChanged(m_mode == Dali::FrameType::Frame24 ? Dali::Part103::address(type, value)
                                                                   : Dali::Part102::address(type, value));
    updateActions();
}

// ---- host and online state

void DaliController::refreshHost()
{
    const bool wasOnline = isOnline();
    const std::int64_t oldController = m_hostController;
    const std::uint32_t oldArray = m_hostArray, oldObject = m_hostObject, oldBus = m_hostBus;
    const DaliOutputTarget oldHost = m_host;
    // Everything is reset before the lookup, so that each way of finding no host leaves the same
    // empty state; the old values were copied above for the comparison below.
    m_hostController = -1;
    m_hostArray = m_hostObject = m_hostBus = DaliNoHost;
    m_host = DaliOutputTarget{};
    if (m_interface != -1) {
        const auto host = UsageTracker::getDaliInterfaceHost(std::uint32_t(m_interface));
        m_hostArray = host.arrayId;
        m_hostObject = host.objectId;
        m_hostBus = UsageTracker::getDaliInterfaceHostBus(std::uint32_t(m_interface));
        if (host.arrayId == ProjectArrays::Controller) {
            // Hosted by a controller directly: the object id is the controller. For a remote
            // device, the controller it is assigned to is looked up instead, and a device that is
            // not found or has none leaves -1.
            m_hostController = host.objectId;
        } else if (host.arrayId == ProjectArrays::RemoteDevice) {
            if (const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(host.objectId), 0))
                m_hostController = device->getController() == DaliNoHost ? -1 : std::int64_t(device->getController());
        }
        if (m_hostArray != DaliNoHost)
            m_host = m_transport->hostAddress(m_hostArray, m_hostObject, m_hostBus);
        m_host.bus = m_hostBus;
    }
    bool forced = false;
    if (m_host.controller != oldHost.controller || m_host.device != oldHost.device) {
        // Reached elsewhere now: nothing known of the old node holds.
        m_nodePresent = m_authenticated = m_hostDevicePresent = false;
        // Undetermined is never a result of computeState, so setOnlineState announces the state
        // again even when the new node is in the same one as the old.
        m_onlineState = Undetermined;
        forced = true;
    }
    // Catches what the node and device comparison above does not, such as a change from bus 0 to
    // bus 1 of the same device: the online state may stay Online, yet a running operation must
    // end.
    const bool moved = oldController != m_hostController || oldArray != m_hostArray || oldObject != m_hostObject
                       || oldBus != m_hostBus;
    if (moved || forced)
        readNodeFlags();
    // The state is settled before leaveOnline, so a lost host gives the message about reachability
    // and a host that is merely different gives the one about the move. With no operation running,
    // neither is reported.
    setOnlineState(computeState());
    if (wasOnline && !isOnline())
        leaveOnline(tr("The controller of the DALI interface could no longer be reached"));
    else if (moved || forced)
        // The running operation's frames went to the old bus.
        leaveOnline(tr("The DALI interface was moved to another device"));
}

// The flags build on each other: without a known controller node, both others are false. Presence
// of the host device does not depend on authentication; computeState puts the two in order.
void DaliController::readNodeFlags()
{
    const NodeKey& key = m_host.controller;
    m_nodePresent = !key.isNull() && m_transport->hasNode(key);
    m_authenticated = m_nodePresent && m_transport->isAuthenticated(key);
    m_hostDevicePresent = m_host.device.hardwareType == DaliControllerItself
                              ? m_nodePresent
                              : m_nodePresent && m_transport->hasHostDevice(key, m_host.device);
}

// Handles any change in the node table, including nodes that do not matter here. Comparing the
// flags before and after keeps such changes from doing anything, and without a host address there
// is nothing to look up.
void DaliController::refreshNodeState()
{
    if (m_host.controller.isNull())
        return;
    const bool wasOnline = isOnline();
    const bool present = m_nodePresent, authenticated = m_authenticated, device = m_hostDevicePresent;
    readNodeFlags();
    if (present == m_nodePresent && authenticated == m_authenticated && device == m_hostDevicePresent)
        return;
    setOnlineState(computeState());
    if (wasOnline && !isOnline())
        leaveOnline(tr("The controller of the DALI interface could no longer be reached"));
}

// Checks from the outermost condition inwards and returns the first that fails, so the order
// decides what the user is told. A node that is both unauthenticated and without the host device
// gives NotAuthenticated.
DaliController::OnlineState DaliController::computeState() const
{
    if (m_interface == -1)
        return NoInterface;
    if (m_hostController == -1)
        return NoController;
    if (m_host.controller.isNull())
        return NotAssigned;
    if (!m_nodePresent)
        return NotFound;
    if (!m_authenticated)
        return NotAuthenticated;
    return m_hostDevicePresent ? Online : HostDeviceMissing;
}

void DaliController::setOnlineState(OnlineState state)
{
    if (state == m_onlineState)
        return;
    // Stored before the signal, so that a slot asking isOnline() gets the new answer.
    m_onlineState = state;
    emit onlineStateChanged(state);
    updateActions();
}

// Ends the running operation through its own finish method. An empty reason ends it without an
// error signal. Stopping the hold timer first lets frames sent while finishing go out at once
// instead of joining the held ones.
void DaliController::leaveOnline(const QString& reason)
{
    if (m_operation == Idle)
        return;
    // Whatever is still on its way, or held back for the bus, belongs to the
    // ended run: a session opened again must not get it.
    m_pending.clear();
    m_held.clear();
    if (m_holdTimer)
        m_holdTimer->stop();
    // Has to come before the switch: the note is chosen by m_operation, which finishing sets back
    // to Idle.
    noteStop(reason);
    switch (m_operation) {
    case FindAddressedBallasts:
    case FindAddressedControls:
        finishQueryAddressed();
        break;
    case AddressBallasts:
    case AddressControls:
        terminateAddressing();
        break;
    case ConfigureBallasts:
    case ConfigureControls:
        finishConfiguration();
        break;
    case QueryBallastGroups:
    case QueryControlGroups:
        finishQueryGroups();
        break;
    case QueryInstances:
        finishQueryInstances(false);
        break;
    case Idle:
        break;
    }
    if (!reason.isEmpty())
        emit error(reason);
}

void DaliController::noteStop(const QString& reason)
{
    switch (m_operation) {
    case FindAddressedBallasts:
    case FindAddressedControls:
        m_discoveryReport.stoppedAt = m_addressIndex;
        m_discoveryReport.stopped = true;
        m_discoveryReport.stopReason = reason;
        break;
    case AddressBallasts:
    case AddressControls:
        // A run that only counts devices without an address reports into the discovery report, a
        // run that gives addresses into the addressing report. There an empty reason is replaced
        // by a general text, so the failure is not left blank.
        if (m_addressing->countOnly) {
            m_discoveryReport.stopped = true;
            m_discoveryReport.stopReason = reason;
        } else {
            m_addressingReport.failure = reason.isEmpty() ? tr("the run was stopped") : reason;
        }
        break;
    default:
        break;
    }
}

// The order matters: the operation ends while its interface and model still exist, then the
// interface is cleared and announced, and only then are the models destroyed. A listener that asks
// for the current model in between gets null, not one about to be deleted.
void DaliController::clearProject()
{
    leaveOnline(QString());
    if (m_interface != -1) {
        m_interface = -1;
        refreshHost();
        m_selected = -1;
        updateActions();
        emit interfaceChanged(-1);
    }
    // Cleared once more, because ending the operation queues the frames that close quiescent mode.
    m_pending.clear();
    m_instances.clear();
    m_models.clear();
}

void DaliController::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    if (m_hostController != -1 && std::int64_t(signal.getObjectId()) == m_hostController)
        refreshHost();
}

void DaliController::onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    const auto& changes = signal.getChanges();
    // A device added, removed or changed may take, give up or move the
    // interface; working the host out again changes nothing otherwise.
    if (m_interface != -1 && changes && !changes->empty())
        refreshHost();
}

// ---- frames, the pending queue and the time-out

bool DaliController::send(const Dali::Frame& frame, bool handled)
{
    // While a hold is running, new frames line up behind the held ones and keep their order. Each
    // is stored with its target, as m_host may change before it goes out.
    if (m_holdTimer && m_holdTimer->isActive())
        m_held.push_back(HeldFrame{m_host, frame});
    else if (!m_transport->sendFrame(m_host, frame))
        return false; // the time-out decides
    // A held frame is entered here at once too, so m_pending has the order in which the frames
    // reach the bus. A frame the transport refused is not entered; otherwise it would stay at the
    // front and block the answers to all later ones.
    m_pending.push_back(PendingFrame{Dali::packFrame(frame), handled});
    return true;
}

void DaliController::holdFrames(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (!m_holdTimer) {
        m_holdTimer = new QTimer(this);
        m_holdTimer->setSingleShot(true);
        // Precise: a coarse timer may run a twentieth longer than it was
        // given, and the run's time-out counts the hold's remaining time.
        m_holdTimer->setTimerType(Qt::PreciseTimer);
        connect(m_holdTimer, &QTimer::timeout, this, &DaliController::releaseHeldFrames);
    }
    // A hold is only ever lengthened. With 80 ms left, asking for 50 changes nothing and asking
    // for 200 restarts it at 200. An inactive timer reports -1, so any positive time starts it.
    if (m_holdTimer->remainingTime() < milliseconds)
        m_holdTimer->start(milliseconds);
}

void DaliController::releaseHeldFrames()
{
    // A frame the node's connection does not take is never answered: its
    // operation's time-out decides, as for one sent at once.
    for (const HeldFrame& held : std::exchange(m_held, {}))
        m_transport->sendFrame(held.target, held.frame);
}

// DALI devices act on configuration commands only when the same frame arrives twice in close
// succession, so nothing may be sent between the two. Both copies get their own pending entry and
// each takes an answer.
void DaliController::sendTwice(const Dali::Frame& frame, bool handled)
{
    send(frame, handled);
    send(frame, handled);
}

void DaliController::startTimer(int milliseconds)
{
    // A frame held back is answered only once it is out: its time starts then.
    const int held = m_holdTimer && m_holdTimer->isActive() ? std::max(m_holdTimer->remainingTime(), 0) : 0;
    // With 2000 ms asked for and 120 ms of hold left, the time-out comes after 2120 ms.
    m_timing->start(milliseconds + held);
}

void DaliController::connectTimeout(TimeoutHandler handler)
{
    m_timeoutHandler = handler;
}

// Clearing the handler as well as stopping the timer makes an expiry that still arrives do
// nothing.
void DaliController::disconnectTimeout()
{
    m_timeoutHandler = nullptr;
    m_timing->stop();
}

void DaliController::onTimeout()
{
    if (m_timeoutHandler)
        (this->*m_timeoutHandler)();
}

void DaliController::onAnswer(const NodeKey& node, const Dali::BackwardsMessage& answer)
{
    // Another node's bus is not ours, and only the oldest frame is answered
    // next: anything else is stray and changes nothing.
    if (node != m_host.controller)
        return;
    // With frames A and B pending, an answer to B is dropped while A is at the front, and both
    // stay queued. Repeated commands are equal frames, so their two answers match the two entries
    // in turn.
    if (m_pending.empty() || std::uint32_t(m_pending.front().frame) != answer.frame) {
        // The same answer once more for a frame already answered: a bus (or
        // gateway) repeating itself, told in the run's report.
        if (m_operation != Idle && m_lastAnswer && *m_lastAnswer == answer)
            ++m_repeatedAnswers;
        return;
    }
    const bool handled = m_pending.front().handled;
    // Taken off before the operation sees the answer, because its next step may send and append
    // new frames.
    m_pending.pop_front();
    m_lastAnswer = answer;
    if (!handled)
        return;
    // Only handled answers stop the time-out. Answers to quiescent mode frames leave the wait of
    // the running operation alone.
    m_timing->stop();
    // A find tells which address it could not read; the other operations
    // take an answer cut short as one that came but could not be read, as
    // a garbled one: a search then knows that some device answered.
    Dali::BackwardsMessage taken = answer;
    if (answer.cutShort && m_operation != FindAddressedBallasts && m_operation != FindAddressedControls)
        taken = Dali::BackwardsMessage{answer.frame, Dali::BackwardsMessage::Collision, false, false};
    switch (m_operation) {
    case FindAddressedBallasts:
    case FindAddressedControls:
        return answerQueryAddressed(taken);
    case AddressBallasts:
    case AddressControls:
        return answerAddressing(taken);
    case ConfigureBallasts:
    case ConfigureControls:
        // The upload gets no answer contents: it only learns that one came.
        return answerConfiguration();
    case QueryBallastGroups:
    case QueryControlGroups:
        return answerQueryGroups(&taken);
    case QueryInstances:
        return answerQueryInstances(&taken);
    case Idle:
        return;
    }
}

// ---- operations

void DaliController::setQuiescent(bool start)
{
    const std::uint8_t command = start ? 118 : 117;
    const Dali::Address all = Dali::Part102::address(Dali::AddressType::Broadcast, 31);
    sendTwice(Dali::frame25Class3(all, command), false);
    sendTwice(Dali::frame25Class4(all, command), false);
    sendTwice(Dali::Part103::commandFrame(Dali::Part103::address(Dali::AddressType::Broadcast, 31),
                                          Dali::Part103::Instance{}, start ? 29 : 30),
              false);
}

// Keeps quiescent mode in step with the operation: it starts on leaving Idle and ends on returning
// to it, while a change straight from one operation to another sends neither. Returns false when
// the operation is already the one asked for.
bool DaliController::enterOperation(Operation operation)
{
    if (operation == m_operation)
        return false;
    const Operation old = m_operation;
    m_operation = operation;
    if (old == Idle)
        setQuiescent(true);
    else if (operation == Idle)
        setQuiescent(false);
    return true;
}

// Enters the operation, resets its counters and results and sends its first step. The quiescent
// mode frames go out before that step and so are answered first. Asking for the operation already
// running restarts nothing.
void DaliController::startOperation(Operation operation)
{
    if (!enterOperation(operation)) {
        updateActions();
        return;
    }
    switch (operation) {
    case FindAddressedBallasts:
    case FindAddressedControls:
        m_addressIndex = 0;
        m_step = 0;
        m_discoveryReport = Dali::DiscoveryReport{};
        m_repeatedAnswers = 0;
        m_lastAnswer.reset();
        // Needs the operation to be entered already, as the model follows its frame family.
        // Callers must be online: that implies a chosen interface, for which setInterface has made
        // both models.
        operationModel()->clearAddress(-1);
        // Connected before the first step, which may already start the wait.
        connectTimeout(&DaliController::queryAddressedTimeout);
        runQueryAddressedStep();
        break;
    case AddressBallasts:
    case AddressControls:
        // Null because no answer exists yet at the first step.
        runAddressingStep(nullptr);
        break;
    case ConfigureBallasts:
    case ConfigureControls:
        startConfiguration();
        break;
    case QueryBallastGroups:
    case QueryControlGroups:
        m_addressIndex = 0;
        m_step = 3;
        operationModel()->clearGroups();
        connectTimeout(&DaliController::queryGroupsTimeout);
        runQueryGroupsStep();
        break;
    case QueryInstances:
        m_addressIndex = 0;
        m_instanceIndex = 0;
        m_step = 7;
        m_instances.clear();
        connectTimeout(&DaliController::queryInstancesTimeout);
        emit progress(0, 64);
        runQueryInstancesStep();
        break;
    case Idle:
        break;
    }
    // Reads the state afresh, so it is also right if the first step has already ended the
    // operation.
    updateActions();
}

// Common end of the operations. The time-out goes first, so that it cannot fire into an operation
// that is over; the closing quiescent frames need none, being unhandled.
void DaliController::endOperation()
{
    disconnectTimeout();
    enterOperation(Idle);
    updateActions();
}

void DaliController::activateChained(Action which)
{
    // Control devices go on from their addresses to their groups and from
    // their groups to their instances.
    if (m_mode != Dali::FrameType::Frame24 || m_cancelling)
        return;
    // Goes through the action, so the follower starts by the same path as when the user triggers
    // it.
    if (QAction* next = action(Dali::FrameType::Frame24, which))
        next->activate(QAction::Trigger);
}

// Ends the operation through its normal finish method, with m_cancelling set so that
// activateChained starts no follower. The note is taken first, while m_operation still names the
// run.
void DaliController::cancel()
{
    const bool wasCancelling = std::exchange(m_cancelling, true);
    noteStop(tr("It was cancelled"));
    switch (m_operation) {
    case FindAddressedBallasts:
    case FindAddressedControls:
        finishQueryAddressed();
        break;
    case AddressBallasts:
    case AddressControls:
        terminateAddressing();
        break;
    case ConfigureBallasts:
        finishConfiguration();
        break;
    case QueryBallastGroups:
    case QueryControlGroups:
        finishQueryGroups();
        break;
    case Idle:
    case ConfigureControls:
    case QueryInstances:
        break;
    }
    // Restores the earlier value rather than false: if a slot called during finishing cancels
    // again, the inner call must not lift the flag of the outer one.
    m_cancelling = wasCancelling;
}
