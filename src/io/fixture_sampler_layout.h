#pragma once

// The default grid of a fixture sampler, from the plan: the fixtures of the
// sampler's owner (a group, or a space with its sub-spaces) at their plan
// positions, their common bounds, a cell from the finest spacing of their
// elements, and the columns and rows that cover the bounds. When every
// fixture has one rotation the grid is turned with them; otherwise it is
// upright with square cells. The fixture-sampler commands and editor start
// from it.

#include "appengine/usage_tracker/fixture_sampler_items.h"
#include "io/agreement_tracker.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class FixtureSamplerLayout
{
public:
    using Item = FixtureSamplerItem;
    // The fixtures placed directly in a space (samplerItemsOfSpace, or a copy
    // of its result a caller keeps while nothing can change them).
    using SpaceItems = std::function<const std::vector<Item>&(std::uint32_t spaceId)>;

    static constexpr std::uint16_t EmptyGridCount = 32;

    // Reads the sampler's owner from the usage tracker and lays out its
    // fixtures; any other owner gives no items.
    explicit FixtureSamplerLayout(std::uint32_t samplerId);
    // No owner, no items (items are added, then computeLayout called).
    FixtureSamplerLayout() = default;

    void addGroupItems(std::uint32_t groupId);
    // The space's own fixtures at offset, then each sub-space's at offset plus
    // the sub-space's position, down the tree (a cycle is walked once).
    void addSpaceItems(std::uint32_t spaceId, QPointF offset);
    void addSpaceItems(std::uint32_t spaceId, QPointF offset, const SpaceItems& spaceItems);
    void addItems(const std::vector<Item>& items, QPointF offset);
    void computeLayout();

    std::uint32_t ownerArray() const { return m_ownerArray; }
    std::uint32_t ownerId() const { return m_ownerId; }
    const std::vector<Item>& items() const { return m_items; }
    QPointF centre() const { return m_centre; }
    QSizeF size() const { return m_size; }
    std::int32_t rotation() const { return m_rotation; }
    std::uint16_t columns() const { return m_columns; }
    std::uint16_t rows() const { return m_rows; }
    // The cell computeLayout chose (at least 1 by 1).
    QSizeF cell() const { return m_cell; }

private:
    void addSpaceItems(std::uint32_t spaceId, QPointF offset, const SpaceItems& spaceItems,
                       std::set<std::uint32_t>& visited);

    std::uint32_t m_ownerArray = 0xFFFFFFFFu;
    std::uint32_t m_ownerId = 0xFFFFFFFFu;
    std::vector<Item> m_items;
    std::uint32_t m_minSpacingX = 0xFFFFFFFFu;
    std::uint32_t m_minSpacingY = 0xFFFFFFFFu;
    LxEngine::AgreementTracker<std::int32_t> m_rotations;
    QPointF m_centre;
    QSizeF m_size{-1, -1};
    std::int32_t m_rotation = 0;
    std::uint16_t m_columns = 1;
    std::uint16_t m_rows = 1;
    QSizeF m_cell{1, 1};
};
