#pragma once

// The node table's waits for a controller's answer with their end handed
// over by the test: each wait is recorded instead of timed, and ends only
// when the test says so. A test of a controller's silence ends the wait once
// it has seen the request arrive unanswered, and a test of an answer never
// sees a late one on a busy machine taken for silence.

#include "node_network/node_answer_timeouts.h"
#include "support/wait_until.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace TestSupport {

class HandedOverAnswerWaits
{
public:
    using Wait = NodeAnswerTimeouts::Wait;

    // The standard lengths, each wait started through this record; it must
    // outlive the node table given them.
    NodeAnswerTimeouts timeouts()
    {
        NodeAnswerTimeouts result;
        result.start = [this](Wait wait, int ms, QObject* owner, std::function<void()> expired) {
            m_waits.push_back({wait, ms, owner, std::move(expired)});
        };
        return result;
    }

    // The lengths given, each wait a single-shot timer of its owner's event
    // loop, except those of the kinds named: handed over to this record. A
    // test of the keep-alive ends the session's silence itself and leaves
    // every answer to its clock.
    NodeAnswerTimeouts handingOver(NodeAnswerTimeouts timed, std::vector<Wait> kinds)
    {
        timed.start = [this, kinds = std::move(kinds)](Wait wait, int ms, QObject* owner,
                                                       std::function<void()> expired) {
            if (std::find(kinds.begin(), kinds.end(), wait) != kinds.end())
                m_waits.push_back({wait, ms, owner, std::move(expired)});
            else
                QTimer::singleShot(ms, owner, std::move(expired));
        };
        return timed;
    }

    // Waits of the kind (none: answer waits of any kind, the session's
    // clock left out) started and not yet ended by the test (an answered or
    // restarted one among them: its end then does nothing).
    std::size_t started(std::optional<Wait> wait = std::nullopt) const
    {
        return static_cast<std::size_t>(
            std::count_if(m_waits.begin(), m_waits.end(), [&](const Record& r) { return matches(r, wait); }));
    }
    // The length asked for by the latest wait of the kind (none: answer
    // wait of any kind); 0 when none.
    int latestMs(std::optional<Wait> wait = std::nullopt) const
    {
        for (auto it = m_waits.rbegin(); it != m_waits.rend(); ++it)
            if (matches(*it, wait))
                return it->ms;
        return 0;
    }

    // The session's own clock (its connection coming up, its keep-alive,
    // the unit naming itself on it),
    // which a test ends by its kind only: a test of an answer's wait ends
    // every wait, and must not drop the session for silence with them.
    static bool isSessionClock(Wait wait)
    {
        return wait == Wait::Connect || wait == Wait::KeepAlive || wait == Wait::Silence || wait == Wait::Identity;
    }

    // The keep-alive's time passes (once more for a session heard from
    // meanwhile) until its request went out and its answer is awaited;
    // false when none went out within the bound.
    bool passKeepAlive(int timeoutMs)
    {
        return waitUntil(
            [&] {
                expire(Wait::KeepAlive);
                return started(Wait::Silence) > 0;
            },
            timeoutMs);
    }

    // Ends every answer wait started so far, as the passing of its time
    // would; the session's own clock goes on.
    void expireAll() { expire(std::nullopt); }
    // Ends every wait of the kind started so far; the others go on.
    void expire(std::optional<Wait> wait)
    {
        std::vector<Record> ending;
        std::vector<Record> kept;
        for (Record& record : m_waits) {
            (matches(record, wait) ? ending : kept).push_back(std::move(record));
        }
        m_waits = std::move(kept);
        for (Record& record : ending)
            if (record.owner)
                record.expired();
    }

private:
    struct Record
    {
        Wait wait = Wait::Request;
        int ms = 0;
        QPointer<QObject> owner;
        std::function<void()> expired;
    };
    static bool matches(const Record& record, std::optional<Wait> wait)
    {
        return wait ? record.wait == *wait : !isSessionClock(record.wait);
    }
    std::vector<Record> m_waits;
};

} // namespace TestSupport
