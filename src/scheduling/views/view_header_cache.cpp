/*
 * Keeps a builder and its header together for each orientation, so that an entry always has both:
 * null ones from the constructor or resetBuilder, others from setBuilder. Both setters call
 * headerRemoved while the old pair is still in place and headerAdded once the new pair is.
 */
#include "scheduling/views/view_header_cache.h"

#include "scheduling/views/view_header.h"
#include "scheduling/views/view_header_builder.h"

#include <stdexcept>

namespace Scheduling {

namespace {

// Qt::Horizontal (1) gives 0 and Qt::Vertical (2) gives 1; anything else throws before it can
// index the array.
std::size_t entryIndex(int orientation)
{
    if (orientation != Qt::Horizontal && orientation != Qt::Vertical)
        throw std::out_of_range("header orientation");
    return orientation == Qt::Horizontal ? 0 : 1;
}

} // namespace

ViewHeaderCache::ViewHeaderCache()
{
    // No hook runs here: a call from this constructor would not reach a derived class's override.
    for (const int orientation : {int(Qt::Horizontal), int(Qt::Vertical)}) {
        Entry& e = m_entries[entryIndex(orientation)];
        e.builder = std::make_unique<NullHeaderBuilder>(orientation);
        e.header = e.builder->createHeader();
    }
}

ViewHeaderCache::~ViewHeaderCache() = default;

const ViewHeaderCache::Entry& ViewHeaderCache::entry(int orientation) const
{
    return m_entries[entryIndex(orientation)];
}

void ViewHeaderCache::setBuilder(std::unique_ptr<ViewHeaderBuilder>& builder)
{
    if (!builder)
        return;
    // Made first, since only the header tells the band; if createHeader throws, the old pair
    // stays.
    std::shared_ptr<ViewHeader> header = builder->createHeader();
    const int orientation = header->orientation();
    headerRemoved(orientation);
    Entry& e = m_entries[entryIndex(orientation)];
    e.header = std::move(header);
    std::swap(e.builder, builder);
    headerAdded(orientation);
}

void ViewHeaderCache::resetBuilder(int orientation)
{
    // Computed before the hook, so a bad orientation throws with nothing announced or changed.
    const std::size_t index = entryIndex(orientation);
    headerRemoved(orientation);
    Entry& e = m_entries[index];
    e.builder = std::make_unique<NullHeaderBuilder>(orientation);
    e.header = e.builder->createHeader();
    headerAdded(orientation);
}

ViewHeader* ViewHeaderCache::header(int orientation) const
{
    return entry(orientation).header.get();
}

ViewHeaderBuilder* ViewHeaderCache::builder(int orientation) const
{
    return entry(orientation).builder.get();
}

QSize ViewHeaderCache::headerSizes() const
{
    const ViewHeader& vertical = *entry(Qt::Vertical).header;
    const ViewHeader& horizontal = *entry(Qt::Horizontal).header;
    return QSize(vertical.isVisible() ? vertical.size() : 0, horizontal.isVisible() ? horizontal.size() : 0);
}

} // namespace Scheduling
