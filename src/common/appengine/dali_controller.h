#pragma once

// The DALI operations the program runs on one DALI interface of a controller
// in the network (queries, addressing, tests), one at a time. It knows which
// interface it works on and which device hosts it; without an interface it
// is offline. Nothing of it is stored in the project.

#include <QObject>

#include <cstdint>
#include <deque>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class NodeController;
class PatchCache;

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

    // A frame sent and not yet answered; only answers of handled frames
    // drive the running operation.
    struct PendingFrame
    {
        std::uint64_t frame = 0;
        bool handled = false;
    };

    DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent = nullptr);
    ~DaliController() override;

    // -1 for none.
    std::int64_t currentInterface() const { return m_interface; }
    void setInterface(std::int64_t interfaceId);
    OnlineState onlineState() const { return m_onlineState; }
    bool isOnline() const { return m_onlineState == Online; }
    // The controller whose DALI bus is worked on, -1 for none.
    std::int64_t hostController() const { return m_hostController; }
    std::uint32_t hostBus() const { return m_hostBus; }
    int operation() const { return m_operation; }
    const std::deque<PendingFrame>& pendingFrames() const { return m_pending; }

    // The project is closing: no interface, nothing pending.
    void clearProject();

    // Follow the open project's edits.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal);

signals:
    void onlineStateChanged(bool online);
    void interfaceChanged(int interfaceId);

private:
    void refreshHost();
    void setOnlineState(OnlineState state);
    void resetOperation();

    NodeController& m_nodes;
    PatchCache& m_patchCache;
    std::int64_t m_interface = -1;
    std::uint32_t m_hostArray = 0xFFFFFFFFu;
    std::uint32_t m_hostObject = 0xFFFFFFFFu;
    std::uint32_t m_hostBus = 0xFFFFFFFFu;
    std::int64_t m_hostController = -1;
    OnlineState m_onlineState = Undetermined;
    int m_operation = 0;
    std::deque<PendingFrame> m_pending;
};
