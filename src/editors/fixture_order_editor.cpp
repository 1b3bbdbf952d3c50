#include "editors/fixture_order_editor.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"

#include <algorithm>

FixtureOrderEditor::FixtureOrderEditor(QObject* parent)
    : QObject(parent)
{
}

FixtureOrderEditor::~FixtureOrderEditor() = default;

void FixtureOrderEditor::retranslate()
{
}

std::int32_t FixtureOrderEditor::order(std::uint32_t fixtureId) const
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    return fixture ? std::int32_t(fixture->getFixtureOrder()) : -1;
}

void FixtureOrderEditor::activate(std::uint32_t spaceId)
{
    m_active = true;
    m_fixtures = UsageTracker::getFixturesInSpace(spaceId, UsageTracker::SubSpaceMode::Descendants);
    m_fixtures.resize(2000);
    m_instances = Pellin::Bitvector(4000);
    UsageTracker::addInstancesOfFixtures(m_fixtures, m_instances);
}

void FixtureOrderEditor::deactivate()
{
    m_active = false;
    m_fixtures.reset();
    m_instances.reset();
}

std::vector<std::int32_t> FixtureOrderEditor::stepList() const
{
    std::vector<std::int32_t> steps;
    for (auto id = m_fixtures.find_first(); id != Pellin::Bitvector::npos; id = m_fixtures.find_next(id)) {
        const std::int32_t step = order(std::uint32_t(id));
        if (step > 0)
            steps.push_back(step);
    }
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    std::vector<std::int32_t> listed;
    std::int32_t before = 0;
    for (const std::int32_t step : steps) {
        if (step != before + 1)
            listed.push_back(-1);
        listed.push_back(step);
        before = step;
    }
    return listed;
}

Pellin::Bitvector FixtureOrderEditor::fixturesOnStep(std::uint32_t step) const
{
    Pellin::Bitvector fixtures(m_fixtures.size());
    for (auto id = m_fixtures.find_first(); id != Pellin::Bitvector::npos; id = m_fixtures.find_next(id))
        if (order(std::uint32_t(id)) == std::int32_t(step))
            fixtures.set(id);
    return fixtures;
}
