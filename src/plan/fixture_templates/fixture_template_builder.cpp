/*
 * Keeps one fixture template consistent while its properties are set one at a time. Edits and
 * template files both come in through setValue, which checks a value, writes it to the record or
 * its grid layout and signals the properties that moved with it. A new grid dimension, element
 * count, spacing or footprint leads on to validatePatchPointParameters, which works out the patch
 * limits and pulls elements per point and point count back within them. Until a usable source
 * model or a positive spacing gives a channel count, those limits keep their former values. Grid
 * sizes beyond the limit are refused with a text in m_refusal, while patch numbers out of range
 * are clamped.
 */
#include "plan/fixture_templates/fixture_template_builder.h"

#include "fixture_library/fixture_library.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/corner.h"
#include "plan/fixture_templates/fixture_template_preview_scene.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Rounds the quotient up, so a part-filled patch point counts as a whole one: 100 elements at 30
// per point give (100 + 29) / 30 = 4 points. The sum is taken in 64 bits because a + b - 1 can
// pass the 32-bit range. A divisor of 0 gives 0.
std::uint32_t templateCeilDivide(std::uint32_t a, std::uint32_t b)
{
    return b == 0 ? 0 : static_cast<std::uint32_t>((std::uint64_t(a) + b - 1) / b);
}

// The lower bound wins when the bounds cross, a case std::clamp leaves undefined. They can cross
// here: 131072 elements at spacing 4 need at least 512 per point to stay within 256 points, yet
// 128 fill a point. The result is then 512, and isPatchValid turns the patch down.
std::uint32_t templateClamp(std::uint32_t value, std::uint32_t low, std::uint32_t high)
{
    return std::max(low, std::min(value, high));
}

// Tells which dimension a line of the grid runs along: rows for the two vertical flows, columns
// for any other direction. The setters use it to choose which properties to signal.
bool isVerticalFlow(std::uint32_t direction)
{
    return direction == ArrayParameters::VerticalSnake || direction == ArrayParameters::VerticalParallel;
}

} // namespace

FixtureTemplateBuilder::FixtureTemplateBuilder()
    : FixtureTemplateDraft(nullptr)
{
    m_preview = std::make_unique<FixtureTemplatePreviewScene>(*this);
    m_parameters.layout.setDimensions(1, 1);
    // Unset marks a size that has not been chosen yet; setFixtureModelKey fills such a size from
    // the source model and leaves any other alone.
    m_parameters.elementWidth = FixtureTemplateParameters::Unset;
    m_parameters.elementHeight = FixtureTemplateParameters::Unset;
}

FixtureTemplateBuilder::~FixtureTemplateBuilder()
{
    // The scene listens to this model: it goes first.
    m_preview.reset();
}

// Channels from the start of one element to the start of the next, at least the footprint so that
// neighbours do not overlap. With a footprint of 4, a spacing of -1 or 3 gives 4 and a spacing of
// 6 gives 6. The result is 0 while there is neither a footprint nor a positive spacing.
std::uint32_t FixtureTemplateBuilder::effectiveSpacing() const
{
    const std::int32_t spacing = m_parameters.spacing;
    return spacing < 0 || static_cast<std::uint32_t>(spacing) < m_footprint ? m_footprint
                                                                              : static_cast<std::uint32_t>(spacing);
}

// Reads from the record, the layout or the cached limits; LineLength is asked of the layout each
// time, so there is no copy to keep in step. An unknown id gives an invalid QVariant.
QVariant FixtureTemplateBuilder::value(unsigned propertyId) const
{
    const ArrayParameters& layout = m_parameters.layout;
    switch (propertyId) {
    case Name: return m_parameters.name;
    case ElementName: return m_elementNameIsDefault ? m_sourceModelName : m_parameters.elementName;
    case Footprint: return m_footprint;
    case EffectiveSpacing: return effectiveSpacing();
    case Columns: return layout.getColumns();
    case Rows: return layout.getRows();
    case StartCorner: return static_cast<unsigned>(layout.getStartPosition());
    case Direction: return layout.getDirection();
    case LineLength: return layout.lineLength();
    case StartOffset: return layout.getStartOffset();
    case ElementCount: return layout.getElementCount();
    case ElementWidth: return m_parameters.elementWidth;
    case ElementHeight: return m_parameters.elementHeight;
    case ElementShape: return m_elementShape;
    case GapHorizontal: return m_parameters.gapHorizontal;
    case GapVertical: return m_parameters.gapVertical;
    // A stored -1 makes the spacing follow the footprint and is shown as that number. A stored 3
    // with a footprint of 4 still reads 3 here, while EffectiveSpacing reads 4.
    case Spacing: return m_parameters.spacing == -1 ? m_footprint : static_cast<std::uint32_t>(m_parameters.spacing);
    case PatchMode: return static_cast<std::uint32_t>(m_parameters.patchMode);
    case ElementsPerPoint: return m_parameters.elementsPerPoint;
    case PointCount: return m_parameters.pointCount;
    case MinElementsPerPoint: return m_minElementsPerPoint;
    case MaxElementsPerPoint: return m_maxElementsPerPoint;
    case MinPointCount: return m_minPointCount;
    case MaxPointCount: return m_maxPointCount;
    case Uuid: return m_parameters.uuid;
    default: return QVariant();
    }
}

AbstractPropertyModel::Flags FixtureTemplateBuilder::flags(unsigned propertyId) const
{
    // The name shown is then the source model's, not one stored in the template, and the
    // placeholder flag lets a view tell the two apart.
    if (propertyId == ElementName && m_elementNameIsDefault)
        return Flags(::AbstractPropertyModel::Enabled | ::AbstractPropertyModel::Placeholder);
    return Flags(::AbstractPropertyModel::Enabled);
}

// Returns false in every case, so a setter can refuse and return in one statement. It touches
// nothing but the refusal text.
bool FixtureTemplateBuilder::refuseGrid(std::uint64_t columns, std::uint64_t rows)
{
    m_refusal = QCoreApplication::translate("FixtureTemplateBuilder",
                                            "A grid of %1 x %2 cells is larger than a fixture template can hold "
                                            "(%3 elements at most)")
                    .arg(columns)
                    .arg(rows)
                    .arg(MaxGridSize);
    return false;
}

bool FixtureTemplateBuilder::setDimension(unsigned propertyId, std::uint32_t number)
{
    ArrayParameters& layout = m_parameters.layout;
    // Grid sizes divide the layout: a value of 0 (from an edit or a file)
    // counts as 1.
    const std::uint32_t size = std::max<std::uint32_t>(number, 1);
    const std::uint32_t columns = propertyId == Columns ? size : layout.getColumns();
    const std::uint32_t rows = propertyId == Rows ? size : layout.getRows();
    // Both tests come before the layout is written, so a refusal leaves the grid as it was. A
    // single size over the limit is refused without asking the layout for an element count.
    if (size > MaxGridSize || layout.elementCountFor(columns, rows) > MaxGridSize)
        return refuseGrid(columns, rows);
    // An unchanged size is a success without signals; false is kept for a refusal.
    if (size == (propertyId == Columns ? layout.getColumns() : layout.getRows()))
        return true;
    layout.setDimensions(columns, rows);
    for (unsigned id : {propertyId, unsigned(StartOffset), unsigned(ElementCount)})
        emitValueChanged(id);
    // The line length is one of the two dimensions, so it moves only with that one: Rows under a
    // vertical flow, Columns under a horizontal one.
    if (isVerticalFlow(layout.getDirection()) == (propertyId == Rows))
        emitValueChanged(LineLength);
    // The limits are worked out from the element count, which has just followed the new
    // dimensions.
    validatePatchPointParameters();
    return true;
}

// The result is false only for a refused grid size or element count. A corner or direction out of
// range is ignored, and a patch number out of range is clamped, both with true as the result. Text
// that is no number converts to 0, which counts as 1 for grid sizes.
bool FixtureTemplateBuilder::setValue(unsigned propertyId, const QVariant& value)
{
    ArrayParameters& layout = m_parameters.layout;
    const std::uint32_t number = value.toUInt();
    const std::uint32_t atLeastOne = std::max<std::uint32_t>(number, 1);
    // Cleared before any case runs, so refusal() speaks of this call and not of an earlier one.
    m_refusal.clear();
    switch (propertyId) {
    case Name:
        if (value.toString() != m_parameters.name) {
            m_parameters.name = value.toString();
            emitValueChanged(Name);
        }
        break;
    case ElementName:
        // An empty name means going back to the source model's. The signal below is sent even when
        // the text is the same, as both value() and flags() depend on this flag.
        m_elementNameIsDefault = value.toString().isEmpty();
        if (value.toString() != m_parameters.elementName)
            m_parameters.elementName = value.toString();
        emitValueChanged(ElementName);
        break;
    case Columns:
    case Rows:
        return setDimension(propertyId, number);
    case StartCorner: {
        // The corner may come as the enum or as a plain number, which is what the template parser
        // passes.
        const std::uint32_t corner = value.metaType() == QMetaType::fromType<Pellin::Corner>()
                                         ? static_cast<std::uint32_t>(value.value<Pellin::Corner>())
                                         : number;
        if (corner <= Pellin::BottomRight && corner != layout.getStartPosition()) {
            layout.setStartPosition(static_cast<std::uint8_t>(corner));
            emitValueChanged(StartCorner);
        }
        break;
    }
    case Direction:
        if (number <= ArrayParameters::VerticalParallel && number != layout.getDirection()) {
            layout.setDirection(number);
            emitValueChanged(Direction);
            emitValueChanged(LineLength);
        }
        break;
    case LineLength:
        // The refusal text needs columns and rows, so the length asked for takes the place of the
        // dimension that runs along the flow.
        if (atLeastOne > MaxGridSize)
            return isVerticalFlow(layout.getDirection()) ? refuseGrid(layout.getColumns(), atLeastOne)
                                                         : refuseGrid(atLeastOne, layout.getRows());
        if (atLeastOne != layout.lineLength()) {
            layout.setLineLength(atLeastOne);
            for (unsigned id : {LineLength, Columns, Rows, StartOffset, ElementCount})
                emitValueChanged(id);
        }
        break;
    case StartOffset:
        if (number != layout.getStartOffset()) {
            layout.setStartOffset(number);
            emitValueChanged(StartOffset);
            emitValueChanged(ElementCount);
            // The offset is signalled with the dimension across the flow, the opposite choice to
            // the one for LineLength in setDimension.
            emitValueChanged(isVerticalFlow(layout.getDirection()) ? Columns : Rows);
        }
        break;
    case ElementCount:
        if (atLeastOne > MaxGridSize) {
            m_refusal = QCoreApplication::translate("FixtureTemplateBuilder",
                                                    "%1 elements are more than a fixture template can hold "
                                                    "(%2 at most)")
                            .arg(atLeastOne)
                            .arg(MaxGridSize);
            return false;
        }
        if (atLeastOne != layout.getElementCount()) {
            layout.setElementCount(atLeastOne);
            for (unsigned id : {Columns, Rows, StartOffset, ElementCount})
                emitValueChanged(id);
            validatePatchPointParameters();
        }
        break;
    case ElementWidth:
    case ElementHeight:
    case GapHorizontal:
    case GapVertical: {
        // One reference picks the field, so the four sizes share the comparison, the write and the
        // signal.
        std::uint32_t& field = propertyId == ElementWidth    ? m_parameters.elementWidth
                               : propertyId == ElementHeight ? m_parameters.elementHeight
                               : propertyId == GapHorizontal ? m_parameters.gapHorizontal
                                                             : m_parameters.gapVertical;
        if (number != field) {
            field = number;
            emitValueChanged(propertyId);
        }
        break;
    }
    case Spacing: {
        // Read as a signed number, unlike the other properties, because -1 is a meaningful
        // spacing.
        const auto spacing = static_cast<std::int32_t>(value.toInt());
        if (spacing != m_parameters.spacing) {
            m_parameters.spacing = spacing;
            emitValueChanged(Spacing);
            validatePatchPointParameters();
        }
        break;
    }
    case PatchMode:
        // Modes other than 0 and 1 are stored too. The patch limits are then left alone, no
        // element starts a patch point and isPatchValid is false.
        if (static_cast<std::int32_t>(number) != m_parameters.patchMode) {
            m_parameters.patchMode = static_cast<std::int32_t>(number);
            emitValueChanged(PatchMode);
            validatePatchPointParameters();
        }
        break;
    case ElementsPerPoint: setElementsPerPoint(number); break;
    case PointCount: setPointCount(number); break;
    case Uuid:
        // Files deliver the id as text. Text that is no uuid gives the null id, which the parser's
        // parseDocuments takes as a template still without one.
        m_parameters.uuid = value.metaType() == QMetaType::fromType<QUuid>() ? value.toUuid()
                                                                               : QUuid::fromString(value.toString());
        break;
    default: break;
    }
    return true;
}

// Clamps the number to the current limits, then derives the point count from it: 100 elements at
// 30 per point make 4 points. The limits come from validatePatchPointParameters, so element count
// and spacing have to be set before this for the right range to apply.
void FixtureTemplateBuilder::setElementsPerPoint(std::uint32_t value)
{
    const std::uint32_t clamped = templateClamp(value, m_minElementsPerPoint, m_maxElementsPerPoint);
    if (clamped == m_parameters.elementsPerPoint || clamped == 0)
        return;
    m_parameters.elementsPerPoint = clamped;
    emitValueChanged(ElementsPerPoint);
    const std::uint32_t points = templateCeilDivide(m_parameters.layout.getElementCount(), clamped);
    if (points != m_parameters.pointCount) {
        m_parameters.pointCount = points;
        emitValueChanged(PointCount);
    }
}

// The mirror of setElementsPerPoint: here the point count is kept and the elements per point
// follow, rounded up so that all elements find a place. Ten elements over 4 points give 3 per
// point.
void FixtureTemplateBuilder::setPointCount(std::uint32_t value)
{
    const std::uint32_t clamped = templateClamp(value, m_minPointCount, m_maxPointCount);
    if (clamped == m_parameters.pointCount || clamped == 0)
        return;
    m_parameters.pointCount = clamped;
    emitValueChanged(PointCount);
    const std::uint32_t perPoint = templateCeilDivide(m_parameters.layout.getElementCount(), clamped);
    if (perPoint != m_parameters.elementsPerPoint) {
        m_parameters.elementsPerPoint = perPoint;
        emitValueChanged(ElementsPerPoint);
    }
}

// Works out the four limits, then brings the two patch numbers within them. For 1000 elements at
// spacing 3, a point holds at most 512 / 3 = 170 elements, so at least 6 points are needed; 256
// points ask for at least 4 elements each, so at most 250 points are used. With no spacing, or a
// mode other than 0 and 1, nothing changes.
void FixtureTemplateBuilder::validatePatchPointParameters()
{
    if (m_parameters.patchMode > 1 || m_parameters.patchMode < 0)
        return;
    const std::uint32_t spacing = effectiveSpacing();
    if (spacing == 0)
        return;
    const std::uint32_t count = m_parameters.layout.getElementCount();
    // A spacing beyond one patch point fits no element: the limits then keep
    // one element per point and isPatchValid says the patch cannot be made.
    m_maxElementsPerPoint = std::max<std::uint32_t>(PatchPointChannels / spacing, 1);
    m_minPointCount = std::max<std::uint32_t>(templateCeilDivide(count, m_maxElementsPerPoint), 1);
    m_minElementsPerPoint = std::max<std::uint32_t>(templateCeilDivide(count, MaxPatchPoints), 1);
    m_maxPointCount = std::max<std::uint32_t>(templateCeilDivide(count, m_minElementsPerPoint), 1);
    // The limits are signalled before the values are adjusted, and without comparing them to the
    // former ones.
    for (unsigned id : {MinElementsPerPoint, MaxElementsPerPoint, MinPointCount, MaxPointCount})
        emitValueChanged(id);
    // Mode 1 holds on to the point count and derives the elements per point; mode 0 does the
    // reverse. In the example of 1000 elements at spacing 3, mode 1 turns 300 points into 250 with
    // 4 elements each, and mode 0 turns 200 per point into 170 on 6 points.
    if (m_parameters.patchMode == 1) {
        const std::uint32_t points = templateClamp(m_parameters.pointCount, m_minPointCount, m_maxPointCount);
        if (points != m_parameters.pointCount) {
            m_parameters.pointCount = points;
            emitValueChanged(PointCount);
        }
        const std::uint32_t perPoint = templateCeilDivide(count, m_parameters.pointCount);
        if (perPoint != m_parameters.elementsPerPoint) {
            m_parameters.elementsPerPoint = perPoint;
            emitValueChanged(ElementsPerPoint);
        }
    } else {
        const std::uint32_t perPoint
            = templateClamp(m_parameters.elementsPerPoint, m_minElementsPerPoint, m_maxElementsPerPoint);
        if (perPoint != m_parameters.elementsPerPoint) {
            m_parameters.elementsPerPoint = perPoint;
            emitValueChanged(ElementsPerPoint);
        }
        const std::uint32_t points = templateCeilDivide(count, m_parameters.elementsPerPoint);
        if (points != m_parameters.pointCount) {
            m_parameters.pointCount = points;
            emitValueChanged(PointCount);
        }
    }
}

// Takes over what the template inherits from its source model. Setting the same key again returns
// at once, without asking the library.
void FixtureTemplateBuilder::setFixtureModelKey(const FixtureLibrary& library, const FixtureModelKey& key)
{
    if (key == m_parameters.sourceKey)
        return;
    const FixtureModel* definition = library.findDefinition(key);
    m_parameters.sourceKey = key;
    // A usable source has exactly one element and one patch point and is not of the DALI class.
    // Any other model is treated like a missing one: the key is kept, but name, default sizes and
    // footprint are cleared.
    if (definition && definition->getSpec().modelClass != FixtureModelSpec::ClassDali
        && definition->getElements().size() == 1 && definition->getPatchMap().size() == 1) {
        const FixtureModelSpec& spec = definition->getSpec();
        m_sourceModelName = spec.displayName();
        // The 16-bit mark for a missing dimension is turned into the 32-bit Unset; widened as it
        // is, it would pass for a real size.
        const auto size = [](std::uint16_t tenths) {
            return tenths == FixtureModelSpec::DimensionNotSet ? FixtureTemplateParameters::Unset : std::uint32_t(tenths);
        };
        m_sourceDefaultWidth = size(spec.elementWidth);
        m_sourceDefaultHeight = size(spec.elementHeight);
        // A size already chosen survives a change of source. After a model of width 300, one of
        // width 500 leaves 300 in place until resetElementDimension is called.
        if (m_parameters.elementWidth == FixtureTemplateParameters::Unset)
            setValue(ElementWidth, m_sourceDefaultWidth);
        if (m_parameters.elementHeight == FixtureTemplateParameters::Unset)
            setValue(ElementHeight, m_sourceDefaultHeight);
        const auto shape = static_cast<std::uint32_t>(spec.shape);
        if (shape != m_elementShape) {
            m_elementShape = shape;
            emitValueChanged(ElementShape);
        }
        std::uint32_t footprint = 0;
        for (const auto& [patchPoint, channels] : definition->getPatchMap())
            footprint += definition->getChannelCount(patchPoint, true);
        if (footprint != m_footprint) {
            m_footprint = footprint;
            emitValueChanged(Footprint);
            // A new footprint can change the effective spacing, and with it every patch limit.
            validatePatchPointParameters();
        }
    } else {
        m_sourceModelName.clear();
        m_sourceDefaultWidth = FixtureTemplateParameters::Unset;
        m_sourceDefaultHeight = FixtureTemplateParameters::Unset;
        m_footprint = 0;
        emitValueChanged(Footprint);
    }
    // The default name shown is the source model's, which may have changed in either branch.
    if (m_elementNameIsDefault)
        emitValueChanged(ElementName);
}

// Elements count from 0: at 30 per point, elements 0, 30 and 60 start a point. The test against 0
// must stand before the remainder, which would otherwise divide by it.
bool FixtureTemplateBuilder::isElementStartOfPatchPoint(std::uint32_t element) const
{
    return (m_parameters.patchMode == 0 || m_parameters.patchMode == 1) && m_parameters.elementsPerPoint != 0
        && element % m_parameters.elementsPerPoint == 0;
}

// A spacing of -1 becomes the largest unsigned number in the cast and so passes the first test,
// while a positive spacing below the footprint fails it. The product is taken in 64 bits: 128
// elements at spacing 4 fill the 512 channels exactly and pass, 129 do not.
bool FixtureTemplateBuilder::isPatchValid() const
{
    return static_cast<std::uint32_t>(m_parameters.spacing) >= m_footprint
        && (m_parameters.patchMode == 0 || m_parameters.patchMode == 1)
        && std::uint64_t(effectiveSpacing()) * m_parameters.elementsPerPoint <= PatchPointChannels
        && m_parameters.pointCount <= MaxPatchPoints;
}

// Judges by the fewest points the elements could need, not by the point count now set. At 100
// channels a point holds 5 elements, so 2000 elements need 400 points and are refused. The number
// comes from the last validatePatchPointParameters.
QString FixtureTemplateBuilder::patchRefusal() const
{
    if (m_parameters.patchMode > 1 || m_parameters.patchMode < 0 || m_minPointCount <= MaxPatchPoints)
        return QString();
    return QCoreApplication::translate("FixtureTemplateBuilder",
                                       "%1 elements of %2 channels need %3 patch points; a fixture template has "
                                       "%4 at most")
        .arg(m_parameters.layout.getElementCount())
        .arg(effectiveSpacing())
        .arg(m_minPointCount)
        .arg(MaxPatchPoints);
}

// Goes back to the source model's size by way of setValue, so a change is signalled. If the source
// gives no such size, the present one stays.
void FixtureTemplateBuilder::resetElementDimension(bool horizontal)
{
    const std::uint32_t size = horizontal ? m_sourceDefaultWidth : m_sourceDefaultHeight;
    if (size != FixtureTemplateParameters::Unset)
        setValue(horizontal ? ElementWidth : ElementHeight, size);
}
