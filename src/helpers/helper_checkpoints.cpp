/*
 * Keeps the checkpoints and derives their states from the helper's history. updateProgress matches
 * from the front, so the reached checkpoints always form an unbroken run at the start, which
 * lastReachedPage and pagesBefore build on.
 */
#include "helpers/helper_checkpoints.h"

HelperCheckpoints::HelperCheckpoints(QObject* parent) : QObject(parent) {}

void HelperCheckpoints::setCheckpoints(const std::vector<HelperCheckpoint>& checkpoints)
{
    m_checkpoints = checkpoints;
    // Earlier progress is dropped here and returns only with the next updateProgress.
    for (HelperCheckpoint& checkpoint : m_checkpoints)
        checkpoint.state = HelperCheckpointState::Ahead;
    emit checkpointsReset();
}

std::optional<HelperCheckpointState> HelperCheckpoints::stateOf(HelperPageHandle page) const
{
    for (const HelperCheckpoint& checkpoint : m_checkpoints)
        if (checkpoint.page == page)
            return checkpoint.state;
    // No value means the page is no checkpoint, which differs from one still Ahead.
    return std::nullopt;
}

HelperPageHandle HelperCheckpoints::pageAt(int index) const
{
    return index >= 0 && index < count() ? m_checkpoints[static_cast<std::size_t>(index)].page : nullptr;
}

HelperPageHandle HelperCheckpoints::lastReachedPage() const
{
    for (auto it = m_checkpoints.rbegin(); it != m_checkpoints.rend(); ++it)
        if (it->state != HelperCheckpointState::Ahead)
            return it->page;
    return nullptr;
}

QList<HelperPageHandle> HelperCheckpoints::pagesBefore(HelperPageHandle page) const
{
    QList<HelperPageHandle> pages;
    bool collecting = false;
    for (const HelperCheckpoint& checkpoint : m_checkpoints) {
        // Tested before collecting, which leaves the page itself out. With A Passed and B, C, D
        // Ahead, asking for D gives B and C, asking for B or A gives nothing.
        if (checkpoint.page == page)
            return collecting ? pages : QList<HelperPageHandle>();
        if (checkpoint.state == HelperCheckpointState::Ahead)
            collecting = true;
        if (collecting)
            pages.append(checkpoint.page);
    }
    // The page is no checkpoint, so what was collected is dropped.
    return {};
}

void HelperCheckpoints::updateProgress(const QList<HelperPageHandle>& pages)
{
    std::size_t cursor = 0;
    if (!pages.isEmpty()) {
        const HelperPageHandle last = pages.last();
        for (HelperPageHandle page : pages) {
            if (cursor >= m_checkpoints.size())
                break;
            // For checkpoints A, B, C, the history A, X, B gives Passed, Current, Ahead. The
            // history A, C leaves the cursor at B, so C stays Ahead although it was visited.
            if (page == m_checkpoints[cursor].page) {
                m_checkpoints[cursor].state = page == last ? HelperCheckpointState::Current
                                                           : HelperCheckpointState::Passed;
                ++cursor;
            }
        }
    }
    for (; cursor < m_checkpoints.size(); ++cursor)
        m_checkpoints[cursor].state = HelperCheckpointState::Ahead;
    emit progressChanged();
}
