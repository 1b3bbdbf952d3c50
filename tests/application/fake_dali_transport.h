#pragma once

// The DALI controller's transport played in memory: its node carries a
// simulated bus, and each frame's report arrives on the next turn of the
// event loop, as from a controller.

#include "application/fake_dali_bus.h"
#include "common/appengine/dali_transport.h"
#include "dali/dali_frame.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <deque>
#include <set>
#include <utility>
#include <vector>

class FakeDaliTransport : public DaliTransport
{
public:
    FakeDaliBus bus;
    // Where every host is reached.
    NodeKey node{NodeKey::TypeVariant(std::in_place_index<0>, 7), QStringLiteral("DALI1")};
    DaliDeviceId device{100, 1};
    bool resolves = true;
    bool present = true;
    bool authenticated = true;
    std::set<std::pair<int, int>> attachedDevices;
    // While false nothing can be written to the node.
    bool connectionUp = true;
    std::vector<Dali::Frame> sent;
    std::vector<std::array<int, 3>> levels;
    int levelClears = 0;
    std::deque<std::pair<NodeKey, Dali::BackwardsMessage>> outbox;

    DaliOutputTarget hostAddress(std::uint32_t, std::uint32_t, std::uint32_t bus) const override
    {
        return resolves ? DaliOutputTarget{node, device, bus} : DaliOutputTarget{NodeKey(), DaliDeviceId{}, bus};
    }
    bool hasNode(const NodeKey& key) const override { return present && key == node; }
    bool isAuthenticated(const NodeKey&) const override { return authenticated; }
    bool hasHostDevice(const NodeKey&, const DaliDeviceId& id) const override
    {
        return attachedDevices.count({id.hardwareType, id.number}) != 0;
    }
    bool sendFrame(const DaliOutputTarget& target, const Dali::Frame& frame) override
    {
        if (!connectionUp || target.controller != node)
            return false;
        sent.push_back(frame);
        if (const auto report = bus.take(frame))
            post(node, *report);
        return true;
    }
    void setAnswerHandler(AnswerHandler handler) override { m_handler = std::move(handler); }
    void setLevel(const DaliOutputTarget&, std::uint8_t addressType, std::uint8_t address, std::uint8_t level,
                  std::uint8_t) override
    {
        levels.push_back({addressType, address, level});
    }
    void clearLevels(const DaliOutputTarget&) override { ++levelClears; }

    // A report from the node, as if it came over the network.
    void post(const NodeKey& from, const Dali::BackwardsMessage& report)
    {
        outbox.emplace_back(from, report);
        QMetaObject::invokeMethod(this, [this] { deliverOne(); }, Qt::QueuedConnection);
    }
    // Delivers at once, out of turn.
    void inject(const Dali::BackwardsMessage& report)
    {
        if (m_handler)
            m_handler(node, report);
    }
    void announce() { emit nodesChanged(node); }
    // The oldest report on its way arrives now (its turn of the event loop
    // then finds the next one, or nothing).
    void deliverOne()
    {
        if (outbox.empty())
            return;
        const auto [from, report] = outbox.front();
        outbox.pop_front();
        if (m_handler)
            m_handler(from, report);
    }

private:
    AnswerHandler m_handler;
};
