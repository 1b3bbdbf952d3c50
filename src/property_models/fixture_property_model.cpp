#include "property_models/fixture_property_model.h"

#include <QAction>

FixturePropertyModel::FixturePropertyModel(VeskoServices& services, QObject* parent)
    : VeskoPropertyModel(services, parent)
{
    // Disabled until a project is open.
    m_action = std::make_unique<QAction>();
    m_action->setCheckable(false);
    m_action->setEnabled(false);
    retranslate();
}

FixturePropertyModel::~FixturePropertyModel() = default;

QAction* FixturePropertyModel::action(int index) const
{
    return index == 3 ? m_action.get() : nullptr;
}

void FixturePropertyModel::retranslate()
{
    m_action->setText(tr("Create group from selection"));
}

QVariant FixturePropertyModel::value(unsigned propertyId) const
{
    return propertyId == LayoutSize ? QVariant(m_layoutSize) : QVariant();
}

void FixturePropertyModel::reload()
{
    onLayoutChanged();
    refreshSelection();
}

void FixturePropertyModel::onLayoutChanged()
{
    const QSize size = projectLayoutSize();
    if (size == m_layoutSize)
        return;
    m_layoutSize = size;
    notifyValueChanged(LayoutSize);
}
