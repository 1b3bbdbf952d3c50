#pragma once

// Plan layouts: named drawing areas with a size, colours, a grid and a stack
// of background images.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/user_identified.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

// The size, colours, grid and background-image list of a layout (and of the
// project's own plan). Owners frame it with tag 169.
class LayoutProperties
{
public:
    ARCHIVE_RECORD_CODE(LayoutProperties, 169)

    // Reads the form of the stream's archive version. Background images of
    // retired forms (versions 13 to 302) are handed to the load's legacy-data
    // record under the array and object id being loaded; the element list then
    // stays empty.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // Every field but the asymmetric-grid flag.
    bool operator==(const LayoutProperties& other) const;
    bool operator!=(const LayoutProperties& other) const { return !(*this == other); }

    QSize size{8000, 6000};
    std::uint32_t backgroundColour = 0xFFFFFFFFu;
    // Ids of the layout's background elements (object array 51), bottom first.
    std::vector<std::uint32_t> backgroundElements;
    bool gridVisible = true;
    std::uint32_t gridColour = 0xFFA0A0A4u;
    QPoint gridSpacing{240, 240};
    QPoint gridSubdivisions{4, 4};
    bool asymmetricGrid = false;
};

// One sheet of the plan, object array 23.
class Layout : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(131)
    static constexpr Archive::ArrayId _getArrayId() { return 23; }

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

// A background image placed on a layout, object array 51.
class BackgroundElement : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(460)
    static constexpr Archive::ArrayId _getArrayId() { return 51; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Image, file name, extra byte and scale exactly; position and clip with
    // the fuzzy floating-point comparison.
    bool operator==(const BackgroundElement& other) const;
    bool operator!=(const BackgroundElement& other) const { return !(*this == other); }

    // The image file among the project resources; null when only the file name is known.
    QUuid image;
    QString fileName;
    double scale = 1.0;
    QPointF position;
    // The part of the image that is shown.
    QRectF clip{0.0, 0.0, 0.0, 0.0};
    std::uint8_t extraByte = 0;
};
