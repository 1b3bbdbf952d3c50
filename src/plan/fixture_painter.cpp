#include "plan/fixture_painter.h"

#include "archive/array_change.h"

FixturePainter::FixturePainter(QObject* parent)
    : QObject(parent)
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
