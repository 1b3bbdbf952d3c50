/*
 * Edits and display run along two separate paths. The overridden setters check that a layout is
 * bound and push a command, leaving the shown values alone; the change signals then lead to the
 * base class setters, which write the copy that the panels read. The bound layout pointer doubles
 * as the sign that a project is active, so activate() has to come before any edit. The grid action
 * takes part in both paths: a toggle pushes a command, and a refresh sets its check mark silently.
 */
#include "property_models/project_canvas_property_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/fit_layout_to_background_command.h"
#include "commands/set_layout_background_colour_command.h"
#include "commands/set_layout_grid_colour_command.h"
#include "commands/set_layout_grid_spacing_command.h"
#include "commands/set_layout_grid_subdivisions_command.h"
#include "commands/set_layout_grid_visible_command.h"
#include "commands/set_layout_height_command.h"
#include "commands/set_layout_width_command.h"
#include "commands/set_property_command.h"
#include "model/core/layout.h"
#include "model/core/project_properties.h"
#include "operations/space_geometry.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/vesko_length_strategy.h"

#include <QAction>
#include <QSignalBlocker>

#include <cmath>

namespace {

// push() is given a named pointer, not a temporary. Taking the command by value gives the result
// of each make_unique call such a name.
template <class Command>
bool pushCommand(UndoFramework& undo, std::unique_ptr<Command> command)
{
    return undo.push(command);
}

} // namespace

ProjectCanvasPropertyModel::ProjectCanvasPropertyModel(UndoFramework& undo, CommandServicesSource commands,
                                                       std::weak_ptr<Pellin::LengthStrategy> lengths, QObject* parent)
    : CanvasPropertyModel(parent)
    , m_undo(undo)
    , m_commands(std::move(commands))
    , m_lengths(std::move(lengths))
{
    // The main window enables it on its workspace page.
    m_showGrid = std::make_unique<QAction>();
    m_showGrid->setCheckable(true);
    m_showGrid->setEnabled(false);
    // toggled also fires when code changes the check mark, not just on a click, which is why
    // refreshFromLayout() blocks the action's signals.
    connect(m_showGrid.get(), &QAction::toggled, this, [this](bool visible) { setGridVisible(visible); });
    // Qualified because virtual calls made during construction do not reach a derived class; this
    // names the version that runs.
    ProjectCanvasPropertyModel::retranslate();
}

ProjectCanvasPropertyModel::~ProjectCanvasPropertyModel() = default;

QAction* ProjectCanvasPropertyModel::action(int index) const
{
    if (index == ShowGridAction)
        return m_showGrid.get();
    return CanvasPropertyModel::action(index);
}

void ProjectCanvasPropertyModel::retranslate()
{
    setActionText(m_showGrid.get(), tr("Show grid"), tr("Toggle grid lines on the canvas"));
    setActionText(fitAction(), tr("Fit to background"), tr("Resize the canvas to fit background"));
}

void ProjectCanvasPropertyModel::updateIcons()
{
    m_showGrid->setIcon(
        Icons::loadIcon(QStringLiteral("show_grid"), {{QIcon::Normal, QIcon::On}, {QIcon::Normal, QIcon::Off}}));
}

std::shared_ptr<Pellin::LengthStrategy> ProjectCanvasPropertyModel::lengthStrategy()
{
    // Null once the owner of the strategy has let it go, so callers have to check the result.
    return m_lengths.lock();
}

std::uint32_t ProjectCanvasPropertyModel::layoutId() const
{
    return 0;
}

// The unit belongs to the project properties, not to the layout. The layout is tested here merely
// to learn whether a project is active.
bool ProjectCanvasPropertyModel::setUnits(Pellin::LengthUnit unit)
{
    if (!m_layout)
        return false;
    using SetUnits = SetPropertyCommand<ProjectProperties, std::uint16_t, std::uint16_t>;
    return pushCommand(m_undo, std::make_unique<SetUnits>(
                                   ProjectProperties::SingletonId, static_cast<std::uint16_t>(unit),
                                   &ProjectProperties::getPlanUnits, tr("Set Units"), &ProjectProperties::setPlanUnits,
                                   [](const ProjectProperties*) { return 0u; }, false, -1));
}

bool ProjectCanvasPropertyModel::setWidth(unsigned width)
{
    if (!m_layout)
        return false;
    // constrainSize goes along as a callback, so the command can work out the least size from the
    // layout's content when it needs it, not from a value taken now.
    return pushCommand(m_undo, std::make_unique<SetLayoutWidthCommand>(layoutId(), std::int64_t(width), &constrainSize,
                                                                       &m_commands().messages()));
}

bool ProjectCanvasPropertyModel::setHeight(unsigned height)
{
    if (!m_layout)
        return false;
    return pushCommand(m_undo, std::make_unique<SetLayoutHeightCommand>(layoutId(), std::int64_t(height),
                                                                        &constrainSize, &m_commands().messages()));
}

bool ProjectCanvasPropertyModel::setSize(QSize)
{
    return false;
}

bool ProjectCanvasPropertyModel::setBackgroundColour(unsigned colour)
{
    if (!m_layout)
        return false;
    return pushCommand(m_undo, std::make_unique<SetLayoutBackgroundColourCommand>(layoutId(), colour));
}

bool ProjectCanvasPropertyModel::setGridVisible(bool visible)
{
    if (!m_layout)
        return false;
    return pushCommand(m_undo, std::make_unique<SetLayoutGridVisibleCommand>(layoutId(), visible));
}

bool ProjectCanvasPropertyModel::setGridColour(unsigned colour)
{
    if (!m_layout)
        return false;
    return pushCommand(m_undo, std::make_unique<SetLayoutGridColourCommand>(layoutId(), colour));
}

bool ProjectCanvasPropertyModel::setGridSpacing(unsigned spacing)
{
    if (!m_layout)
        return false;
    const auto value = static_cast<std::int32_t>(spacing);
    // One spacing serves both directions, so it is passed twice. refreshFromLayout() accordingly
    // reads back just the x part.
    return pushCommand(m_undo, std::make_unique<SetLayoutGridSpacingCommand>(layoutId(), value, value));
}

bool ProjectCanvasPropertyModel::setGridSubdivisions(unsigned subdivisions)
{
    if (!m_layout)
        return false;
    const auto value = static_cast<std::int32_t>(subdivisions);
    return pushCommand(m_undo, std::make_unique<SetLayoutGridSubdivisionsCommand>(layoutId(), value, value));
}

void ProjectCanvasPropertyModel::fitToBackground()
{
    if (!m_layout)
        return;
    pushCommand(m_undo, std::make_unique<FitLayoutToBackgroundCommand>(layoutId()));
}

void ProjectCanvasPropertyModel::constrainSize(std::uint32_t layoutId, std::int64_t& width, std::int64_t& height)
{
    const auto layout = Archive::findCommittedObject<Layout>(layoutId);
    // A negative id means that the layout has no space. It must be caught before the cast below,
    // which would turn -1 into 4294967295.
    if (!layout || layout->getSpaceId() < 0)
        return;
    // A null rectangle means there is nothing to hold, and the proposed size stays as it came in.
    const QRectF content = TarnelOperations::spaceContentBounds(static_cast<std::uint32_t>(layout->getSpaceId()));
    if (content.isNull())
        return;
    // Right and bottom edges as QRectF counts them: left plus width.
    const auto right = static_cast<std::int64_t>(std::ceil(content.x() + content.width()));
    const auto bottom = static_cast<std::int64_t>(std::ceil(content.y() + content.height()));
    // Sides are raised and never lowered. Content from x = -500 with a width of 2300.4 ends at
    // 1800.4, so right is 1801: a proposed width of 1500 becomes 1801, while 2000 stays 2000.
    width = std::max(width, right);
    height = std::max(height, bottom);
}

unsigned ProjectCanvasPropertyModel::leastSide(unsigned propertyId) const
{
    if (!m_layout)
        return 0;
    // Starting from zero makes constrainSize() return the bare minimum instead of adjusting a
    // proposal. With no content both sides remain 0, which means no lower limit.
    std::int64_t width = 0;
    std::int64_t height = 0;
    constrainSize(layoutId(), width, height);
    return unsigned(std::max<std::int64_t>(0, propertyId == Height ? height : width));
}

bool ProjectCanvasPropertyModel::isBound() const
{
    return static_cast<bool>(m_layout);
}

void ProjectCanvasPropertyModel::activate()
{
    // Bound first, because refreshFromLayout() returns at once while the pointer is null.
    m_layout = Archive::ConstObjectPtr<Layout>(0, 0);
    if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, 0))
        CanvasPropertyModel::setUnits(properties->getPlanLengthUnit());
    refreshFromLayout();
}

void ProjectCanvasPropertyModel::deactivate()
{
    m_layout = Archive::ConstObjectPtr<Layout>();
}

void ProjectCanvasPropertyModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    // With no object after the change the pointer is null, and the last unit stays on show.
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.getAfter());
    if (properties)
        CanvasPropertyModel::setUnits(properties->getPlanLengthUnit());
}

void ProjectCanvasPropertyModel::onLayoutChanged()
{
    // Only while a project is active: a closed one leaves the copy as it was.
    if (!m_layout)
        return;
    // Fetched anew so that the refresh reads the layout as it stands after the change.
    m_layout = Archive::ConstObjectPtr<Layout>(0, 0);
    refreshFromLayout();
}

void ProjectCanvasPropertyModel::refreshFromLayout()
{
    if (!m_layout)
        return;
    const LayoutProperties& layout = m_layout->getProperties();
    // The base class setters are named explicitly here. The overrides would push a fresh command
    // for each value that has just been committed, and the overridden setSize() would refuse the
    // size outright.
    CanvasPropertyModel::setSize(layout.size);
    CanvasPropertyModel::setBackgroundColour(layout.backgroundColour);
    CanvasPropertyModel::setGridVisible(layout.gridVisible);
    CanvasPropertyModel::setGridColour(layout.gridColour);
    CanvasPropertyModel::setGridSpacing(static_cast<unsigned>(layout.gridSpacing.x()));
    CanvasPropertyModel::setGridSubdivisions(static_cast<unsigned>(layout.gridSubdivisions.x()));
    fitAction()->setVisible(!layout.backgroundElements.empty());
    // The state follows the layout without becoming an edit of its own.
    const QSignalBlocker blocker(m_showGrid.get());
    m_showGrid->setChecked(layout.gridVisible);
}
