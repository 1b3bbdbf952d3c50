/*
 * Keeps one tiling pixmap per pair of colours and cell size in a process-wide map and counts the
 * brushes that use it. Each constructor and assignment passes through acquire, which makes or
 * reuses the pixmap and sets it as the brush's texture; release gives the count back and drops the
 * entry at zero. Both rebuild the key from the brush's members, so these may change only between a
 * release and an acquire.
 */
#include "pellin_core/gui/checkerboard_brush.h"

#include <QPainter>
#include <QPixmap>

#include <map>
#include <memory>
#include <tuple>

namespace {

using Key = std::tuple<QRgb, QRgb, int>;

struct CachedPixmap
{
    std::unique_ptr<QPixmap> pixmap;
    int useCount = 0;
};

// Brushes may outlive the cache at program exit (static brushes elsewhere):
// they then find it gone and do nothing.
bool cacheAlive = false;

struct Cache
{
    Cache() { cacheAlive = true; }
    ~Cache() { cacheAlive = false; }
    std::map<Key, CachedPixmap> entries;
};

Cache cache;

std::unique_ptr<QPixmap> makePixmap(const QColor& first, const QColor& second, int cell)
{
    auto pixmap = std::make_unique<QPixmap>(2 * cell, 2 * cell);
    pixmap->fill(first);
    QPainter painter(pixmap.get());
    // Two squares on the diagonal are enough, as the texture repeats: a cell of 8 gives a 16 by 16
    // pixmap with squares at (0, 0) and (8, 8).
    painter.fillRect(0, 0, cell, cell, second);
    painter.fillRect(cell, cell, cell, cell, second);
    return pixmap;
}

} // namespace

CheckerboardBrush::CheckerboardBrush(const QColor& first, const QColor& second, int cellSize)
    : m_first(first)
    , m_second(second)
    , m_cellSize(cellSize < 1 ? 1 : cellSize)
{
    acquire();
}

CheckerboardBrush::CheckerboardBrush(int cellSize)
    : CheckerboardBrush(QColor(128, 128, 128), QColor(192, 192, 192), cellSize)
{
}

CheckerboardBrush::CheckerboardBrush(const CheckerboardBrush& other)
    : QBrush(other)
    , m_first(other.m_first)
    , m_second(other.m_second)
    , m_cellSize(other.m_cellSize)
{
    // The copied QBrush already has the texture, but the copy must be counted too, since its
    // destructor releases once.
    acquire();
}

CheckerboardBrush& CheckerboardBrush::operator=(const CheckerboardBrush& other)
{
    if (this == &other)
        return *this;
    release();
    m_first = other.m_first;
    m_second = other.m_second;
    m_cellSize = other.m_cellSize;
    acquire();
    return *this;
}

CheckerboardBrush::~CheckerboardBrush()
{
    release();
}

void CheckerboardBrush::acquire()
{
    if (!cacheAlive)
        return;
    CachedPixmap& entry = cache.entries[Key(m_first.rgba(), m_second.rgba(), m_cellSize)];
    if (!entry.pixmap)
        entry.pixmap = makePixmap(m_first, m_second, m_cellSize);
    ++entry.useCount;
    setTexture(*entry.pixmap);
}

void CheckerboardBrush::release()
{
    if (!cacheAlive)
        return;
    const auto found = cache.entries.find(Key(m_first.rgba(), m_second.rgba(), m_cellSize));
    if (found == cache.entries.end())
        return;
    if (--found->second.useCount <= 0)
        cache.entries.erase(found);
}

int CheckerboardBrush::cachedPixmapCount()
{
    return cacheAlive ? static_cast<int>(cache.entries.size()) : 0;
}
