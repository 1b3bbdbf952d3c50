#include "plan/fixture_painter.h"

FixturePainter::FixturePainter(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

FixturePainter::~FixturePainter() = default;

void FixturePainter::retranslate()
{
}
