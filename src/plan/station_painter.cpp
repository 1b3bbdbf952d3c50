#include "plan/station_painter.h"

StationPainter::StationPainter(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

StationPainter::~StationPainter() = default;
