/*
 * Owns guides in a limited number of slots, the slot index being the guide's id, with a bit vector
 * marking the slots in use. An added guide has its signals relayed under that id until it is
 * removed. Beside each guide an unrounded position is kept, which resizing scales so that rounding
 * errors do not build up. The entries and the bit vector must keep the same length.
 */
#include "scheduling/views/mouse_area_guide_cache.h"

#include <cmath>

namespace {

// Height for horizontal guides, width for the others; -1 for no extent yet.
int axisExtent(const QSize& size, int orientation)
{
    if (size.width() < 0 || size.height() < 0)
        return -1;
    return orientation == Qt::Horizontal ? size.height() : size.width();
}

} // namespace

MouseAreaGuideCache::MouseAreaGuideCache(std::size_t capacity, QObject* parent)
    : QObject(parent), m_entries(capacity), m_usedIds(capacity)
{
}

MouseAreaGuideCache::~MouseAreaGuideCache()
{
    // The guides go without signals: nobody may hear from a half-destroyed cache.
    for (Entry& entry : m_entries) {
        if (entry.guide)
            entry.guide->disconnect(this);
    }
}

bool MouseAreaGuideCache::hasGuide(int id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < m_usedIds.size() && m_usedIds.test(id);
}

MouseAreaGuide* MouseAreaGuideCache::guide(int id) const
{
    if (!hasGuide(id))
        return nullptr;
    return m_entries.at(id).guide.get();
}

void MouseAreaGuideCache::follow(MouseAreaGuide* guide)
{
    // Captured by value, so the relay stays bound to this slot; it has to be cut before the slot
    // serves another guide.
    const int id = guide->id();
    connect(guide, &MouseAreaGuide::positionChanged, this, [this, id](int from, int to) {
        // A move made on the guide itself replaces the unrounded position, and later scaling
        // starts from the new one.
        m_entries.at(id).exactPosition = to;
        emit positionChanged(id, from, to);
    });
    connect(guide, &MouseAreaGuide::draggingChanged, this, [this, id](bool on) { emit draggingChanged(id, on); });
    connect(guide, &MouseAreaGuide::visibilityChanged, this, [this, id](bool on) { emit visibilityChanged(id, on); });
    connect(guide, &MouseAreaGuide::stateChanged, this, [this, id] { emit stateChanged(id); });
}

int MouseAreaGuideCache::addGuide(std::unique_ptr<MouseAreaGuide>& guide)
{
    if (!guide)
        return -1;
    // The lowest free id is used, so ids return after removals: with 0, 1 and 3 taken, the next is
    // 2.
    const std::size_t free = (~m_usedIds).find_first();
    if (free == Pellin::Bitvector::npos)
        return -1;
    const int extent = axisExtent(m_size, guide->orientation());
    // With an extent of 100, position 99 is the last one accepted. Before there is an extent any
    // position passes, and setSize sorts them out later. A refusal leaves the guide with the
    // caller.
    if (extent >= 0 && guide->position() >= extent)
        return -1;
    const int id = static_cast<int>(free);
    // Set before follow, which reads the id for its connections.
    guide->m_id = id;
    m_usedIds.set(free);
    follow(guide.get());
    m_entries.at(free).exactPosition = guide->position();
    m_entries.at(free).guide = std::move(guide);
    emit guideAdded(id);
    return id;
}

std::unique_ptr<MouseAreaGuide> MouseAreaGuideCache::takeGuide(int id)
{
    if (!hasGuide(id) || !m_entries.at(id).guide)
        return nullptr;
    std::unique_ptr<MouseAreaGuide> guide = std::move(m_entries.at(id).guide);
    guide->disconnect(this);
    // Freed before the signal, so a listener no longer finds the guide under this id, whereas
    // dropGuide keeps it reachable during the signal.
    m_usedIds.reset(id);
    emit guideRemoved(id);
    guide->m_id = -1;
    return guide;
}

void MouseAreaGuideCache::dropGuide(int id)
{
    emit guideRemoved(id); // while the guide still exists and carries its id
    std::unique_ptr<MouseAreaGuide> guide = std::move(m_entries.at(id).guide);
    m_usedIds.reset(id);
    if (guide)
        guide->disconnect(this);
}

void MouseAreaGuideCache::setCapacity(std::size_t capacity)
{
    // Ignores the largest size_t, which is what -1 converts to.
    if (capacity == static_cast<std::size_t>(-1))
        return;
    // Guides go before the vectors shrink, as dropGuide still needs their entries and bits. From
    // 20 down to 5, ids 5 to 19 are dropped and the rest keep theirs.
    for (std::size_t id = capacity; id < m_usedIds.size(); ++id) {
        if (m_usedIds.test(id))
            dropGuide(static_cast<int>(id));
    }
    m_usedIds.resize(capacity);
    m_entries.resize(capacity);
}

void MouseAreaGuideCache::setSize(const QSize& size)
{
    if (size == m_size)
        return;
    const QSize old = m_size;
    // Stored even when invalid, so the next valid size counts as a first extent: after 200,
    // invalid and 100, a guide at 80 stays unscaled and one at 150 is dropped.
    m_size = size;
    if (size.width() < 0 || size.height() < 0)
        return;
    for (std::size_t id = 0; id < m_entries.size(); ++id) {
        if (!m_usedIds.test(id) || !m_entries[id].guide)
            continue;
        Entry& entry = m_entries[id];
        MouseAreaGuide& guide = *entry.guide;
        const int newExtent = axisExtent(size, guide.orientation());
        const int oldExtent = axisExtent(old, guide.orientation());
        if (oldExtent < 0) {
            // The first extent: what lies beyond it goes, announced like
            // every removal so that no selection or hover keeps it.
            if (guide.position() >= newExtent)
                dropGuide(static_cast<int>(id));
            continue;
        }
        if (oldExtent == 0)
            continue; // nothing to scale from: the guide keeps its place
        // Going from extent 100 to 33 and back, a guide at 50 becomes 16.5, shown as 17, and
        // returns to 50; scaling the rounded 17 would give 52.
        entry.exactPosition = newExtent * entry.exactPosition / oldExtent;
        // Without the block, the relay in follow would overwrite the unrounded position with the
        // rounded one. Listeners therefore get no positionChanged from a resize.
        const bool blocked = guide.blockSignals(true);
        guide.setPosition(static_cast<int>(std::round(entry.exactPosition)));
        guide.blockSignals(blocked);
    }
}
