#pragma once

// One restartable wait of a node's session for the node's answer: started
// again, only the latest start ends it; stopped, none does. Measured by a
// single-shot timer of the owner's event loop, or handed to the start the
// node table was given, whose late ends of earlier starts then do nothing.

#include "node_network/node_answer_timeouts.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QTimer;

class NodeAnswerWait
{
public:
    // The owner outlives the wait (it holds it); `start` may be empty.
    NodeAnswerWait(QObject* owner, NodeAnswerTimeouts::Start start);
    NodeAnswerWait(const NodeAnswerWait&) = delete;
    NodeAnswerWait& operator=(const NodeAnswerWait&) = delete;

    // Replaces any running wait: expired runs once, after ms, unless the
    // wait is started again or stopped first.
    void start(NodeAnswerTimeouts::Wait wait, int ms, std::function<void()> expired);
    void stop();
    bool isRunning() const { return m_running; }

private:
    void expire(std::uint64_t serial);

    QObject* m_owner;
    NodeAnswerTimeouts::Start m_start;
    QTimer* m_timer = nullptr;
    std::function<void()> m_expired;
    std::uint64_t m_serial = 0;
    bool m_running = false;
};
