/*
 * Keeps two error flags for an array being edited: too many fixtures, and a fixture outside the
 * space. updateCapacity has to run before setFixtureCount, which compares against the stored
 * capacity. Both checks go through setFlag, which signals only on a change.
 */
#include "plan/geometry/fixture_array_error_status.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "operations/space_geometry.h"

#include <algorithm>

namespace {

// Saturates at Unlimited instead of letting a larger 64-bit count wrap to a small one.
std::uint32_t clamped(std::uint64_t value)
{
    return std::uint32_t(std::min<std::uint64_t>(value, FixtureArrayErrorStatus::Unlimited));
}

} // namespace

void FixtureArrayErrorStatus::updateCapacity(const FixtureModelKey& key)
{
    // The smallest limit wins: 100 free fixtures, 80 free instances and 300 free elements at 4 per
    // model give 75.
    std::uint64_t capacity = std::min(TarnelOperations::freeCapacity(Fixture::_getArrayId()),
                                      TarnelOperations::freeCapacity(FixtureInstance::_getArrayId()));
    const std::uint32_t modelId = UsageTracker::getFixtureModelId(key.getWord());
    const auto model = modelId == 0xFFFFFFFFu ? Archive::ConstObjectPtr<FixtureModel>()
                                              : Archive::findCommittedObject<FixtureModel>(modelId);
    const std::size_t elements = model ? model->getElements().size() : 0;
    // Without elements there is nothing to divide by: that term sets no limit.
    if (elements > 0)
        capacity =
            std::min<std::uint64_t>(capacity, TarnelOperations::freeCapacity(ProjectArrays::FixtureElement) / elements);
    m_capacity = clamped(capacity);
}

void FixtureArrayErrorStatus::setFixtureCount(std::int64_t count)
{
    // Testing for a positive count first keeps a negative one from turning huge in the unsigned
    // cast. A count equal to the capacity still fits.
    setFlag(m_exceeded, count > 0 && std::uint64_t(m_capacity) < std::uint64_t(count));
}

void FixtureArrayErrorStatus::checkInsideSpace(const std::vector<FixtureArray::Element>& elements,
                                               const QPointF& localPosition)
{
    // Read anew for each check, as the space may have been changed or removed since setSpace.
    refreshOutline();
    bool outside = false;
    for (const FixtureArray::Element& element : elements) {
        // Tests the fixture's position, not its outer size. With no space every point is outside,
        // but an empty list leaves the flag false.
        if (!isInsideSpace(QPointF(element.x, element.y) + localPosition)) {
            outside = true;
            break;
        }
    }
    setFlag(m_outside, outside);
}

bool FixtureArrayErrorStatus::isInsideSpace(const QPointF& point) const
{
    return m_hasSpace && m_outline.containsPoint(point, Qt::OddEvenFill);
}

void FixtureArrayErrorStatus::setSpace(std::int32_t spaceId)
{
    m_spaceId = spaceId;
    refreshOutline();
}

void FixtureArrayErrorStatus::clear()
{
    // Written directly rather than through setFlag, so no signal goes out.
    m_exceeded = false;
    m_outside = false;
}

void FixtureArrayErrorStatus::setFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit errorDisplayChanged();
}

void FixtureArrayErrorStatus::refreshOutline()
{
    // A negative id is never looked up; it gives a null space and an empty outline.
    const auto space = m_spaceId < 0 ? Archive::ConstObjectPtr<Space>()
                                     : Archive::findCommittedObject<Space>(std::uint32_t(m_spaceId));
    m_hasSpace = bool(space);
    m_outline = space ? TarnelOperations::spacePolygon(*space) : QPolygonF();
}
