#include "plan/space_painter.h"

SpacePainter::SpacePainter(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

SpacePainter::~SpacePainter() = default;

void SpacePainter::updateIcons()
{
}
