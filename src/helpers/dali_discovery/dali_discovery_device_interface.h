#pragma once

// The discovery helper's bridge to the application's DALI controller for one
// DALI interface: the device is ready while its controller is reached
// directly, initialised, on the right network, on compatible firmware, has
// the user logged in and reports the bus online. The long operations trigger
// the controller's actions and wait for its final progress report while the
// application keeps processing events; a wait ends also when the controller
// started nothing or stopped reporting, so a helper never hangs on a bus that
// cannot answer. Highlighting of single ballasts runs only while ready.

#include "helpers/dali_discovery/abstract_dali_discovery_device_interface.h"
#include "node_network/node_watcher.h"

#include <QPointer>

#include <cstdint>
#include <functional>

class DaliController;
class NodeController;

class DaliDiscoveryDeviceInterface : public AbstractDaliDiscoveryDeviceInterface
{
    Q_OBJECT

public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<std::int64_t()>;
    static constexpr int DiscoverStallMs = 5000;
    // Longer than the controller's own time-out of an addressing step, so
    // that a run it still drives ends by itself first.
    static constexpr int AddressingStallMs = 15000;

    DaliDiscoveryDeviceInterface(DaliController& controller, NodeController& nodes, QObject* parent = nullptr);
    ~DaliDiscoveryDeviceInterface() override;

    void setInterface(std::int64_t interfaceId) override;
    // Tests step time by hand; the default is the steady clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    NodeWatcher& nodeWatcher() override { return m_watcher; }
    QString deviceName() const override;
    bool isLoggedIn() const override;
    bool isDeviceReady() const override { return m_ready; }
    int onlineState() const override;
    void discover(ProgressHandler& handler) override;
    void readdress(int from, int to) override;
    void resolveClash(int address, ProgressHandler& handler) override;
    void addressBallasts(ProgressHandler& handler) override;
    void readdressAll(ProgressHandler& handler) override;
    void setKeptAddresses(const std::bitset<64>& kept) override { m_kept = kept; }
    DaliBallastModel* ballastModel() const override;
    ChannelHighlightBuffer& highlightBuffer() override { return *m_buffer; }
    DaliBallastHighlighter& highlighter() override { return *m_highlighter; }
    QString resultText() const override { return m_result; }
    int gearCount() const override { return m_gearCount; }
    bool isGearCountAMinimum() const override { return m_gearCountIsMinimum; }
    bool isResultStale() const override { return m_stale; }
    int unaddressedCount() const override { return m_unaddressed; }
    const Dali::AddressingReport& addressingReport() const override;

private:
    void updateReadiness(int onlineState);
    // Before an operation's frames: highlight levels still waiting are
    // dropped, and the controller holds its frames on a timer while the bus
    // still carries the levels already sent (at once when none is).
    void quietBus();
    // Runs the controller's operation and waits for its final report; false
    // when the interface was destroyed meanwhile.
    // `countsLeft`: a run that gives ballasts without a short address one,
    // after which those it left are the ones still without.
    bool runAddressing(const QString& text, ProgressHandler& handler, const std::function<void()>& start,
                       bool countsLeft = false);
    // Waits for the controller's run started by `start` to report `total`;
    // ends it when it stalls past `stallMs` or, when `cancellable`, when the
    // user cancels. False when the interface was destroyed meanwhile.
    bool waitForRun(int total, int stallMs, bool cancellable, ProgressHandler& handler,
                    const std::function<void()>& start, const std::function<void(int)>& onProgress = {});
    void setResult(const QString& text);

    DaliController& m_controller;
    NodeController& m_nodes;
    NodeWatcher m_watcher;
    ChannelHighlightBuffer* m_buffer;
    DaliBallastHighlighter* m_highlighter;
    Clock m_clock;
    bool m_ready = false;
    // A find of this interface is waited for.
    bool m_finding = false;
    QString m_result;
    int m_gearCount = -1;
    int m_unaddressed = -1;
    bool m_gearCountIsMinimum = false;
    bool m_stale = false;
    std::bitset<64> m_kept;
};
