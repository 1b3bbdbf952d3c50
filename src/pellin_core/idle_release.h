#pragma once

// What the GUI thread lets go of after an edit and need not free at once:
// the old revisions of the objects a large edit replaced, whose destruction
// can take tens of milliseconds. Freeing them inside the edit's delivery
// held the views' update and paint behind it. Kept here, they are freed
// once the event loop has had a short while without new ones, a slice at a
// time, each slice short enough that a key or a paint queued behind it is
// not held; the slices follow each other until nothing is left, so memory
// does not grow under a stream of edits.
//
// GUI thread only: the owner, and every call.

#include <QTimer>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

class IdleRelease
{
public:
    // The quiet time before the first slice, and the longest a slice frees.
    explicit IdleRelease(std::chrono::milliseconds delay = std::chrono::milliseconds(40),
                         std::chrono::microseconds slice = std::chrono::microseconds(2000));
    // Whatever is left is freed now.
    ~IdleRelease();
    IdleRelease(const IdleRelease&) = delete;
    IdleRelease& operator=(const IdleRelease&) = delete;

    // Holds a reference until a slice drops it; null is ignored.
    void keep(std::shared_ptr<const void> object);
    std::size_t pending() const { return m_kept.size(); }
    // Drops every reference at once.
    void releaseAll();

private:
    void releaseSlice();

    std::chrono::milliseconds m_delay;
    std::chrono::microseconds m_slice;
    // Dropped from the back, in the reverse of the order kept.
    std::vector<std::shared_ptr<const void>> m_kept;
    QTimer m_timer;
};
