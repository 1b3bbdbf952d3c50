/*
 * Runs the one-shot hold-off timer and calls holdOffEnded() when it fires or is ended early.
 */
#include "touch/value_change_emitter.h"

ValueChangeEmitter::ValueChangeEmitter(QObject* parent)
    : QObject(parent)
{
    m_holdOff.setSingleShot(true);
    m_holdOff.setInterval(HoldOffMs);
    connect(&m_holdOff, &QTimer::timeout, this, &ValueChangeEmitter::endHoldOff);
}

ValueChangeEmitter::~ValueChangeEmitter() = default;

void ValueChangeEmitter::endHoldOff()
{
    // Stopped first, so that isHoldingOff() is already false inside holdOffEnded() when the
    // hold-off is ended early.
    m_holdOff.stop();
    holdOffEnded();
}
