#include "plan/timeline_element_painter.h"

TimelineElementPainter::TimelineElementPainter(QObject* parent)
    : QObject(parent)
{
}

TimelineElementPainter::~TimelineElementPainter() = default;

void TimelineElementPainter::updateIcons()
{
}

void TimelineElementPainter::retranslate()
{
}
