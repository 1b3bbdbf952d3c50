#include "plan/timeline_element_painter.h"

TimelineElementPainter::TimelineElementPainter(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

TimelineElementPainter::~TimelineElementPainter() = default;

void TimelineElementPainter::updateIcons()
{
}

void TimelineElementPainter::retranslate()
{
}
