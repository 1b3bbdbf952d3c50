#pragma once

// One content of a matrix. Owners frame it with tag 178.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/core/pixel_matrix_context.h"
#include "model/core/user_object_id.h"

#include <QPoint>
#include <QRect>
#include <boost/container/small_vector.hpp>

#include <cstdint>

class PixmatFixtureInfo
{
public:
    ARCHIVE_RECORD_CODE(PixmatFixtureInfo, 178)

    PixmatFixtureInfo() = default;
    PixmatFixtureInfo(const PixelMatrixContentKey& key, const QPoint& position, std::uint16_t rotation = 0)
        : fixture(key.fixture)
        , element(key.element)
        , position(position)
        , rotation(rotation)
    {
    }

    // A loaded content starts with stale fixel positions.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // A single-element content covers one cell: kept inline, so copying a
    // matrix of element contents allocates nothing per content.
    using Cells = boost::container::small_vector<QPoint, 1>;

    PixelMatrixContentKey getKey() const { return {fixture, element}; }
    bool isWholeFixture() const { return element == PixelMatrixContentKey::WholeFixture; }

    // The cells the content covers, in the fixture's element order, brought up to date first.
    const Cells& getFixelPositions(const PixelMatrixContext& context) const;
    const Cells& getFixelPositions(Archive::DatabaseId databaseId = 0) const;
    void cacheFixelPositions(const PixelMatrixContext& context) const;
    // The cells as they are, stale or not.
    const Cells& getCachedFixelPositions() const { return fixelPositions; }
    bool arePositionsStale() const { return positionsStale; }
    void markPositionsStale() { positionsStale = true; }
    void moveBy(const QPoint& offset);

    // (minimum column, minimum row, maximum column, maximum row) of the cells as
    // they are; an empty list gives (2147483647, 2147483647, -2147483648, -2147483648).
    QRect getBoundingRect() const;

    // Fixture, element, position and rotation, and the up-to-date fixel positions.
    bool equals(const PixmatFixtureInfo& other, const PixelMatrixContext& context) const;
    // The same against the current database.
    bool operator==(const PixmatFixtureInfo& other) const { return equals(other, DatabasePixelMatrixContext()); }

    std::uint32_t fixture = 0xFFFFFFFFu;
    std::uint32_t element = PixelMatrixContentKey::WholeFixture;
    QPoint position;
    std::uint16_t rotation = 0;

private:
    mutable Cells fixelPositions;
    mutable bool positionsStale = true;
};
