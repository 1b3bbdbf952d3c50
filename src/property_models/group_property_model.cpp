#include "property_models/group_property_model.h"

#include <QAction>

GroupPropertyModel::GroupPropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
    // Disabled until a project is open.
    m_action = std::make_unique<QAction>();
    m_action->setCheckable(false);
    m_action->setEnabled(false);
    retranslate();
}

GroupPropertyModel::~GroupPropertyModel() = default;

QAction* GroupPropertyModel::action(int index) const
{
    return index == 0 ? m_action.get() : nullptr;
}

void GroupPropertyModel::retranslate()
{
    m_action->setText(tr("Create empty group"));
}
