#pragma once

// Whether the fixture array being painted can be created as it stands: it
// may hold more fixtures than the project has room for (its free fixtures,
// fixture instances and fixture elements), and a fixture may stand outside
// the array's parent space. Neither is refused while the user edits; the
// flags disable the commit and the tool says why.

#include "model/core/fixture_model_key.h"
#include "plan/geometry/fixture_array.h"

#include <QObject>
#include <QPointF>
#include <QPolygonF>

#include <cstdint>
#include <vector>

class FixtureArrayErrorStatus : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t Unlimited = 0xFFFFFFFFu;

    FixtureArrayErrorStatus() = default;

    bool exceeded() const { return m_exceeded; }
    bool outside() const { return m_outside; }
    std::uint32_t capacity() const { return m_capacity; }
    std::int32_t spaceId() const { return m_spaceId; }

    // The number of fixtures of the model the project still takes: the
    // least of its free fixtures, free instances and free elements divided
    // by the model's elements. A model the project lacks, or one without
    // elements, puts no limit through the elements. Emits nothing; the next
    // count check compares against it.
    void updateCapacity(const FixtureModelKey& key);
    // For tests and tools that know the room left.
    void setCapacity(std::uint32_t capacity) { m_capacity = capacity; }
    void setFixtureCount(std::int64_t count);
    // Walks the elements (offset plus the array's position in its space)
    // and stops at the first that lies outside the space.
    void checkInsideSpace(const std::vector<FixtureArray::Element>& elements, const QPointF& localPosition);
    // A point in the space's own coordinates; false for a space that is
    // not there.
    bool isInsideSpace(const QPointF& point) const;
    // Neither signals.
    void setSpace(std::int32_t spaceId);
    void clear();

signals:
    void errorDisplayChanged();

private:
    void setFlag(bool& flag, bool value);
    void refreshOutline();

    bool m_exceeded = false;
    bool m_outside = false;
    std::uint32_t m_capacity = 0;
    std::int32_t m_spaceId = -1;
    // The space's outline in its own coordinates, read once per check.
    QPolygonF m_outline;
    bool m_hasSpace = false;
};
