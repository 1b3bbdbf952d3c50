/*
 * Collects the fixtures of a sampler's owner at their plan positions and derives a grid that
 * covers them. The constructor finds the owner and gathers its items, walking a space's tree with
 * the offset growing at each level; a caller that fills the layout itself uses the add methods and
 * must then call computeLayout. Adding also records the finest spacing and whether the rotations
 * agree, and computeLayout turns these and the items' rectangles into centre, size, cell and
 * counts.
 */
#include "io/fixture_sampler_layout.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/space.h"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// Starts inverted, minimum above maximum, so that the first point sets all four limits. Both axes
// are extended together, hence isEmpty needs to look at x only. A single point gives a size of 0
// by 0 but is not empty.
class Bounds
{
public:
    void extend(const QPointF& point)
    {
        m_minX = std::min(m_minX, point.x());
        m_maxX = std::max(m_maxX, point.x());
        m_minY = std::min(m_minY, point.y());
        m_maxY = std::max(m_maxY, point.y());
    }
    void extend(const QPolygonF& corners)
    {
        for (const QPointF& corner : corners)
            extend(corner);
    }
    bool isEmpty() const { return m_minX > m_maxX; }
    QPointF centre() const { return isEmpty() ? QPointF() : QPointF((m_minX + m_maxX) / 2, (m_minY + m_maxY) / 2); }
    QSizeF size() const { return isEmpty() ? QSizeF(0, 0) : QSizeF(m_maxX - m_minX, m_maxY - m_minY); }

private:
    double m_minX = std::numeric_limits<double>::max();
    double m_maxX = -std::numeric_limits<double>::max();
    double m_minY = std::numeric_limits<double>::max();
    double m_maxY = -std::numeric_limits<double>::max();
};

// The fixture's own rectangle centred on the origin.
QRectF itemRect(const FixtureSamplerItem& item)
{
    // Elements sit at the ends, so the width counts gaps: 4 columns at spacing 10 give 30, from
    // -15 to 15. Zero columns count as one, with no width.
    const double width = double(item.spacingX) * (std::max<int>(item.columns, 1) - 1);
    const double height = double(item.spacingY) * (std::max<int>(item.rows, 1) - 1);
    return QRectF(-width / 2, -height / 2, width, height);
}

QTransform turn(double degrees)
{
    QTransform transform;
    transform.rotate(degrees);
    return transform;
}

// floor(round(extent) / cell) + 1 cells, at most what 16 bits hold; a
// non-finite extent (a damaged position) counts as none.
std::uint16_t cellCount(double extent, double cell)
{
    if (!std::isfinite(extent) || extent < 0)
        extent = 0;
    // Rounding first absorbs the error left by turning positions: 29.9999 over a cell of 10
    // becomes 30 and gives 4 cells, where the floor alone would give 3.
    const double count = std::floor(std::round(extent) / cell) + 1;
    return static_cast<std::uint16_t>(std::min(count, 65535.0));
}

} // namespace

FixtureSamplerLayout::FixtureSamplerLayout(std::uint32_t samplerId)
{
    const UsageTracker::ObjectRef owner = UsageTracker::getFixtureSamplerOwner(samplerId);
    m_ownerArray = owner.arrayId;
    m_ownerId = owner.objectId;
    if (m_ownerArray == ProjectArrays::Group)
        addGroupItems(m_ownerId);
    else if (m_ownerArray == ProjectArrays::Space)
        addSpaceItems(m_ownerId, QPointF(0, 0));
    computeLayout();
}

void FixtureSamplerLayout::addGroupItems(std::uint32_t groupId)
{
    addItems(samplerItemsOfGroup(groupId), QPointF(0, 0));
}

void FixtureSamplerLayout::addSpaceItems(std::uint32_t spaceId, QPointF offset)
{
    // The callback returns a reference, so its result needs a home that outlives the call. The
    // next call overwrites it, but addItems has copied the items before the walk goes deeper.
    std::vector<Item> read;
    addSpaceItems(spaceId, offset, [&read](std::uint32_t id) -> const std::vector<Item>& {
        read = samplerItemsOfSpace(id);
        return read;
    });
}

void FixtureSamplerLayout::addSpaceItems(std::uint32_t spaceId, QPointF offset, const SpaceItems& spaceItems)
{
    std::set<std::uint32_t> visited;
    addSpaceItems(spaceId, offset, spaceItems, visited);
}

void FixtureSamplerLayout::addSpaceItems(std::uint32_t spaceId, QPointF offset, const SpaceItems& spaceItems,
                                         std::set<std::uint32_t>& visited)
{
    // Kept by id, not by an array as large as the id: an owner id read from
    // a damaged project may be anywhere in 32 bits.
    if (!visited.insert(spaceId).second)
        return;
    addItems(spaceItems(spaceId), offset);
    const auto children = UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Children);
    for (auto bit = children.find_first(); bit != Pellin::Bitvector::npos; bit = children.find_next(bit)) {
        const auto child = static_cast<std::uint32_t>(bit);
        if (const auto space = Archive::findCommittedObject<Space>(child))
            addSpaceItems(child, offset + space->getLocation().position, spaceItems, visited);
    }
}

void FixtureSamplerLayout::addItems(const std::vector<Item>& items, QPointF offset)
{
    for (Item item : items) {
        item.position += offset;
        m_minSpacingX = std::min(m_minSpacingX, item.spacingX);
        m_minSpacingY = std::min(m_minSpacingY, item.spacingY);
        m_rotations.add(item.rotation);
        m_items.push_back(item);
    }
}

void FixtureSamplerLayout::computeLayout()
{
    if (m_items.empty()) {
        // Without items a space still gets the centre and size of its outline; for other owners
        // the size stays at -1 by -1.
        if (m_ownerArray == ProjectArrays::Space) {
            if (const auto space = Archive::findCommittedObject<Space>(m_ownerId)) {
                const std::vector<QPointF>& outline = space->getOutline();
                const QRectF bounds = QPolygonF(QList<QPointF>(outline.begin(), outline.end())).boundingRect();
                m_centre = bounds.center();
                m_size = bounds.size();
            }
        }
        m_columns = EmptyGridCount;
        m_rows = EmptyGridCount;
        return;
    }

    Bounds bounds;
    double cellX = 0;
    double cellY = 0;
    if (m_rotations.allEqual()) {
        m_rotation = m_rotations.value();
        // Turning the positions by the opposite angle puts the fixtures' common axes along x and
        // y, so their rectangles can be merged unturned. The resulting centre lies in that turned
        // frame and is turned back to the plan below.
        const QTransform back = turn(-m_rotation);
        for (const Item& item : m_items)
            bounds.extend(QPolygonF(itemRect(item).translated(back.map(item.position))));
        m_centre = turn(m_rotation).map(bounds.centre());
        cellX = m_minSpacingX;
        cellY = m_minSpacingY;
    } else {
        m_rotation = 0;
        for (const Item& item : m_items) {
            // Qt applies the left factor first: the rectangle is turned about its own centre, then
            // moved to its position.
            const QTransform place = turn(item.rotation) * QTransform::fromTranslate(item.position.x(), item.position.y());
            bounds.extend(place.map(QPolygonF(itemRect(item))));
        }
        m_centre = bounds.centre();
        cellX = cellY = std::min(m_minSpacingX, m_minSpacingY);
    }
    // Fixtures at one spot have no spacing: a cell of at least one unit
    // keeps the grid finite.
    cellX = std::max(cellX, 1.0);
    cellY = std::max(cellY, 1.0);
    m_cell = QSizeF(cellX, cellY);
    const QSizeF extent = bounds.size();
    m_columns = cellCount(extent.width(), cellX);
    m_rows = cellCount(extent.height(), cellY);
    // Whole cells, not the bare extent: 4 columns of 10 make 40 around elements that span 30,
    // which leaves half a cell beyond the outer ones on each side.
    m_size = QSizeF(m_columns * cellX, m_rows * cellY);
}
