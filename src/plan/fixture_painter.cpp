#include "plan/fixture_painter.h"

#include "archive/array_change.h"
#include "plan/fixture_placement_policy.h"

FixturePainter::FixturePainter(QObject* parent)
    : QObject(parent)
{
}

FixturePainter::~FixturePainter() = default;

void FixturePainter::retranslate()
{
}

void FixturePainter::setPlacementPolicy(std::shared_ptr<const FixturePlacementPolicy> policy)
{
    m_policy = std::move(policy);
    emit policyChanged();
}

bool FixturePainter::acceptsOutputType(std::uint16_t type) const
{
    return m_policy && m_policy->acceptsOutputType(type);
}

QMetaObject::Connection FixturePainter::onPolicyChanged(QObject* context, std::function<void()> changed)
{
    return connect(this, &FixturePainter::policyChanged, context, std::move(changed));
}

void FixturePainter::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>&)
{
}

void FixturePainter::onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>&)
{
}

void FixturePainter::onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>&)
{
}
