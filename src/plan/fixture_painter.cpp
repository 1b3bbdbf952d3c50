#include "plan/fixture_painter.h"

#include "archive/array_change.h"

FixturePainter::FixturePainter(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

FixturePainter::~FixturePainter() = default;

void FixturePainter::retranslate()
{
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
