#include "helpers/controller_log_viewer/controller_log_history.h"

#include <algorithm>

namespace {

constexpr char RecordStart = 0x07;
// A first record that came back is held no longer than a record may be
// (the stream bounds one record's bytes at 64 KiB) before it is shown.
constexpr qsizetype MaxHeldFirstRecord = 64 * 1024 + 16;

} // namespace

void ControllerLogHistory::keep(const QByteArray& bytes)
{
    const qsizetype oldEnd = m_base + m_bytes.size();
    m_bytes += bytes;
    const qsizetype end = m_base + m_bytes.size();
    // A record's next start is looked for from its fourth byte on.
    qsizetype search = m_records.empty() ? oldEnd : std::max(oldEnd, m_records.back().at + 3);
    while (search < end) {
        const qsizetype found = m_bytes.indexOf(RecordStart, search - m_base);
        if (found < 0)
            break;
        const qsizetype at = found + m_base;
        if (!m_records.empty())
            m_records.back().length = at - m_records.back().at;
        m_records.push_back({at, 0});
        search = at + 3;
    }
    if (!m_records.empty())
        m_records.back().length = end - m_records.back().at;
    // Whole records go, from the oldest.
    while (m_records.size() > 1 && end - m_records.front().at > MaxBytes)
        m_records.pop_front();
    if (!m_records.empty() && end - m_records.front().at > MaxBytes)
        m_records.clear();
    const qsizetype keptFrom = m_records.empty() ? end : m_records.front().at;
    if (keptFrom > m_base) {
        m_bytes.remove(0, keptFrom - m_base);
        m_base = keptFrom;
    }
}

void ControllerLogHistory::clear()
{
    m_bytes.clear();
    m_base = 0;
    m_records.clear();
    resetResume();
}

void ControllerLogHistory::beginResume()
{
    resetResume();
    m_resuming = !m_records.empty();
}

QByteArrayView ControllerLogHistory::shown(std::size_t index) const
{
    const Record& record = m_records[index];
    return QByteArrayView(m_bytes.constData() + (record.at - m_base), record.length);
}

std::vector<qsizetype> ControllerLogHistory::heldStarts() const
{
    std::vector<qsizetype> starts{0};
    while (true) {
        const qsizetype next = m_held.indexOf(RecordStart, starts.back() + 3);
        if (next < 0 || starts.back() + 3 >= m_held.size())
            break;
        starts.push_back(next);
    }
    return starts;
}

QByteArrayView ControllerLogHistory::held(const std::vector<qsizetype>& starts, std::size_t k) const
{
    const qsizetype end = k + 1 < starts.size() ? starts[k + 1] : m_held.size();
    return QByteArrayView(m_held.constData() + starts[k], end - starts[k]);
}

ControllerLogHistory::Outcome ControllerLogHistory::take(const QByteArray& bytes)
{
    if (!m_resuming)
        return {true, false, bytes};
    m_held += bytes;
    if (m_held.isEmpty())
        return {};
    if (m_held.front() != RecordStart)
        return end(false, 0);
    const std::vector<qsizetype> starts = heldStarts();
    if (!m_selected) {
        // The candidates are chosen by a whole first record: until it is
        // complete, the shown records it might be are too many to tell.
        if (starts.size() == 1) {
            // The shown log's last record alone came again (or continued),
            // and no earlier record is the same.
            const QByteArrayView first = held(starts, 0);
            const std::size_t last = m_records.size() - 1;
            bool earlier = false;
            for (std::size_t i = 0; i < last && !earlier; ++i)
                earlier = shown(i) == first;
            if (!earlier && first.startsWith(shown(last)))
                return end(true, shown(last).size());
            if (!mayBeShown(first) || m_held.size() > MaxHeldFirstRecord)
                return end(false, 0);
            return {};
        }
        selectCandidates(held(starts, 0));
        m_selected = true;
        if (m_alive.empty())
            return end(false, 0);
    }
    compareComplete(starts);
    compareTail(starts);
    return decide();
}

bool ControllerLogHistory::mayBeShown(QByteArrayView first) const
{
    // Still growing, it may become any shown record that it agrees with so
    // far (and, grown past one, only the last, which a stop may have cut).
    const std::size_t last = m_records.size() - 1;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const QByteArrayView record = shown(i);
        const qsizetype common = std::min(first.size(), record.size());
        if (first.first(common) == record.first(common) && (i == last || first.size() <= record.size()))
            return true;
    }
    return false;
}

void ControllerLogHistory::selectCandidates(QByteArrayView first)
{
    const std::size_t last = m_records.size() - 1;
    for (std::size_t i = 0; i < m_records.size() && m_alive.size() < MaxCandidates; ++i) {
        const QByteArrayView record = shown(i);
        // The last record shown may have been cut short by the stop.
        if (record == first || (i == last && first.startsWith(record)))
            m_alive.push_back(i);
    }
}

void ControllerLogHistory::compareComplete(const std::vector<qsizetype>& starts)
{
    const std::size_t complete = starts.size() - 1;
    const std::size_t last = m_records.size() - 1;
    for (std::size_t k = m_compared; k < complete; ++k) {
        const QByteArrayView record = held(starts, k);
        std::vector<std::size_t> alive;
        for (std::size_t i : m_alive) {
            const QByteArrayView mine = shown(i + k);
            if (i + k == last && record.startsWith(mine)) {
                // Every record shown from i came again. A later candidate
                // completes first; an earlier one (a longer run) replaces it.
                m_completed = true;
                m_completedAt = i;
                m_completedRest = starts[k] + mine.size();
            } else if (i + k < last && record == mine) {
                alive.push_back(i);
            } else {
                m_differsAt = std::max(m_differsAt, starts[k]);
            }
        }
        m_alive = std::move(alive);
        m_compared = k + 1;
    }
}

void ControllerLogHistory::compareTail(const std::vector<qsizetype>& starts)
{
    // The last record held may still grow; what it has already must agree.
    const std::size_t k = starts.size() - 1;
    const QByteArrayView tail = held(starts, k);
    const std::size_t last = m_records.size() - 1;
    std::vector<std::size_t> alive;
    for (std::size_t i : m_alive) {
        const QByteArrayView mine = shown(i + k);
        const qsizetype common = std::min(tail.size(), mine.size());
        // A record found longer than a shown one that a record followed
        // differs from it: the next start would have ended it.
        if (tail.first(common) != mine.first(common) || (i + k < last && tail.size() > mine.size())) {
            m_differsAt = std::max(m_differsAt, starts[k]);
        } else if (i + k == last && tail.size() >= mine.size()) {
            // The shown log's last record came again whole; bytes that may
            // follow continue it or begin new records.
            m_completed = true;
            m_completedAt = i;
            m_completedRest = starts[k] + mine.size();
        } else {
            alive.push_back(i);
        }
    }
    m_alive = std::move(alive);
}

ControllerLogHistory::Outcome ControllerLogHistory::decide()
{
    // A longer run still open wins over a shorter one that completed.
    if (m_completed && (m_alive.empty() || m_alive.front() > m_completedAt))
        return end(true, m_completedRest);
    if (!m_completed && m_alive.empty())
        return end(false, m_differsAt);
    return {};
}

ControllerLogHistory::Outcome ControllerLogHistory::settle()
{
    if (!m_resuming)
        return {};
    if (m_held.isEmpty()) {
        resetResume();
        return {};
    }
    if (m_held.front() != RecordStart)
        return end(false, 0);
    if (m_completed)
        return end(true, m_completedRest);
    const bool matchesShown = m_selected ? !m_alive.empty() : mayBeShown(QByteArrayView(m_held));
    if (!matchesShown)
        return end(false, m_differsAt);
    // Only lines shown came again: nothing to show, and the comparison
    // starts afresh when the stream is followed again.
    resetResume();
    return {};
}

ControllerLogHistory::Outcome ControllerLogHistory::end(bool filled, qsizetype from)
{
    Outcome outcome{true, filled, m_held.mid(from)};
    resetResume();
    return outcome;
}

void ControllerLogHistory::resetResume()
{
    m_resuming = false;
    m_held.clear();
    m_selected = false;
    m_alive.clear();
    m_compared = 0;
    m_completed = false;
    m_completedAt = 0;
    m_completedRest = 0;
    m_differsAt = 0;
}
