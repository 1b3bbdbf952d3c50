#include "plan/space_painter.h"

SpacePainter::SpacePainter(QObject* parent)
    : QObject(parent)
{
}

SpacePainter::~SpacePainter() = default;

void SpacePainter::updateIcons()
{
}
