#include "property_models/project_canvas_property_model.h"

#include "appengine/services/vesko_services.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "model/core/project_properties.h"
#include "style/vesko_length_strategy.h"

#include <QAction>
#include <QSignalBlocker>

ProjectCanvasPropertyModel::ProjectCanvasPropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
    // Shown only while the layout has background elements.
    m_fitAction = std::make_unique<QAction>();
    m_fitAction->setVisible(false);
    // The main window enables it on its workspace page.
    m_action = std::make_unique<QAction>();
    m_action->setCheckable(true);
    m_action->setEnabled(false);
    retranslate();
}

ProjectCanvasPropertyModel::~ProjectCanvasPropertyModel() = default;

QVariant ProjectCanvasPropertyModel::value(unsigned propertyId) const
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

AbstractPropertyModel::Flags ProjectCanvasPropertyModel::flags(unsigned propertyId) const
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

std::vector<unsigned> ProjectCanvasPropertyModel::propertyIds() const
{
    return {Units, Width, Height, Size, BackgroundColour, GridVisible, GridColour, GridSpacing, GridSubdivisions};
}

QAction* ProjectCanvasPropertyModel::action(int index) const
{
    switch (index) {
    case FitToBackgroundAction: return m_fitAction.get();
    case ShowGridAction: return m_action.get();
    default: return nullptr;
    }
}

void ProjectCanvasPropertyModel::retranslate()
{
    m_action->setText(tr("Show grid"));
    m_action->setToolTip(tr("Toggle grid lines on the canvas"));
    m_fitAction->setText(tr("Fit to background"));
    m_fitAction->setToolTip(tr("Resize the canvas to fit background"));
}

bool ProjectCanvasPropertyModel::isBound() const
{
    return static_cast<bool>(m_layout);
}

void ProjectCanvasPropertyModel::activate()
{
    m_layout = Archive::ConstObjectPtr<Layout>(0, 0);
    if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, 0))
        applyUnits(properties->getPlanLengthUnit());
    refreshFromLayout();
}

void ProjectCanvasPropertyModel::deactivate()
{
    m_layout = Archive::ConstObjectPtr<Layout>();
}

void ProjectCanvasPropertyModel::applyUnits(Pellin::LengthUnit unit)
{
    if (auto strategy = services().lengthStrategy())
        strategy->setUnit(unit);
    if (unit == m_unit)
        return;
    m_unit = unit;
    for (unsigned id : {Units, Width, Height, GridSpacing})
        notifyValueChanged(id);
}

void ProjectCanvasPropertyModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.getAfter());
    if (properties)
        applyUnits(properties->getPlanLengthUnit());
}

void ProjectCanvasPropertyModel::onLayoutChanged()
{
    // Only while a project is active: a closed one leaves the copy as it was.
    if (!m_layout)
        return;
    m_layout = Archive::ConstObjectPtr<Layout>(0, 0);
    refreshFromLayout();
}

void ProjectCanvasPropertyModel::refreshFromLayout()
{
    if (!m_layout)
        return;
    const LayoutProperties& layout = m_layout->getProperties();
    if (layout.size.width() != m_width || layout.size.height() != m_height) {
        m_width = layout.size.width();
        m_height = layout.size.height();
        for (unsigned id : {Width, Height, Size})
            notifyValueChanged(id);
    }
    if (layout.backgroundColour != m_backgroundColour) {
        m_backgroundColour = layout.backgroundColour;
        notifyValueChanged(BackgroundColour);
    }
    if (layout.gridVisible != m_gridVisible) {
        m_gridVisible = layout.gridVisible;
        notifyValueChanged(GridVisible);
        for (unsigned id : {GridColour, GridSpacing, GridSubdivisions})
            notifyFlagsChanged(id);
    }
    if (layout.gridColour != m_gridColour) {
        m_gridColour = layout.gridColour;
        notifyValueChanged(GridColour);
    }
    if (layout.gridSpacing.x() != m_gridSpacing) {
        m_gridSpacing = layout.gridSpacing.x();
        notifyValueChanged(GridSpacing);
    }
    if (static_cast<unsigned>(layout.gridSubdivisions.x()) != m_gridSubdivisions) {
        m_gridSubdivisions = static_cast<unsigned>(layout.gridSubdivisions.x());
        notifyValueChanged(GridSubdivisions);
    }
    m_fitAction->setVisible(!layout.backgroundElements.empty());
    // The state follows the layout without becoming an edit of its own.
    const QSignalBlocker blocker(m_action.get());
    m_action->setChecked(m_gridVisible);
}
