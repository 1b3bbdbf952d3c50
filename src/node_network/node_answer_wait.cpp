#include "node_network/node_answer_wait.h"

#include <QTimer>

#include <utility>

NodeAnswerWait::NodeAnswerWait(QObject* owner, NodeAnswerTimeouts::Start start)
    : m_owner(owner)
    , m_start(std::move(start))
{
}

void NodeAnswerWait::start(NodeAnswerTimeouts::Wait wait, int ms, std::function<void()> expired)
{
    m_expired = std::move(expired);
    m_running = true;
    const std::uint64_t serial = ++m_serial;
    if (m_start) {
        m_start(wait, ms, m_owner, [this, serial] { expire(serial); });
        return;
    }
    // One timer restarted: an upload restarts its wait at every
    // acknowledgement, and a timer per start would pile up.
    if (!m_timer) {
        m_timer = new QTimer(m_owner);
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, m_owner, [this] { expire(m_serial); });
    }
    m_timer->start(ms);
}

void NodeAnswerWait::stop()
{
    ++m_serial;
    m_running = false;
    m_expired = nullptr;
    if (m_timer)
        m_timer->stop();
}

void NodeAnswerWait::expire(std::uint64_t serial)
{
    if (!m_running || serial != m_serial)
        return;
    m_running = false;
    // The handler may start the wait again.
    auto expired = std::move(m_expired);
    m_expired = nullptr;
    if (expired)
        expired();
}
