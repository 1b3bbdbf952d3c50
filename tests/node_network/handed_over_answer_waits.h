#pragma once

// The node table's waits for a controller's answer with their end handed
// over by the test: each wait is recorded instead of timed, and ends only
// when the test says so. A test of a controller's silence ends the wait once
// it has seen the request arrive unanswered, and a test of an answer never
// sees a late one on a busy machine taken for silence.

#include "node_network/node_answer_timeouts.h"

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace TestSupport {

class HandedOverAnswerWaits
{
public:
    // The standard lengths, each wait started through this record; it must
    // outlive the node table given them.
    NodeAnswerTimeouts timeouts()
    {
        NodeAnswerTimeouts result;
        result.start = [this](int ms, QObject* owner, std::function<void()> expired) {
            m_waits.push_back({ms, owner, std::move(expired)});
        };
        return result;
    }

    // Waits started and not yet ended by the test (an answered one among
    // them: its end then does nothing).
    std::size_t started() const { return m_waits.size(); }
    // The length asked for by the latest wait; 0 when none.
    int latestMs() const { return m_waits.empty() ? 0 : m_waits.back().ms; }

    // Ends every wait started so far, as the passing of its time would.
    void expireAll()
    {
        std::vector<Wait> waits = std::move(m_waits);
        m_waits.clear();
        for (Wait& wait : waits)
            if (wait.owner)
                wait.expired();
    }

private:
    struct Wait
    {
        int ms = 0;
        QPointer<QObject> owner;
        std::function<void()> expired;
    };
    std::vector<Wait> m_waits;
};

} // namespace TestSupport
