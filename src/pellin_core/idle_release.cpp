#include "pellin_core/idle_release.h"

#include <QElapsedTimer>

IdleRelease::IdleRelease(std::chrono::milliseconds delay, std::chrono::microseconds slice)
    : m_delay(delay)
    , m_slice(slice)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { releaseSlice(); });
}

IdleRelease::~IdleRelease()
{
    releaseAll();
}

void IdleRelease::keep(std::shared_ptr<const void> object)
{
    if (!object)
        return;
    m_kept.push_back(std::move(object));
    // Started once and not restarted by later ones: under a stream of edits
    // the slices still come.
    if (!m_timer.isActive())
        m_timer.start(m_delay);
}

void IdleRelease::releaseAll()
{
    m_timer.stop();
    // Taken out first: a destructor that keeps something else finds the
    // list in order.
    std::vector<std::shared_ptr<const void>> kept;
    kept.swap(m_kept);
    kept.clear();
}

void IdleRelease::releaseSlice()
{
    if (m_kept.empty())
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 budget = std::chrono::nanoseconds(m_slice).count();
    // One at least, whatever the budget: the slices always come to an end.
    do {
        // Moved out before it is dropped: the list is whole while it frees.
        std::shared_ptr<const void> last = std::move(m_kept.back());
        m_kept.pop_back();
        last.reset();
    } while (!m_kept.empty() && elapsed.nsecsElapsed() < budget);
    if (!m_kept.empty())
        m_timer.start(0);
}
