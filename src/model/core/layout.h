#pragma once

// Plan layouts: named drawing areas with a size, colours, a grid and a stack
// of background images.

#include "archive/object_base.h"
#include "model/core/layout_properties.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QPoint>

#include <cstdint>

// One sheet of the plan, object array 23.
class Layout : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(131)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Layout; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const LayoutProperties& getProperties() const { return m_properties; }
    LayoutProperties& getProperties() { return m_properties; }
    void setProperties(const LayoutProperties& properties) { m_properties = properties; }

    std::uint32_t getBackgroundColour() const { return m_properties.backgroundColour; }
    void setBackgroundColour(std::uint32_t colour) { m_properties.backgroundColour = colour; }
    bool isGridVisible() const { return m_properties.gridVisible; }
    void setGridVisible(bool visible) { m_properties.gridVisible = visible; }
    std::uint32_t getGridColour() const { return m_properties.gridColour; }
    void setGridColour(std::uint32_t colour) { m_properties.gridColour = colour; }
    QPoint getGridSpacing() const { return m_properties.gridSpacing; }
    void setGridSpacing(const QPoint& spacing) { m_properties.gridSpacing = spacing; }

    // The space (object array 45) linked with the layout, -1 for none.
    std::int32_t getSpaceId() const { return m_spaceId; }
    void setSpaceId(std::int32_t spaceId) { m_spaceId = spaceId; }

private:
    LayoutProperties m_properties;
    std::int32_t m_spaceId = -1;
};
