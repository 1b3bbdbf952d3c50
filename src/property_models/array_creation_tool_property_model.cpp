#include "property_models/array_creation_tool_property_model.h"

#include "appengine/services/vesko_services.h"
#include "fixture_library/fixture_library_roles.h"
#include "plan/geometry/geometry_cache.h"

#include <QSizeF>

ArrayCreationToolPropertyModel::ArrayCreationToolPropertyModel(VeskoServices& services, const GeometryCache& geometries,
                                                               QObject* parent)
    : VeskoPropertyModel(services, parent), m_geometries(geometries)
{
    updateStatusTexts(false, false);
}

void ArrayCreationToolPropertyModel::updateStatusTexts(bool exceeded, bool outside)
{
    m_stateText.setTitleText(tr("Painting fixture array..."));
    if (exceeded && outside)
        m_stateText.setTipText(tr("Exceeded maximum number of fixtures, and a fixture is outside the parent space."));
    else if (exceeded)
        m_stateText.setTipText(tr("Exceeded maximum number of fixtures."));
    else if (outside)
        m_stateText.setTipText(tr("A fixture is outside the parent space."));
    else
        m_stateText.setTipText(QString());
}

ArrayCreationToolPropertyModel::~ArrayCreationToolPropertyModel() = default;

QVariant ArrayCreationToolPropertyModel::value(unsigned propertyId) const
{
    const FixtureArray& a = m_array;
    switch (propertyId) {
    case FixtureArray::Space: return static_cast<unsigned>(a.spaceId);
    case FixtureArray::CanvasSize: return m_canvasSize;
    case FixtureArray::ShapeProperty: return a.shape;
    case FixtureArray::FixtureType: return QVariant::fromValue(a.fixtureType);
    case FixtureArray::FixtureExtent: return QSize(a.fixtureWidth, a.fixtureHeight);
    case FixtureArray::FixtureWidth: return a.fixtureWidth;
    case FixtureArray::FixtureHeight: return a.fixtureHeight;
    case FixtureArray::FixtureSize: return QSize(a.fixtureWidth * a.extentColumns, a.fixtureHeight * a.extentRows);
    case FixtureArray::FixtureShape: return a.fixtureShape;
    case FixtureArray::X: return a.localPosition.x();
    case FixtureArray::Y: return a.localPosition.y();
    case FixtureArray::LocalPosition: return a.localPosition;
    case FixtureArray::GlobalPosition: {
        if (a.spaceId == -1)
            return QPointF(0, 0);
        const QTransform* transform = m_geometries.find(static_cast<std::uint32_t>(a.spaceId));
        return transform ? transform->map(a.localPosition) : a.localPosition;
    }
    case FixtureArray::Size: return QSize(a.columns, a.rows);
    case FixtureArray::Width: return a.columns;
    case FixtureArray::Height: return a.rows;
    case FixtureArray::Spacing: return QSizeF(a.xSpacing, a.ySpacing);
    case FixtureArray::XSpacing: return a.xSpacing;
    case FixtureArray::YSpacing: return a.ySpacing;
    case FixtureArray::Radius: return a.radius;
    case FixtureArray::Angle: return a.angle;
    case FixtureArray::FixtureAngle: return a.fixtureAngle;
    case FixtureArray::StartCorner: return a.startCorner;
    case FixtureArray::DirectionProperty: return a.direction;
    default: return {};
    }
}

AbstractPropertyModel::Flags ArrayCreationToolPropertyModel::flags(unsigned propertyId) const
{
    const Flags shown(Enabled | Visible);
    switch (propertyId) {
    // What only a rectangle has.
    case FixtureArray::Height:
    case FixtureArray::XSpacing:
    case FixtureArray::YSpacing:
    case FixtureArray::StartCorner: return m_array.shape == FixtureArray::Rectangle ? shown : Flags(NoFlags);
    case FixtureArray::Radius: return m_array.shape == FixtureArray::Circle ? shown : Flags(NoFlags);
    default: return shown;
    }
}

std::vector<unsigned> ArrayCreationToolPropertyModel::propertyIds() const
{
    std::vector<unsigned> ids;
    for (unsigned id = FixtureArray::ShapeProperty; id <= FixtureArray::DirectionProperty; ++id)
        ids.push_back(id);
    return ids;
}

void ArrayCreationToolPropertyModel::resetToDefaults()
{
    m_array = FixtureArray();
    for (unsigned id : propertyIds())
        notifyValueChanged(id);
}

void ArrayCreationToolPropertyModel::refreshCanvasSize()
{
    const QSize size = projectLayoutSize();
    if (size == m_canvasSize)
        return;
    m_canvasSize = size;
    notifyValueChanged(FixtureArray::CanvasSize);
}

void ArrayCreationToolPropertyModel::onLayoutChanged()
{
    refreshCanvasSize();
}
