#include "property_models/controller_property_model.h"

#include <QAction>

ControllerPropertyModel::ControllerPropertyModel(VeskoAppEngine& engine, QObject* parent)
    : VeskoPropertyModel(engine, parent)
{
    // Disabled until a project is open.
    m_action = std::make_unique<QAction>();
    m_action->setCheckable(false);
    m_action->setEnabled(false);
    retranslate();
}

ControllerPropertyModel::~ControllerPropertyModel() = default;

QAction* ControllerPropertyModel::action(int index) const
{
    return index == 2 ? m_action.get() : nullptr;
}

void ControllerPropertyModel::retranslate()
{
    m_action->setText(tr("Upload project..."));
}

void ControllerPropertyModel::onControllerChanged()
{
}

void ControllerPropertyModel::onProjectProvenanceChanged()
{
}
