#include "property_models/fixture_property_model.h"

#include "pellin_core/id_change_set.h"

#include <QAction>

FixturePropertyModel::FixturePropertyModel(VeskoAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
    // Disabled until a project is open.
    m_action = std::make_unique<QAction>();
    m_action->setCheckable(false);
    m_action->setEnabled(false);
    retranslate();
}

FixturePropertyModel::~FixturePropertyModel() = default;

void FixturePropertyModel::updateIcons()
{
}

void FixturePropertyModel::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

QAction* FixturePropertyModel::action(int index) const
{
    return index == 3 ? m_action.get() : nullptr;
}

void FixturePropertyModel::retranslate()
{
    m_action->setText(tr("Create group from selection"));
}

void FixturePropertyModel::refreshSelection()
{
}

void FixturePropertyModel::onLayoutChanged()
{
}
