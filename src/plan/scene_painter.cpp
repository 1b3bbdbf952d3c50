#include "plan/scene_painter.h"

ScenePainter::ScenePainter(QObject* parent)
    : QObject(parent)
{
}

ScenePainter::~ScenePainter() = default;

void ScenePainter::retranslate()
{
}
