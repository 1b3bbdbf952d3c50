#include "property_models/array_creation_tool_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_services.h"
#include "fixture_library/fixture_library_roles.h"
#include "plan/geometry/array_creation_tool.h"
#include "plan/geometry/geometry_cache.h"
#include "property_models/set_fixture_array_property_command.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QSizeF>

#include <array>
#include <memory>

namespace {

// The user's names of the properties by id; ids 1 and 4 have none.
const std::array<const char*, 24> ArrayPropertyNames = {
    QT_TRANSLATE_NOOP("QObject", "Space"),          nullptr,
    QT_TRANSLATE_NOOP("QObject", "Shape"),          QT_TRANSLATE_NOOP("QObject", "Fixture Type"),
    nullptr,                                        QT_TRANSLATE_NOOP("QObject", "Fixture Width"),
    QT_TRANSLATE_NOOP("QObject", "Fixture Height"), QT_TRANSLATE_NOOP("QObject", "Fixture Size"),
    QT_TRANSLATE_NOOP("QObject", "Fixture Shape"),  QT_TRANSLATE_NOOP("QObject", "X"),
    QT_TRANSLATE_NOOP("QObject", "Y"),              QT_TRANSLATE_NOOP("QObject", "Local Position"),
    QT_TRANSLATE_NOOP("QObject", "Global Position"), QT_TRANSLATE_NOOP("QObject", "Size"),
    QT_TRANSLATE_NOOP("QObject", "Width"),          QT_TRANSLATE_NOOP("QObject", "Height"),
    QT_TRANSLATE_NOOP("QObject", "Spacing"),        QT_TRANSLATE_NOOP("QObject", "X Spacing"),
    QT_TRANSLATE_NOOP("QObject", "Y Spacing"),      QT_TRANSLATE_NOOP("QObject", "Radius"),
    QT_TRANSLATE_NOOP("QObject", "Angle"),          QT_TRANSLATE_NOOP("QObject", "Fixture Angle"),
    QT_TRANSLATE_NOOP("QObject", "Start Corner"),   QT_TRANSLATE_NOOP("QObject", "Direction"),
};

template <class T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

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

bool ArrayCreationToolPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    if (!m_directApply && services().undoFramework().activeStack() == &m_undoStack) {
        auto command = std::make_unique<SetFixtureArrayPropertyCommand>(propertyId, value, *this);
        return services().undoFramework().push(command);
    }
    if (!ArrayCreationTool::isValidValue(*this, propertyId, value) || !applyValue(propertyId, value))
        return false;
    notifyValueChanged(propertyId);
    return true;
}

bool ArrayCreationToolPropertyModel::setValues(const std::map<unsigned, QVariant>& values)
{
    QList<unsigned> changed;
    {
        const QSignalBlocker blocker(this);
        for (const auto& [id, value] : values) {
            if (ArrayCreationTool::isValidValue(*this, id, value) && applyValue(id, value))
                changed.append(id);
        }
    }
    if (changed.isEmpty())
        return false;
    emit multipleValuesChanged(changed);
    return true;
}

QString ArrayCreationToolPropertyModel::propertyName(unsigned propertyId)
{
    if (propertyId >= ArrayPropertyNames.size() || !ArrayPropertyNames[propertyId])
        return {};
    return QCoreApplication::translate("QObject", ArrayPropertyNames[propertyId]);
}

bool ArrayCreationToolPropertyModel::applyValue(unsigned propertyId, const QVariant& value)
{
    FixtureArray& a = m_array;
    switch (propertyId) {
    case FixtureArray::Space: return assign(a.spaceId, static_cast<std::int32_t>(value.toUInt()));
    case FixtureArray::ShapeProperty: {
        const int shape = value.toInt();
        return (shape == FixtureArray::Rectangle || shape == FixtureArray::Circle) && assign(a.shape, shape);
    }
    case FixtureArray::FixtureType: return assign(a.fixtureType, value.value<FixtureModelKey>());
    case FixtureArray::FixtureExtent: {
        const QSize size = value.toSize();
        const bool width = assign(a.fixtureWidth, size.width());
        return assign(a.fixtureHeight, size.height()) || width;
    }
    case FixtureArray::FixtureWidth: return assign(a.fixtureWidth, value.toInt());
    case FixtureArray::FixtureHeight: return assign(a.fixtureHeight, value.toInt());
    case FixtureArray::FixtureShape: return assign(a.fixtureShape, value.toInt());
    case FixtureArray::X: return assign(a.localPosition, QPointF(value.toDouble(), a.localPosition.y()));
    case FixtureArray::Y: return assign(a.localPosition, QPointF(a.localPosition.x(), value.toDouble()));
    case FixtureArray::LocalPosition: return assign(a.localPosition, value.toPointF());
    case FixtureArray::Size: {
        const QSize size = value.toSize();
        if (size.width() < 0 || size.height() < 0)
            return false;
        const bool columns = assign(a.columns, size.width());
        return assign(a.rows, size.height()) || columns;
    }
    case FixtureArray::Width: return assign(a.columns, value.toInt());
    case FixtureArray::Height: return assign(a.rows, value.toInt());
    case FixtureArray::Spacing: {
        const QSizeF spacing = value.toSizeF();
        const bool x = assign(a.xSpacing, spacing.width());
        return assign(a.ySpacing, spacing.height()) || x;
    }
    case FixtureArray::XSpacing: return assign(a.xSpacing, value.toDouble());
    case FixtureArray::YSpacing: return assign(a.ySpacing, value.toDouble());
    case FixtureArray::Radius: return assign(a.radius, value.toDouble());
    case FixtureArray::Angle: return assign(a.angle, static_cast<std::uint16_t>(value.toDouble()));
    case FixtureArray::FixtureAngle: return assign(a.fixtureAngle, static_cast<std::uint16_t>(value.toDouble()));
    case FixtureArray::StartCorner: return assign(a.startCorner, value.toInt());
    case FixtureArray::DirectionProperty: return assign(a.direction, value.toInt());
    // The canvas follows the project, the fixture size and the plan
    // position are worked out from other values.
    default: return false;
    }
}
