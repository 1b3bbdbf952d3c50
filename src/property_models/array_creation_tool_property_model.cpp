/*
 * Holds the one fixture array that the painting tool works on and offers its fields as properties.
 * A change arrives through setValue(), offsetValue(), setValues() or a ChangeSet; depending on the
 * entry and on the active undo stack it becomes an undo command or goes straight to applyValue().
 * There the field is stored, recompute() brings the layout, the space filter and the outside check
 * up to date, and listeners are told last. The painter states of the mode machine switch to direct
 * changes, set the shape and reset the array on leaving. Fixture count and capacity meet in the
 * error status, which governs the commit action and the status texts.
 */
#include "property_models/array_creation_tool_property_model.h"

#include "appengine/services/activate_circle_fixture_array_painter_event.h"
#include "appengine/services/activate_rectangle_fixture_array_painter_event.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_library.h"
#include "model/core/layout.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_model.h"
#include "models/space_filter_model.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/geometry/fixture_array_rules.h"
#include "plan/geometry/geometry_cache.h"
#include "property_models/set_fixture_array_property_command.h"

#include <QAction>
#include <QLocale>
#include <QSignalBlocker>
#include <QSizeF>

#include <cmath>
#include <memory>

namespace {

// A plan element's size when the model names none.
constexpr int DefaultArrayElementSize = 20;

// Per coordinate: within 1e-12 of zero, or relatively within 1e-12.
bool sameArrayPoint(const QPointF& a, const QPointF& b)
{
    const auto same = [](double x, double y) {
        // A relative test cannot work against zero: the smaller magnitude is 0, so the tiniest
        // difference would count as a move. Away from zero, 1000 and 1000.0000000001 are the same,
        // as 1e-10 * 1e12 = 100 is below 1000.
        if (x == 0 || y == 0)
            return std::abs(x - y) <= 1e-12;
        return std::abs(x - y) * 1e12 <= std::min(std::abs(x), std::abs(y));
    };
    return same(a.x(), b.x()) && same(a.y(), b.y());
}

// A count from the panel or a gesture: a real number rounds to the nearest.
int arrayCountOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double v = value.toDouble();
        // Written as a negation so that NaN, for which both comparisons are false, is refused as
        // well. The -1 is then turned down by applyCount(), which takes no negative count. Inside
        // the range 2.5 becomes 3.
        if (!(v > -2147483648.0 && v < 2147483647.0))
            return -1;
        return int(std::lround(v));
    }
    return value.toInt();
}

} // namespace

// The gathered changes take effect when the set goes out of scope. They become one command for the
// whole map, or, on the direct path, are applied only when areValidValues() accepts the map as a
// whole. The model must therefore outlive the set.
ArrayCreationToolPropertyModel::ChangeSet::~ChangeSet()
{
    if (m_values.empty())
        return;
    if (!m_model.m_directApply && m_model.undoStackActive()) {
        auto command = std::make_unique<SetFixtureArrayPropertyCommand>(m_values, m_model);
        m_model.m_undo.push(command);
        return;
    }
    if (FixtureArrayRules::areValidValues(m_model, m_values))
        m_model.applyChanges(m_values);
}

void ArrayCreationToolPropertyModel::ChangeSet::set(unsigned propertyId, const QVariant& value)
{
    // The first recorded value of a property wins: Width set to 3 and then to 5 stays 3. A value
    // equal to the model's is not recorded, so a later, different one can still get in.
    if (m_values.count(propertyId))
        return;
    if (value != m_model.value(propertyId))
        m_values.emplace(propertyId, value);
}

ArrayCreationToolPropertyModel::ArrayCreationToolPropertyModel(UndoFramework& undo, VeskoStateMachine& modes,
                                                               LateService<FixtureLibrary> library,
                                                               GeometryCache& geometries, QObject* parent)
    : FixtureArrayPropertyTarget(parent)
    , m_undo(undo)
    , m_modes(modes)
    , m_library(std::move(library))
    , m_geometries(geometries)
    , m_spaceFilter(std::make_unique<SpaceFilterModel>(geometries))
{
    retranslate();
    connect(&m_errorStatus, &FixtureArrayErrorStatus::errorDisplayChanged, this, [this] {
        // The painter state may be absent, hence the test; the texts are brought up to date either
        // way.
        if (FixtureArrayPainterState* state = m_modes.fixtureArrayPainterState())
            state->commitAction()->setEnabled(!m_errorStatus.exceeded() && !m_errorStatus.outside());
        updateStatusTexts();
    });
    connectStates();
    updateStatusTexts();
}

ArrayCreationToolPropertyModel::~ArrayCreationToolPropertyModel() = default;

// Runs once, from the constructor, so the machine must have its states by then: a state that is
// null here gets no connection.
void ArrayCreationToolPropertyModel::connectStates()
{
    VeskoStateMachine& machine = m_modes;
    if (PellinState* painter = machine.fixtureArrayPainterState()) {
        connect(painter, &QState::entered, this, [this] {
            // While painting, edits go straight into the array instead of becoming commands on the
            // undo stack.
            m_directApply = true;
            m_errorStatus.updateCapacity(m_array.fixtureType);
            m_errorStatus.setFixtureCount(m_array.fixtureCount());
        });
        connect(painter, &QState::exited, this, [this] { resetAfterPainting(); });
    }
    if (PellinState* rectangle = machine.rectangularFixtureArrayPainterState())
        connect(rectangle, &QState::entered, this,
                [this] { enterShape(FixtureArray::Rectangle, FixtureArray::HorizontalSnake); });
    if (PellinState* circle = machine.circularFixtureArrayPainterState())
        connect(circle, &QState::entered, this, [this] { enterShape(FixtureArray::Circle, FixtureArray::Clockwise); });
}

void ArrayCreationToolPropertyModel::enterShape(int shape, int direction)
{
    // The shape is stored directly. Through applyValue() it would reach requestShape(), which,
    // with the painter active, only posts an event asking for the mode that is being entered here.
    const bool changed = m_array.shape != shape;
    m_array.shape = shape;
    // The direction's change works the elements out again; a new shape
    // with the same direction still needs them.
    if (!applyValue(FixtureArray::DirectionProperty, direction) && changed)
        recompute();
    if (changed)
        notifyValueChanged(FixtureArray::ShapeProperty);
}

void ArrayCreationToolPropertyModel::updateStatusTexts()
{
    updateStatusTexts(m_errorStatus.exceeded(), m_errorStatus.outside());
}

void ArrayCreationToolPropertyModel::updateStatusTexts(bool exceeded, bool outside)
{
    m_stateText.setTitleText(tr("Painting fixture array..."));
    // What the keys do stands in the tip while they work the plan. An array
    // too large for the project says only why (Return would not commit
    // it); one outside its space says so beside the keys, which still work
    // (the warning took their place, and the keys were lost).
    const QString keys =
        tr("Arrows grow it, Return sets it, Tab reaches its fields, Return commits, Escape discards.");
    // The follow limit takes the keys away even when the array is also outside its space, so this
    // test has to come before the outside one.
    if (exceeded || m_followLimit > 0)
        m_stateText.setKeyTipText(QString());
    else if (outside)
        m_stateText.setKeyTipText(tr("A fixture is outside the parent space.") + QLatin1Char(' ') + keys);
    else
        m_stateText.setKeyTipText(keys);
    const QString room = exceeded ? roomText() : QString();
    // The capacity text comes first, then the outside warning, then the follow limit. With a limit
    // of 12 and a fixture outside, the tip names the space and not the 12; the limit shows once
    // everything is inside.
    if (exceeded && outside)
        m_stateText.setTipText(tr("%1 A fixture is also outside the parent space.").arg(room));
    else if (exceeded)
        m_stateText.setTipText(room);
    else if (outside)
        m_stateText.setTipText(tr("A fixture is outside the parent space."));
    else if (m_followLimit > 0)
        m_stateText.setTipText(
            tr("Stopped at %n fixture(s), as many as the project can still take.", nullptr, int(m_followLimit)));
    else
        m_stateText.setTipText(QString());
}

// Why an array too large is not made, with the project's own limit in it:
// "Exceeded maximum number of fixtures" named no number, and a click at the
// limit seemed to do nothing.
QString ArrayCreationToolPropertyModel::roomText() const
{
    const Archive::ObjectId most = Archive::getArrayCapacity(ProjectArrays::Fixture);
    const std::uint32_t held = Archive::getArrayObjectCount(ProjectArrays::Fixture);
    const std::uint32_t left = m_errorStatus.capacity();
    const QString mostText = QLocale().toString(qulonglong(most));
    // No room has two causes. With 1000 of 1000 fixtures held the project is full; with 600 of
    // 1000 held and still nothing left, it is this type that does not fit.
    if (left == 0 && held >= most)
        return tr("The project holds %1 fixtures, its most.").arg(mostText);
    if (left == 0)
        return tr("No more fixtures of this type fit in the project (it holds %1 fixtures at most).").arg(mostText);
    // Unlimited is a marker and not a count, so it must be caught before the last text, which
    // prints the number left.
    if (left == FixtureArrayErrorStatus::Unlimited)
        return tr("The array holds more fixtures than the project can take (it holds %1 fixtures at most).")
            .arg(mostText);
    return tr("Room is left for %n more fixture(s) of this type; the project holds %1 fixtures at most.", nullptr,
              int(left))
        .arg(mostText);
}

// Zero means that no limit is in force. An unchanged limit returns early, so repeated calls during
// a gesture do not rebuild the texts.
void ArrayCreationToolPropertyModel::setFollowLimit(std::uint32_t fixtures)
{
    if (fixtures == m_followLimit)
        return;
    m_followLimit = fixtures;
    updateStatusTexts();
}

QPointF ArrayCreationToolPropertyModel::toGlobal(const QPointF& localPoint) const
{
    // An id of -1 means no space; its local coordinates are taken as plan coordinates. toLocal()
    // follows the same rule.
    if (m_array.spaceId == -1)
        return localPoint;
    return m_geometries.transform(std::uint32_t(m_array.spaceId)).map(localPoint);
}

QPointF ArrayCreationToolPropertyModel::toLocal(const QPointF& planPoint) const
{
    if (m_array.spaceId == -1)
        return planPoint;
    return m_geometries.mapToSpace(planPoint, std::uint32_t(m_array.spaceId));
}

QVariant ArrayCreationToolPropertyModel::value(unsigned propertyId) const
{
    const FixtureArray& a = m_array;
    switch (propertyId) {
    case FixtureArray::Space:
        // The signed id goes out as unsigned, so -1 reads as 4294967295; applyValue() casts it
        // back to the same -1.
        return static_cast<unsigned>(a.spaceId);
    case FixtureArray::CanvasSize:
        return m_canvasSize;
    case FixtureArray::ShapeProperty:
        return a.shape;
    case FixtureArray::FixtureType:
        return QVariant::fromValue(a.fixtureType);
    case FixtureArray::FixtureExtent:
        return QSize(a.fixtureWidth, a.fixtureHeight);
    case FixtureArray::FixtureWidth:
        return a.fixtureWidth;
    case FixtureArray::FixtureHeight:
        return a.fixtureHeight;
    case FixtureArray::FixtureSize:
        return QSize(a.outerWidth(), a.outerHeight());
    case FixtureArray::FixtureShape:
        return a.fixtureShape;
    case FixtureArray::X:
        return a.localPosition.x();
    case FixtureArray::Y:
        return a.localPosition.y();
    case FixtureArray::LocalPosition:
        return a.localPosition;
    case FixtureArray::GlobalPosition:
        // Without a space the global position reads as the origin, not as the stored local point.
        // setSpace() builds on this: an array that had no space enters its first one at the plan's
        // origin.
        return a.spaceId == -1 ? QPointF(0, 0) : toGlobal(a.localPosition);
    case FixtureArray::Size:
        return QSize(a.columns, a.rows);
    case FixtureArray::Width:
        return a.columns;
    case FixtureArray::Height:
        return a.rows;
    case FixtureArray::Spacing:
        return QSizeF(a.xSpacing, a.ySpacing);
    case FixtureArray::XSpacing:
        return a.xSpacing;
    case FixtureArray::YSpacing:
        return a.ySpacing;
    case FixtureArray::Radius:
        return a.radius;
    case FixtureArray::Angle:
        return a.angle;
    case FixtureArray::FixtureAngle:
        return a.fixtureAngle;
    case FixtureArray::StartCorner:
        return a.startCorner;
    case FixtureArray::DirectionProperty:
        return a.direction;
    default:
        return {};
    }
}

// These flags steer the panel only. applyValue() does not look at them, so a field hidden for the
// current shape can still be set.
AbstractPropertyModel::Flags ArrayCreationToolPropertyModel::flags(unsigned propertyId) const
{
    const Flags shown(Enabled | Visible);
    switch (propertyId) {
    // What only a rectangle has.
    case FixtureArray::Height:
    case FixtureArray::XSpacing:
    case FixtureArray::YSpacing:
    case FixtureArray::StartCorner:
        return m_array.shape == FixtureArray::Rectangle ? shown : Flags(NoFlags);
    case FixtureArray::Radius:
        return m_array.shape == FixtureArray::Circle ? shown : Flags(NoFlags);
    default:
        return shown;
    }
}

std::vector<unsigned> ArrayCreationToolPropertyModel::propertyIds() const
{
    std::vector<unsigned> ids;
    // Walks the numbers from the first id to the last, so the ids between them must be
    // consecutive; an id added outside this range is not listed.
    for (unsigned id = FixtureArray::ShapeProperty; id <= FixtureArray::DirectionProperty; ++id)
        ids.push_back(id);
    return ids;
}

bool ArrayCreationToolPropertyModel::undoStackActive() const
{
    // The tool has an undo stack of its own. While another stack is the active one, changes are
    // applied directly.
    return m_undo.activeStack() == &m_undoStack;
}

bool ArrayCreationToolPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    // False also means that nothing changed. The comparison uses the id as given, so a global
    // position is compared in plan coordinates before it is converted.
    if (propertyId > FixtureArray::DirectionProperty || value == this->value(propertyId))
        return false;
    unsigned id = propertyId;
    QVariant wanted = value;
    // Only the local position is stored, so a global one is converted here, and the command or the
    // check below sees a local point.
    if (id == FixtureArray::GlobalPosition) {
        id = FixtureArray::LocalPosition;
        wanted = toLocal(value.toPointF());
    }
    // This branch hands the value to the command without checking it here; the rules are asked on
    // the direct path below.
    if (!m_directApply && undoStackActive()) {
        auto command = std::make_unique<SetFixtureArrayPropertyCommand>(id, wanted, *this);
        return m_undo.push(command);
    }
    if (!FixtureArrayRules::isValidValue(*this, id, wanted))
        return false;
    return applyValue(id, wanted);
}

bool ArrayCreationToolPropertyModel::offsetValue(unsigned propertyId, const QVariant& delta)
{
    // Like setValue(), but the new value is the current one plus the delta. Properties without a
    // case in the switch, counts and angles among them, cannot be offset and give false.
    unsigned id = propertyId;
    QVariant wanted;
    switch (propertyId) {
    case FixtureArray::X:
    case FixtureArray::Y:
    case FixtureArray::XSpacing:
    case FixtureArray::YSpacing:
        wanted = value(propertyId).toDouble() + delta.toDouble();
        break;
    case FixtureArray::LocalPosition:
        wanted = m_array.localPosition + delta.toPointF();
        break;
    // In a space shifted by (100, 50), the step (10, 0) maps to (-90, -50) and the origin to
    // (-100, -50); their difference is (10, 0) again. Mapping the step alone would throw the array
    // off by the shift.
    case FixtureArray::GlobalPosition: {
        // The step as a vector of the space: without the space's translation.
        const QPointF step = toLocal(delta.toPointF()) - toLocal(QPointF(0, 0));
        id = FixtureArray::LocalPosition;
        wanted = m_array.localPosition + step;
        break;
    }
    default:
        return false;
    }
    if (!m_directApply && undoStackActive()) {
        // A command for one coordinate carries the whole position: at (3, 4), an X step of 2 gives
        // the point (5, 4).
        if (id == FixtureArray::X || id == FixtureArray::Y) {
            const QPointF p = id == FixtureArray::X ? QPointF(wanted.toDouble(), m_array.localPosition.y())
                                                    : QPointF(m_array.localPosition.x(), wanted.toDouble());
            id = FixtureArray::LocalPosition;
            wanted = p;
        }
        auto command = std::make_unique<SetFixtureArrayPropertyCommand>(id, wanted, *this);
        return m_undo.push(command);
    }
    if (!FixtureArrayRules::isValidValue(*this, id, wanted))
        return false;
    return applyValue(id, wanted);
}

// Applies several values as one change: single notifications are blocked, the layout is worked out
// at most once, and one signal then carries the result.
bool ArrayCreationToolPropertyModel::applyChanges(const PropertyChangeMap& values)
{
    PropertyChangeMap changed;
    {
        const QSignalBlocker blocker(this);
        m_batch = true;
        for (const auto& [id, value] : values)
            if (applyValue(id, value))
                changed.emplace(id, QVariant());
        // The flag must be off before the pending work is done, or recompute() would merely mark
        // itself pending again.
        m_batch = false;
        if (m_recomputePending)
            recompute();
    }
    if (changed.empty())
        return false;
    // The values are read only now, after everything was applied, because one property can alter
    // another: a fixture type also sets the element's width and height.
    for (auto& [id, value] : changed)
        value = this->value(id);
    emit multipleValuesChanged(changed);
    return true;
}

// Drops the values that fail their own check and applies the rest, where a ChangeSet on the direct
// path takes all or none. No undo command is made.
bool ArrayCreationToolPropertyModel::setValues(const PropertyChangeMap& values)
{
    PropertyChangeMap valid;
    for (const auto& [id, value] : values)
        if (FixtureArrayRules::isValidValue(*this, id, value))
            valid.emplace(id, value);
    return applyChanges(valid);
}

void ArrayCreationToolPropertyModel::recompute()
{
    // During a batch the work is only noted, and applyChanges() does it once at the end.
    if (m_batch) {
        m_recomputePending = true;
        return;
    }
    m_recomputePending = false;
    // The layout goes first, since the space filter and the outside check both read its elements.
    m_layout.update();
    updateSpaceFilter();
    m_errorStatus.checkInsideSpace(m_layout.elements(), m_array.localPosition);
}

void ArrayCreationToolPropertyModel::updateSpaceFilter()
{
    if (!m_spaceFilter->sourceModel())
        return;
    const QPointF global = value(FixtureArray::GlobalPosition).toPointF();
    std::vector<QPointF> points;
    points.reserve(m_layout.elements().size() + 1);
    // Elements are relative to the array's position: the element (20, 0) of an array at (100, 50)
    // gives the point (120, 50).
    for (const FixtureArray::Element& element : m_layout.elements())
        points.emplace_back(element.x + global.x(), element.y + global.y());
    // The position itself is a point too, so the filter gets at least one even when the layout has
    // no elements.
    points.push_back(global);
    m_spaceFilter->setPoints(points, m_array.spaceId);
}

void ArrayCreationToolPropertyModel::setSpaceSource(QAbstractItemModel* spaces)
{
    m_spaceFilter->setSourceModel(spaces);
}

// Stores the value and tells whether it differed. Callers use the answer to skip the layout work
// and the notifications for an unchanged field.
template <class T>
static bool store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Stores one value and tells the listeners. The rules are not asked here, so callers check first;
// apart from negative counts and unknown shapes, values are taken as they come.
bool ArrayCreationToolPropertyModel::applyValue(unsigned propertyId, const QVariant& value)
{
    FixtureArray& a = m_array;
    // The layout is worked out before anyone is told, so a listener that reads back finds the new
    // state. The field is already stored when this runs, as the store is its argument.
    const auto stored = [this](bool changed, std::initializer_list<unsigned> notified) {
        if (!changed)
            return false;
        recompute();
        for (unsigned id : notified)
            notifyValueChanged(id);
        return true;
    };
    switch (propertyId) {
    case FixtureArray::Space:
        return setSpace(std::int32_t(value.toUInt()));
    case FixtureArray::ShapeProperty:
        return requestShape(value.toInt());
    case FixtureArray::FixtureType:
        return applyFixtureType(value.value<FixtureModelKey>());
    case FixtureArray::FixtureExtent: {
        const QSize size = value.toSize();
        // The width is stored in a statement of its own; inside the || a change of one side could
        // keep the other from being stored.
        const bool width = store(a.fixtureWidth, size.width());
        const bool changed = store(a.fixtureHeight, size.height()) || width;
        return stored(changed, {FixtureArray::FixtureExtent, FixtureArray::FixtureWidth, FixtureArray::FixtureHeight,
                                FixtureArray::FixtureSize});
    }
    case FixtureArray::FixtureWidth:
        // The cast cuts the fraction off, 12.7 becoming 12, whereas counts go through
        // arrayCountOf() and round.
        return stored(store(a.fixtureWidth, int(value.toDouble())),
                      {FixtureArray::FixtureWidth, FixtureArray::FixtureExtent, FixtureArray::FixtureSize});
    case FixtureArray::FixtureHeight:
        return stored(store(a.fixtureHeight, int(value.toDouble())),
                      {FixtureArray::FixtureHeight, FixtureArray::FixtureExtent, FixtureArray::FixtureSize});
    case FixtureArray::FixtureShape:
        return stored(store(a.fixtureShape, value.toInt()), {FixtureArray::FixtureShape});
    case FixtureArray::X:
        // A single coordinate is merged with the other one, and listeners hear of LocalPosition,
        // not of X or Y.
        return setLocalPosition(QPointF(value.toDouble(), a.localPosition.y()), FixtureArray::LocalPosition);
    case FixtureArray::Y:
        return setLocalPosition(QPointF(a.localPosition.x(), value.toDouble()), FixtureArray::LocalPosition);
    case FixtureArray::LocalPosition:
        return setLocalPosition(value.toPointF(), FixtureArray::LocalPosition);
    case FixtureArray::GlobalPosition:
        return setLocalPosition(toLocal(value.toPointF()), FixtureArray::LocalPosition);
    case FixtureArray::Size: {
        const QSize size = value.toSize();
        return applyCount(size.width(), size.height(), FixtureArray::Size);
    }
    case FixtureArray::Width:
        return applyCount(arrayCountOf(value), a.rows, FixtureArray::Width);
    case FixtureArray::Height:
        return applyCount(a.columns, arrayCountOf(value), FixtureArray::Height);
    case FixtureArray::Spacing: {
        const QSizeF spacing = value.toSizeF();
        // QSizeF compares with a tolerance, so a spacing that differs only by rounding is no
        // change here; the single spacings below compare exactly.
        if (QSizeF(a.xSpacing, a.ySpacing) == spacing)
            return false;
        a.xSpacing = spacing.width();
        a.ySpacing = spacing.height();
        return stored(true, {FixtureArray::Spacing});
    }
    case FixtureArray::XSpacing:
        return stored(store(a.xSpacing, value.toDouble()), {FixtureArray::XSpacing});
    case FixtureArray::YSpacing:
        return stored(store(a.ySpacing, value.toDouble()), {FixtureArray::YSpacing});
    case FixtureArray::Radius:
        return stored(store(a.radius, value.toDouble()), {FixtureArray::Radius});
    case FixtureArray::Angle:
        // The angle is kept in 16 bits, so callers must pass 0 to 65535: 65536 would be stored as
        // 0.
        return stored(store(a.angle, static_cast<std::uint16_t>(value.toInt())), {FixtureArray::Angle});
    case FixtureArray::FixtureAngle:
        return stored(store(a.fixtureAngle, static_cast<std::uint16_t>(value.toInt())), {FixtureArray::FixtureAngle});
    case FixtureArray::StartCorner:
        return stored(store(a.startCorner, value.toInt()), {FixtureArray::StartCorner});
    case FixtureArray::DirectionProperty:
        return stored(store(a.direction, value.toInt()), {FixtureArray::DirectionProperty});
    // The canvas follows the project, the fixture size is worked out.
    default:
        return false;
    }
}

bool ArrayCreationToolPropertyModel::applyCount(int columns, int rows, unsigned notifiedId)
{
    // Zero passes this test; only negative counts are refused, among them the -1 that
    // arrayCountOf() gives for an unusable number.
    if (columns < 0 || rows < 0)
        return false;
    // Kept in a variable so that both counts are stored; the || below looks at it only after the
    // rows were handled.
    const bool c = store(m_array.columns, columns);
    if (!(store(m_array.rows, rows) || c))
        return false;
    recompute();
    notifyValueChanged(FixtureArray::Size);
    updateCount();
    // Size is told for every change of count. Setting Width from 1 to 5 tells Size and then Width;
    // setting Size tells Size, Width and Height, even if one of the two stayed the same.
    if (notifiedId == FixtureArray::Size) {
        notifyValueChanged(FixtureArray::Width);
        notifyValueChanged(FixtureArray::Height);
    } else {
        notifyValueChanged(notifiedId);
    }
    return true;
}

void ArrayCreationToolPropertyModel::updateCount()
{
    m_errorStatus.setFixtureCount(m_array.fixtureCount());
}

bool ArrayCreationToolPropertyModel::requestShape(int shape)
{
    if (shape != FixtureArray::Rectangle && shape != FixtureArray::Circle)
        return false;
    VeskoStateMachine& machine = m_modes;
    PellinState* painter = machine.fixtureArrayPainterState();
    // While painting, true means that the mode was asked for: m_array.shape keeps its old value
    // until enterShape() runs.
    if (painter && painter->active()) {
        // The shape changes when the machine enters the shape's mode.
        if (shape == FixtureArray::Rectangle)
            machine.postEvent(new ActivateRectangleFixtureArrayPainterEvent());
        else
            machine.postEvent(new ActivateCircleFixtureArrayPainterEvent());
        return true;
    }
    // No painter runs: there is no mode to follow, the array takes it.
    if (!store(m_array.shape, shape))
        return false;
    recompute();
    updateCount();
    notifyValueChanged(FixtureArray::ShapeProperty);
    return true;
}

// Takes over a new fixture type and what follows from it: extent, element size, shape and
// capacity. The size set for the former type is replaced by that of the new model.
bool ArrayCreationToolPropertyModel::applyFixtureType(const FixtureModelKey& key)
{
    FixtureArray& a = m_array;
    if (!store(a.fixtureType, key))
        return false;
    recompute();
    notifyValueChanged(FixtureArray::FixtureType);
    // The project's copy of the model, which the fixtures will be made of;
    // the library's definition for a model the project does not hold yet.
    FixtureModelSpec spec;
    const std::uint32_t modelId = UsageTracker::getFixtureModelId(key.getWord());
    // The id 0xFFFFFFFF skips the lookup and leaves the pointer null. A lookup that finds nothing
    // ends the same way, at the library's definition.
    const auto model = modelId == 0xFFFFFFFFu ? Archive::ConstObjectPtr<FixtureModel>()
                                              : Archive::findCommittedObject<FixtureModel>(modelId);
    if (model)
        spec = model->getSpec();
    else
        spec = m_library().getDefinition(key);
    const auto [extentX, extentY] = spec.geometryExtent();
    const int columns = int(std::lround(extentX));
    const int rows = int(std::lround(extentY));
    // The single | is deliberate: both stores have to run, while || would leave the rows old
    // whenever the columns changed.
    if (store(a.extentColumns, columns) | store(a.extentRows, rows))
        recompute();
    // Each dimension falls back on its own: a model 30 wide without a height gives an element of
    // 30 by 20.
    const int width =
        spec.elementWidth == FixtureModelSpec::DimensionNotSet ? DefaultArrayElementSize : spec.elementWidth;
    const int height =
        spec.elementHeight == FixtureModelSpec::DimensionNotSet ? DefaultArrayElementSize : spec.elementHeight;
    if (store(a.fixtureWidth, width) | store(a.fixtureHeight, height)) {
        recompute();
        notifyValueChanged(FixtureArray::FixtureExtent);
    }
    // These are told whether or not the element's size changed, since the extent stored above may
    // have changed alone.
    for (unsigned id : {FixtureArray::FixtureWidth, FixtureArray::FixtureHeight, FixtureArray::FixtureSize})
        notifyValueChanged(id);
    // The array knows two element shapes: 0 stays 0, and any other value of the model becomes 1.
    if (store(a.fixtureShape, spec.shape == 0 ? 0 : 1)) {
        recompute();
        notifyValueChanged(FixtureArray::FixtureShape);
    }
    // The capacity depends on the type, so it is worked out for the new one before the count is
    // handed over again.
    m_errorStatus.updateCapacity(key);
    updateCount();
    return true;
}

bool ArrayCreationToolPropertyModel::setLocalPosition(const QPointF& point, unsigned notifiedId)
{
    // The tolerance makes a point that comes back from a conversion with a rounding error count as
    // unmoved, so it causes no notification.
    if (sameArrayPoint(point, m_array.localPosition))
        return false;
    m_array.localPosition = point;
    recompute();
    notifyValueChanged(notifiedId);
    return true;
}

bool ArrayCreationToolPropertyModel::setSpace(std::int32_t spaceId)
{
    if (spaceId == m_array.spaceId)
        return false;
    // Read before the id changes, as the conversion uses the current space. The array keeps its
    // place on the plan: (5, 5) in a space shifted by (100, 0) is (105, 5) on the plan and becomes
    // (55, 5) in one shifted by (50, 0).
    const QPointF global = value(FixtureArray::GlobalPosition).toPointF();
    m_array.spaceId = spaceId;
    m_array.localPosition = toLocal(global);
    // The status has to know the new space before recompute(), which runs its outside check.
    m_errorStatus.setSpace(spaceId);
    recompute();
    notifyValueChanged(FixtureArray::Space);
    notifyValueChanged(FixtureArray::LocalPosition);
    return true;
}

// Prepares the array for the next painting: one fixture at the origin of the layout's space. The
// type, spacing, angles, start corner and direction are not touched, so the next array starts with
// them. The values go through applyValue() and leave no undo command.
void ArrayCreationToolPropertyModel::resetAfterPainting()
{
    m_followLimit = 0;
    if (!sameArrayPoint(m_array.localPosition, QPointF(0, 0))) {
        m_array.localPosition = QPointF(0, 0);
        recompute();
        notifyValueChanged(FixtureArray::LocalPosition);
    }
    applyValue(FixtureArray::Size, QSize(1, 1));
    applyValue(FixtureArray::Radius, 0.0);
    const auto layout = Archive::findObject<Layout>(0, 0);
    // Without a layout the -1 passes through unsigned and arrives in setSpace() as -1 again,
    // meaning no space.
    applyValue(FixtureArray::Space, static_cast<unsigned>(layout ? layout->getSpaceId() : -1));
    // The space's own origin, whatever the move into it gave.
    if (!sameArrayPoint(m_array.localPosition, QPointF(0, 0))) {
        m_array.localPosition = QPointF(0, 0);
        recompute();
        notifyValueChanged(FixtureArray::LocalPosition);
    }
    // Comes after the steps above, since their layout work and new count report to the status
    // again. The texts follow last and also pick up the follow limit cleared at the start.
    m_errorStatus.clear();
    updateStatusTexts();
}

void ArrayCreationToolPropertyModel::resetToDefaults()
{
    m_followLimit = 0;
    // Replaces every field at once, type and spacing included, unlike resetAfterPainting(). The
    // listed properties are then told whether or not they changed.
    m_array = FixtureArray();
    m_errorStatus.setSpace(-1);
    m_errorStatus.clear();
    for (unsigned id : propertyIds())
        notifyValueChanged(id);
}

void ArrayCreationToolPropertyModel::refreshCanvasSize()
{
    const QSize size = projectLayoutSize();
    // An unchanged size ends here, so a layout change that leaves the size alone costs no new
    // layout of the array.
    if (size == m_canvasSize)
        return;
    m_canvasSize = size;
    recompute();
    notifyValueChanged(FixtureArray::CanvasSize);
    // The id is the same as before, but the status is given space 0 again once the canvas has a
    // new size; an array in another space does not need this.
    if (m_array.spaceId == 0)
        m_errorStatus.setSpace(0);
}

void ArrayCreationToolPropertyModel::onLayoutChanged()
{
    refreshCanvasSize();
}
