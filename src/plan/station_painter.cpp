#include "plan/station_painter.h"

StationPainter::StationPainter(QObject* parent)
    : QObject(parent)
{
}

StationPainter::~StationPainter() = default;
