#include "plan/scene_painter.h"

ScenePainter::ScenePainter(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

ScenePainter::~ScenePainter() = default;

void ScenePainter::retranslate()
{
}
