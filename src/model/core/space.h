#pragma once

// Spaces: rooms or areas of the site. They group the fixtures placed in them,
// appear on the plan as coloured outlines and may sit inside other spaces.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/space_location.h"
#include "model/core/space_type.h"
#include "model/core/user_identified.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

// A room or area of the site, object array 45. Space 0 is the project's top-level space.
class Space : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(442)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Space; }
    static constexpr Archive::ObjectId TopLevelSpaceId = 0;

    // The same form at every version; up to version 551 the top-level space
    // loads as dependent whatever was stored.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint32_t getColour() const { return m_colour; }
    void setColour(std::uint32_t colour) { m_colour = colour; }

    // The space this one is placed in (0xFFFFFFFF for none) and its position there.
    const SpaceLocation& getLocation() const { return m_location; }
    void setLocation(const SpaceLocation& location) { m_location = location; }

    const std::vector<QPointF>& getOutline() const { return m_outline; }
    void setOutline(std::vector<QPointF> outline) { m_outline = std::move(outline); }

    SpaceType getType() const { return m_type; }
    void setType(SpaceType type) { m_type = type; }

    // The fixture sampler (object array 49) of the space's fixtures, 0xFFFFFFFF for none.
    std::uint32_t getFixtureSampler() const { return m_fixtureSampler; }
    void setFixtureSampler(std::uint32_t samplerId) { m_fixtureSampler = samplerId; }

private:
    std::uint32_t m_colour = 0;
    SpaceLocation m_location;
    std::vector<QPointF> m_outline;
    SpaceType m_type = SpaceTypeDependent;
    std::uint32_t m_fixtureSampler = 0xFFFFFFFFu;
};
