#pragma once

// The DALI operations the program runs on one DALI bus of a controller in
// the network, one at a time: finding the control gear ("ballasts", 16-bit
// frames) and control devices (24-bit frames) that have short addresses,
// addressing the ones that have none, readdressing, resolving clashes,
// reading group membership and device instances, and uploading the
// project's DALI settings. It knows which interface it works on, which
// device hosts it and whether that device is reachable (the online state).
// Every frame goes out through a transport and is answered by an answer
// report; a single time-out ends each wait. What it learns lives in one
// ballast model per interface and frame type; nothing is stored in the
// project.

#include "dali/dali_address.h"
#include "dali/dali_backwards_message.h"
#include "dali/dali_discovery_report.h"
#include "dali/dali_frame.h"
#include "model/interfaces/dali_device_instances.h"
#include "model/interfaces/dali_frame_type.h"
#include "node_network/node_controller.h"

#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
struct DaliAddressingState;
class DaliBallastModel;
struct DaliConfigurationState;
class DaliTiming;
class DaliTransport;
class PatchCache;
class QAction;
class QTimer;

// Bit n stands for short address n.
using DaliGroupMembership = std::bitset<64>;
// Group number to its members.
using DaliGroupMap = std::map<unsigned, DaliGroupMembership>;
// Short address of a control device to its instances.
using DaliInstanceMap = std::map<std::uint8_t, DaliDeviceInstances>;

class DaliController : public QObject
{
    Q_OBJECT

public:
    enum OnlineState : int {
        NoInterface = 0,
        NoController = 1,
        NotAssigned = 2,
        NotFound = 3,
        NotAuthenticated = 4,
        HostDeviceMissing = 5,
        Online = 6,
        Undetermined = 7,
    };
    Q_ENUM(OnlineState)

    // The running operation; its frame family follows from it (1-4 control
    // gear, 5-9 control devices).
    enum Operation : int {
        Idle = 0,
        FindAddressedBallasts = 1,
        AddressBallasts = 2,
        ConfigureBallasts = 3,
        QueryBallastGroups = 4,
        FindAddressedControls = 5,
        AddressControls = 6,
        ConfigureControls = 7,
        QueryControlGroups = 8,
        QueryInstances = 9,
    };
    Q_ENUM(Operation)

    // The actions offered per frame type; control gear has no instances.
    enum class Action : int {
        FindAddressed,
        Address,
        DiscoverGroups,
        QueryInstances,
        ReaddressAll,
        ResolveClash,
        UploadConfiguration,
    };
    static constexpr int ActionCount = 7;

    // A frame sent and not yet answered; only answers of handled frames
    // drive the running operation.
    struct PendingFrame
    {
        std::uint64_t frame = 0;
        bool handled = false;
    };

    // Progress of addressing runs: the 24-bit search space.
    static constexpr int AddressingTotal = 1 << 24;
    static constexpr int QueryTimeoutMs = 2000;
    static constexpr int AddressingTimeoutMs = 10000;
    static constexpr int RemainingAnswersMs = 500;
    // Control gear picks its new random address within 100 ms of
    // RANDOMISE; searching before would compare against the old one.
    static constexpr int RandomiseSettleMs = 100;
    // Time for a device to store a programmed short address before it is
    // asked for it back.
    static constexpr int ProgrammeSettleMs = 50;

    // The program's controller: frames through the node table, time from a
    // QTimer.
    DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent = nullptr);
    // Any transport and time; the controller owns both.
    DaliController(std::unique_ptr<DaliTransport> transport, std::unique_ptr<DaliTiming> timing,
                   PatchCache& patchCache, QObject* parent = nullptr);
    ~DaliController() override;

    // -1 for none.
    std::int64_t currentInterface() const { return m_interface; }
    void setInterface(std::int64_t interfaceId);
    Dali::FrameType mode() const { return m_mode; }
    void setMode(Dali::FrameType mode);
    // Null for a frame type other than 16 and 24.
    QAction* action(Dali::FrameType frameType, Action action) const;

    OnlineState onlineState() const { return m_onlineState; }
    bool isOnline() const { return m_onlineState == Online; }
    const NodeKey& hostNodeKey() const { return m_host.controller; }
    const DaliDeviceId& hostDevice() const { return m_host.device; }
    std::uint32_t hostBus() const { return m_hostBus; }
    // The controller whose DALI bus is worked on, -1 for none.
    std::int64_t hostController() const { return m_hostController; }
    Operation operation() const { return m_operation; }
    const std::deque<PendingFrame>& pendingFrames() const { return m_pending; }
    int selectedBallast() const { return m_selected; }
    // The model of the current interface for the current mode, or null.
    DaliBallastModel* ballastModel() const;
    DaliBallastModel* ballastModel(std::int64_t interfaceId, Dali::FrameType frameType) const;
    const DaliInstanceMap& instances() const { return m_instances; }
    // What the last find of addressed devices (and the count of devices
    // without a short address after it) found, and what the last addressing
    // run gave out.
    const Dali::DiscoveryReport& discoveryReport() const { return m_discoveryReport; }
    const Dali::AddressingReport& addressingReport() const { return m_addressingReport; }
    DaliTransport& transport() const { return *m_transport; }
    DaliTiming& timing() const { return *m_timing; }

    void selectBallast(int address);

    // The operations behind the actions, for the frame family given (16 or
    // 24; others are ignored). Each does nothing unless the controller is
    // online.
    void queryAddressed(Dali::FrameType frameType);
    void discoverUnaddressed(Dali::FrameType frameType);
    void readdressAll(Dali::FrameType frameType);
    // Counts the devices answering without a short address, giving none an
    // address; the count goes into the discovery report. Ends as addressing
    // does (progress at AddressingTotal).
    void countUnaddressed(Dali::FrameType frameType);
    void queryGroups(Dali::FrameType frameType);
    void queryInstances();
    void configureAllOnInterface(Dali::FrameType frameType, std::int64_t interfaceId);
    void resolveClash(int address);
    // Short addresses that addressing and clash resolution give to no device:
    // kept for the fixtures patched there whose ballasts did not answer, so
    // that a new ballast does not answer to their patch unasked. For the
    // next addressing run or clash resolution only: its end forgets them.
    void setKeptAddresses(const std::bitset<64>& kept) { m_kept = kept; }
    const std::bitset<64>& keptAddresses() const { return m_kept; }
    // Moves the device at one short address to another at once, exchanging
    // it with the device there.
    void readdress(int from, int to);
    // Ends the running operation (not an upload to or instance query of
    // control devices, which run to their end).
    void cancel();
    // Level requests sent to the bus before still take it for
    // `milliseconds`: the frames sent meanwhile wait on a timer, in their
    // order, so that none goes out between those levels. 0 holds nothing.
    void holdFrames(int milliseconds);

    // The project is closing: no interface, no models.
    void clearProject();
    // Follow the open project's edits.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal);

signals:
    void onlineStateChanged(DaliController::OnlineState state);
    void modeChanged(Dali::FrameType mode);
    void interfaceChanged(std::int64_t interfaceId);
    void selectedBallastChanged(const Dali::Address& address);
    void progress(int progress, int total);
    void progressText(const QString& text);
    void groupsDiscovered(const DaliGroupMap& membership, Dali::FrameType frameType);
    void instancesDiscovered(const DaliInstanceMap& instances);
    void error(const QString& text);

private:
    using TimeoutHandler = void (DaliController::*)();
    using Addressing = DaliAddressingState;
    using Configuration = DaliConfigurationState;

    void createActions();
    void updateActions();
    void refreshHost();
    void readNodeFlags();
    void refreshNodeState();
    OnlineState computeState() const;
    void setOnlineState(OnlineState state);
    // Ends the running operation when the bus can no longer be reached (or
    // another is chosen); a reason is reported as an error.
    void leaveOnline(const QString& reason);
    // Notes in the running operation's report where and why it stopped.
    void noteStop(const QString& reason);

    // The frame family and model of the running (or a given) operation.
    static bool isControls(Operation operation) { return operation >= FindAddressedControls; }
    // Readdressing runs outside any operation, in the family of the mode.
    bool controls() const
    {
        return m_operation != Idle ? isControls(m_operation) : m_mode == Dali::FrameType::Frame24;
    }
    DaliBallastModel* operationModel() const;
    void startOperation(Operation operation);
    bool enterOperation(Operation operation);
    void endOperation();
    void setQuiescent(bool start);
    bool send(const Dali::Frame& frame, bool handled);
    void releaseHeldFrames();
    void sendTwice(const Dali::Frame& frame, bool handled);
    void startTimer(int milliseconds);
    void connectTimeout(TimeoutHandler handler);
    void disconnectTimeout();
    void onTimeout();
    void onAnswer(const NodeKey& node, const Dali::BackwardsMessage& answer);
    void activateChained(Action action);

    // Finding addressed devices.
    void runQueryAddressedStep();
    void answerQueryAddressed(const Dali::BackwardsMessage& answer);
    void queryAddressedTimeout();
    void finishQueryAddressed();

    // Addressing.
    void beginAddressing(Dali::FrameType frameType, int selectorType, int selectorValue, int target,
                         bool countOnly = false);
    // Asks the device the search closed on whether it is there before it is
    // counted or passed over; a search that closed on nobody ends.
    bool verifyFound();
    static bool foundAnswered(const Dali::BackwardsMessage* answer);
    // Searches the whole range again after closing on nobody; false (the run
    // ended, told why) once that happened too often.
    bool searchAgain();
    // A reason the search ended early, with what counting had counted.
    QString uncountedText(const QString& reason) const;
    bool passOverFound();
    bool withdrawFound();
    void runAddressingStep(const Dali::BackwardsMessage* answer);
    bool addressingStepSends(const Dali::BackwardsMessage* answer);
    bool sendSearchBytes();
    bool evaluateCompare(const Dali::BackwardsMessage* answer);
    bool verifyProgrammed(const Dali::BackwardsMessage* answer);
    // The short address a QUERY SHORT ADDRESS answer names; 255 for none.
    int shortAddressAnswered(const Dali::BackwardsMessage* answer) const;
    void answerAddressing(const Dali::BackwardsMessage& answer);
    void addressingTimeout();
    // A settling wait of the addressing run has passed: the run goes on.
    void addressingSettled();
    // Waits `milliseconds` on the time-out timer, sending nothing, before
    // the run's next step; the thread goes on with its events meanwhile.
    void settleAddressing(int milliseconds);
    void terminateAddressing(const QString& failure = QString());
    void failAddressing(const QString& text);
    int nextTarget(int after) const;
    Dali::Frame specialFrame(int command102, int command103, std::uint8_t data) const;

    // Group discovery and the instance query.
    int groupStepCount() const { return m_operation == QueryBallastGroups ? 2 : 4; }
    void runQueryGroupsStep();
    void answerQueryGroups(const Dali::BackwardsMessage* answer);
    void queryGroupsTimeout();
    void finishQueryGroups();
    DaliGroupMap buildGroupMembership() const;
    void runQueryInstancesStep();
    void answerQueryInstances(const Dali::BackwardsMessage* answer);
    void queryInstancesTimeout();
    void nextInstanceAddress();
    void finishQueryInstances(bool report = true);

    // Configuration upload.
    void collectConfigurationRecords(std::int64_t interfaceId);
    void startConfiguration();
    void runConfigurationStep();
    std::vector<Dali::Frame> configurationFrames(int step);
    std::vector<Dali::Frame> ballastFrames(int step);
    std::vector<Dali::Frame> controlFrames(int step);
    void answerConfiguration();
    void configurationTimeout();
    void finishConfiguration();

    std::unique_ptr<DaliTransport> m_transport;
    DaliTiming* m_timing;
    PatchCache& m_patchCache;

    std::int64_t m_interface = -1;
    std::uint32_t m_hostArray = 0xFFFFFFFFu;
    std::uint32_t m_hostObject = 0xFFFFFFFFu;
    std::uint32_t m_hostBus = 0xFFFFFFFFu;
    std::int64_t m_hostController = -1;
    DaliOutputTarget m_host;
    bool m_nodePresent = false;
    bool m_authenticated = false;
    bool m_hostDevicePresent = false;
    OnlineState m_onlineState = Undetermined;
    Dali::FrameType m_mode = Dali::FrameType::Frame16;
    Operation m_operation = Idle;
    int m_selected = -1;

    std::array<std::array<QAction*, ActionCount>, 2> m_actions{};
    std::map<std::int64_t, std::array<std::unique_ptr<DaliBallastModel>, 2>> m_models;
    DaliInstanceMap m_instances;
    std::deque<PendingFrame> m_pending;
    // Frames held back by `holdFrames`, with where each goes.
    struct HeldFrame
    {
        DaliOutputTarget target;
        Dali::Frame frame;
    };
    std::vector<HeldFrame> m_held;
    QTimer* m_holdTimer = nullptr;
    TimeoutHandler m_timeoutHandler = nullptr;
    // While cancelling, an ended operation starts no follower.
    bool m_cancelling = false;
    int m_outstanding = 0;
    Dali::DiscoveryReport m_discoveryReport;
    Dali::AddressingReport m_addressingReport;
    std::bitset<64> m_kept;
    // The last answer taken, to tell a repeated one from a stray one.
    std::optional<Dali::BackwardsMessage> m_lastAnswer;
    int m_repeatedAnswers = 0;

    // Query operations: the address asked, the step, the instance.
    int m_addressIndex = -1;
    int m_step = 18;
    int m_instanceIndex = 0;

    std::unique_ptr<Addressing> m_addressing;
    std::unique_ptr<Configuration> m_configuration;
};

using DaliControllerOnlineState = DaliController::OnlineState;
using DaliControllerOperation = DaliController::Operation;
