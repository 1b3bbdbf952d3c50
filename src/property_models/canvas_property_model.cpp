/*
 * Keeps one copy of the canvas settings and hands it out by property id. A write enters through
 * setValue, which converts the variant and passes it to the virtual setter for that id, so a
 * subclass can replace what an edit does without touching the dispatch. Each base setter drops a
 * value equal to the stored one, stores the new one and only then announces it, so a listener
 * reading back during the notice sees the new state. The grid's visibility also decides the flags
 * of the other grid properties.
 */
#include "property_models/canvas_property_model.h"

#include "pellin_core/length_strategy.h"

#include <QAction>

namespace {

// A unit stored as its number arrives from editors that know only numbers.
Pellin::LengthUnit unitOf(const QVariant& value)
{
    // Only a variant holding exactly this enum is taken as it is; anything else goes through its
    // number, and a variant that has none reads as 0.
    if (value.metaType() == QMetaType::fromType<Pellin::LengthUnit>())
        return value.value<Pellin::LengthUnit>();
    return static_cast<Pellin::LengthUnit>(value.toUInt());
}

} // namespace

CanvasPropertyModel::CanvasPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
    m_fitAction = std::make_unique<QAction>();
    m_fitAction->setVisible(false);
    // The call is resolved when the action is triggered, so it reaches the subclass's override.
    // The function is pure virtual here and must not be called from this constructor.
    connect(m_fitAction.get(), &QAction::triggered, this, [this] { fitToBackground(); });
    // While this constructor runs, only this class's version can be called, and the qualified name
    // says so. Texts added by a subclass need a call from its own constructor.
    CanvasPropertyModel::retranslate();
}

// Defined here because the header only forward-declares QAction, and deleting it through the
// unique_ptr needs the full type.
CanvasPropertyModel::~CanvasPropertyModel() = default;

QVariant CanvasPropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Units: return QVariant::fromValue(m_unit);
    case Width: return m_width;
    case Height: return m_height;
    case Size: return QSize(m_width, m_height);
    case BackgroundColour: return m_backgroundColour;
    case GridVisible: return m_gridVisible;
    case GridColour: return m_gridColour;
    case GridSpacing: return static_cast<unsigned>(m_gridSpacing);
    case GridSubdivisions: return m_gridSubdivisions;
    default: return {};
    }
}

bool CanvasPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Units: return setUnits(unitOf(value));
    case Width: return setWidth(value.toUInt());
    case Height: return setHeight(value.toUInt());
    case Size: return setSize(value.toSize());
    case BackgroundColour: return setBackgroundColour(value.toUInt());
    case GridVisible: return setGridVisible(value.toBool());
    case GridColour: return setGridColour(value.toUInt());
    case GridSpacing: return setGridSpacing(value.toUInt());
    case GridSubdivisions: return setGridSubdivisions(value.toUInt());
    default: return false;
    }
}

AbstractPropertyModel::Flags CanvasPropertyModel::flags(unsigned propertyId) const
{
    switch (propertyId) {
    case GridColour:
    case GridSpacing:
    case GridSubdivisions:
        // The grid's settings are shown only while the grid is.
        return m_gridVisible ? Flags(Enabled | Visible) : Flags(Enabled);
    default: return Flags(Enabled | Visible);
    }
}

QAction* CanvasPropertyModel::action(int index) const
{
    return index == FitToBackgroundAction ? m_fitAction.get() : nullptr;
}

std::vector<unsigned> CanvasPropertyModel::propertyIds() const
{
    return {Units, Width, Height, Size, BackgroundColour, GridVisible, GridColour, GridSpacing, GridSubdivisions};
}

void CanvasPropertyModel::retranslate()
{
    m_fitAction->setText(tr("Fit to background"));
    m_fitAction->setToolTip(tr("Resize the canvas to fit background"));
}

bool CanvasPropertyModel::setUnits(Pellin::LengthUnit unit)
{
    // The strategy first, so that the lengths announced below read in the new unit.
    if (const auto strategy = lengthStrategy())
        strategy->setUnit(unit);
    // The strategy has taken the unit by now even when the model already had it, so a strategy
    // that had drifted is brought back in line.
    if (unit == m_unit)
        return false;
    m_unit = unit;
    // The stored numbers stay as they are. The lengths are announced because the same number now
    // reads differently.
    for (unsigned id : {Units, Width, Height, GridSpacing})
        notifyValueChanged(id);
    return true;
}

bool CanvasPropertyModel::setWidth(unsigned width)
{
    if (static_cast<int>(width) == m_width)
        return false;
    m_width = static_cast<int>(width);
    notifyValueChanged(Width);
    // Size is put together from the width and height, so it changes with either: going from 8000 x
    // 6000 to a width of 9000 makes it 9000 x 6000.
    notifyValueChanged(Size);
    return true;
}

bool CanvasPropertyModel::setHeight(unsigned height)
{
    if (static_cast<int>(height) == m_height)
        return false;
    m_height = static_cast<int>(height);
    notifyValueChanged(Height);
    notifyValueChanged(Size);
    return true;
}

bool CanvasPropertyModel::setSize(QSize size)
{
    if (size.width() == m_width && size.height() == m_height)
        return false;
    // Both sides are stored before the first notice, so a listener to Width never meets the new
    // width beside the old height. Both are announced even if only one changed.
    m_width = size.width();
    m_height = size.height();
    for (unsigned id : {Width, Height, Size})
        notifyValueChanged(id);
    return true;
}

bool CanvasPropertyModel::setBackgroundColour(unsigned colour)
{
    if (colour == m_backgroundColour)
        return false;
    m_backgroundColour = colour;
    notifyValueChanged(BackgroundColour);
    return true;
}

bool CanvasPropertyModel::setGridVisible(bool visible)
{
    if (visible == m_gridVisible)
        return false;
    m_gridVisible = visible;
    notifyValueChanged(GridVisible);
    // The visibility must be stored before this, because flags() reads it when listeners ask
    // again.
    for (unsigned id : {GridColour, GridSpacing, GridSubdivisions})
        notifyFlagsChanged(id);
    return true;
}

bool CanvasPropertyModel::setGridColour(unsigned colour)
{
    if (colour == m_gridColour)
        return false;
    m_gridColour = colour;
    notifyValueChanged(GridColour);
    return true;
}

bool CanvasPropertyModel::setGridSpacing(unsigned spacing)
{
    if (static_cast<int>(spacing) == m_gridSpacing)
        return false;
    m_gridSpacing = static_cast<int>(spacing);
    notifyValueChanged(GridSpacing);
    return true;
}

bool CanvasPropertyModel::setGridSubdivisions(unsigned subdivisions)
{
    if (subdivisions == m_gridSubdivisions)
        return false;
    m_gridSubdivisions = subdivisions;
    notifyValueChanged(GridSubdivisions);
    return true;
}

// Nothing is placed on the base canvas, so the answer is 0 whichever side is asked about.
unsigned CanvasPropertyModel::leastSide(unsigned) const
{
    return 0;
}
