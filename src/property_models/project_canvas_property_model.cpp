#include "property_models/project_canvas_property_model.h"

#include "archive/change_signals.h"

#include <QAction>

ProjectCanvasPropertyModel::ProjectCanvasPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
    // Disabled until a project is open.
    m_action = std::make_unique<QAction>();
    m_action->setCheckable(true);
    m_action->setEnabled(false);
    retranslate();
}

ProjectCanvasPropertyModel::~ProjectCanvasPropertyModel() = default;

QAction* ProjectCanvasPropertyModel::action(int index) const
{
    return index == 1 ? m_action.get() : nullptr;
}

void ProjectCanvasPropertyModel::retranslate()
{
    m_action->setText(tr("Show grid"));
}

void ProjectCanvasPropertyModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal&)
{
}

void ProjectCanvasPropertyModel::onLayoutChanged()
{
}
