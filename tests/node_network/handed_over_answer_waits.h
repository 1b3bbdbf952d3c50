#pragma once

// The node table's waits for a controller's answer with their end handed
// over by the test: each wait is recorded instead of timed, and ends only
// when the test says so. A test of a controller's silence ends the wait once
// it has seen the request arrive unanswered, and a test of an answer never
// sees a late one on a busy machine taken for silence.

#include "node_network/node_answer_timeouts.h"

#include <QObject>
#include <QPointer>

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

    // Waits of the kind (none: of any kind) started and not yet ended by the
    // test (an answered or restarted one among them: its end then does
    // nothing).
    std::size_t started(std::optional<Wait> wait = std::nullopt) const
    {
        return static_cast<std::size_t>(
            std::count_if(m_waits.begin(), m_waits.end(), [&](const Record& r) { return !wait || r.wait == *wait; }));
    }
    // The length asked for by the latest wait of the kind (none: of any
    // kind); 0 when none.
    int latestMs(std::optional<Wait> wait = std::nullopt) const
    {
        for (auto it = m_waits.rbegin(); it != m_waits.rend(); ++it)
            if (!wait || it->wait == *wait)
                return it->ms;
        return 0;
    }

    // Ends every wait started so far, as the passing of its time would.
    void expireAll() { expire(std::nullopt); }
    // Ends every wait of the kind started so far; the others go on.
    void expire(std::optional<Wait> wait)
    {
        std::vector<Record> ending;
        std::vector<Record> kept;
        for (Record& record : m_waits)
            (!wait || record.wait == *wait ? ending : kept).push_back(std::move(record));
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
    std::vector<Record> m_waits;
};

} // namespace TestSupport
