#include "plan/station_painter.h"

StationPainter::StationPainter(QObject* parent)
    : QObject(parent)
{
    retranslate();
}

StationPainter::~StationPainter() = default;

void StationPainter::retranslate()
{
    // No station model is chosen yet.
    m_stateText.setTitleText(tr("Adding %1").arg(tr("devices")));
    m_stateText.setTipText(
        tr("Click on the canvas to create a device. Ctrl+click to create multiple devices. Press Escape to cancel."));
}
