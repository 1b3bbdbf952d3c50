#pragma once

// Runs a DALI controller's operation on the simulated bus to its end without
// waiting.

#include "application/fake_dali_transport.h"
#include "application/manual_dali_timing.h"
#include "common/appengine/dali_controller.h"

#include <QCoreApplication>

// Delivers every report on its way and lets time-outs pass until the
// controller is idle and nothing is left to deliver; false when the step
// limit ran out first.
inline bool runUntilIdle(DaliController& controller, FakeDaliTransport& transport, ManualDaliTiming& timing,
                         int limit = 1000000)
{
    for (int i = 0; i < limit; ++i) {
        if (!transport.outbox.empty())
            QCoreApplication::sendPostedEvents(&transport, QEvent::MetaCall);
        else if (controller.operation() != DaliController::Idle && timing.active)
            timing.fire();
        else
            return controller.operation() == DaliController::Idle;
    }
    return false;
}
