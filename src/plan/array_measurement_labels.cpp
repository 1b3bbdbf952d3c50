/*
 * Turns property changes of a fixture array into the text of two tool tips and puts them at
 * opposite corners of the array's bounds. The constructor fills both texts from the model; after
 * that the change handlers rewrite just the text that a change touches. Text, place and visibility
 * are set separately: place() reads the angle from the model when it is called, so a turned array
 * needs a new place() call besides the value change. The unique_ptrs own the labels even while the
 * scene holds them.
 */
#include "plan/array_measurement_labels.h"

#include "pellin_core/calendar_names.h"
#include "pellin_core/length_unit.h"
#include "pellin_widgets/plan/plan_tool_tip.h"
#include "plan/geometry/fixture_array_corner.h"
#include "property_models/array_creation_tool_property_model.h"
#include "style/vesko_length_strategy.h"

#include <QGraphicsScene>
#include <QLocale>
#include <QSize>
#include <QTransform>

namespace {

std::unique_ptr<PlanToolTip> makeLabel()
{
    auto label = std::make_unique<PlanToolTip>();
    label->setVisible(false);
    label->setZValue(4294967295.0);
    return label;
}

} // namespace

ArrayMeasurementLabels::ArrayMeasurementLabels(std::weak_ptr<VeskoLengthStrategy> lengths,
                                               ArrayCreationToolPropertyModel& model, QGraphicsScene& scene)
    : m_lengths(std::move(lengths))
    , m_model(model)
    , m_scene(scene)
    , m_position(makeLabel())
    , m_size(makeLabel())
{
    setPositionText(model.fixtureArray().localPosition);
    setSizeText(model.fixtureArray().columns, model.fixtureArray().rows);
}

ArrayMeasurementLabels::~ArrayMeasurementLabels()
{
    // removeItem hands ownership back from the scene to the caller, so the unique_ptrs are the
    // sole owners when they delete the labels.
    for (PlanToolTip* label : {m_position.get(), m_size.get()})
        if (label->scene())
            label->scene()->removeItem(label);
}

void ArrayMeasurementLabels::onValueChanged(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case FixtureArray::LocalPosition:
        setPositionText(value.toPointF());
        break;
    // These changes don't carry a local point, so it is read back from the model.
    case FixtureArray::GlobalPosition:
    case FixtureArray::Angle:
        setPositionText(m_model.value(FixtureArray::LocalPosition).toPointF());
        break;
    case FixtureArray::Size:
        setSizeText(value.toSize().width(), value.toSize().height());
        break;
    // The change carries one dimension and the model supplies the other: a new width of 4 with a
    // height of 3 in the model gives 4×3.
    case FixtureArray::Width:
        setSizeText(value.toInt(), m_model.value(FixtureArray::Height).toInt());
        break;
    case FixtureArray::Height:
        setSizeText(m_model.value(FixtureArray::Width).toInt(), value.toInt());
        break;
    default:
        break;
    }
}

void ArrayMeasurementLabels::onValuesChanged(const PropertyChangeMap& values)
{
    // A batch with both Width and Height writes the size text twice. The last write takes its
    // other dimension from the model, so the model must already hold the new values.
    for (const auto& [id, value] : values)
        onValueChanged(id, value);
}

void ArrayMeasurementLabels::setPositionText(const QPointF& localPoint)
{
    const QPointF corner = FixtureArrayCorner::originOf(m_model, localPoint);
    // Locked once, so that unit, decimals and suffix come from one living strategy. If it has
    // expired, whole millimetres are shown.
    const std::shared_ptr<VeskoLengthStrategy> lengths = m_lengths.lock();
    const Pellin::LengthUnit unit = lengths ? lengths->getUnit() : Pellin::LengthUnit::Millimeters;
    const int decimals = lengths ? lengths->getDecimalPlaces() : 0;
    const QString suffix = lengths ? lengths->getSuffix() : QStringLiteral("mm");
    // In the locale's digits and decimal sign; where the sign is a comma,
    // the two figures are set apart otherwise.
    QLocale plain;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    const auto number = [&](double v) { return plain.toString(Pellin::fromMillimeters(v, unit), 'f', decimals); };
    // With one decimal and a decimal comma, 2.5 and 3.5 read "2,5" and "3,5" with a semicolon
    // between them; without decimals no sign appears and the comma stays.
    const QString between = decimals > 0 && plain.decimalPoint() == QStringLiteral(",") ? QStringLiteral("; ")
                                                                                          : QStringLiteral(", ");
    m_position->setText(number(corner.x()) + suffix + between + number(corner.y()) + suffix);
}

void ArrayMeasurementLabels::setSizeText(int columns, int rows)
{
    m_size->setText(Pellin::numberText(columns) + QChar(0x00D7) + Pellin::numberText(rows));
}

void ArrayMeasurementLabels::place(const QRectF& bounds)
{
    const unsigned angle = m_model.value(FixtureArray::Angle).toUInt();
    int positionAnchor = 0;
    int sizeAnchor = 3;
    // The angle is whole, so the bands meet without gaps; 0 to 45 and 315 upwards keep the anchors
    // 0 and 3. In each band the two anchors add up to 3.
    if (angle >= 46 && angle <= 135) {
        positionAnchor = 1;
        sizeAnchor = 2;
    } else if (angle >= 136 && angle <= 225) {
        positionAnchor = 3;
        sizeAnchor = 0;
    } else if (angle >= 226 && angle <= 314) {
        positionAnchor = 2;
        sizeAnchor = 1;
    }
    m_position->setPlacement(positionAnchor);
    m_size->setPlacement(sizeAnchor);
    const QPointF centre = bounds.center();
    // QTransform applies the last call first: to the centre, turn, and back. Bounds from (0,0) to
    // (4,2) turned by 90 bring the top left corner to (3,-1).
    const QTransform t =
        QTransform().translate(centre.x(), centre.y()).rotate(angle).translate(-centre.x(), -centre.y());
    m_position->setPos(t.map(bounds.topLeft()));
    m_size->setPos(t.map(bounds.bottomRight()));
}

void ArrayMeasurementLabels::setVisible(bool visible)
{
    // On the plan only while shown: a closed project leaves the plan empty.
    for (PlanToolTip* label : {m_position.get(), m_size.get()}) {
        label->setVisible(visible);
        if (visible && label->scene() != &m_scene)
            m_scene.addItem(label);
        else if (!visible && label->scene())
            label->scene()->removeItem(label);
    }
}

bool ArrayMeasurementLabels::isVisible() const
{
    // setVisible switches both labels alike, so one answers for the pair.
    return m_position->isVisible();
}

QRectF ArrayMeasurementLabels::sceneRect() const
{
    return m_position->sceneBoundingRect().united(m_size->sceneBoundingRect());
}
