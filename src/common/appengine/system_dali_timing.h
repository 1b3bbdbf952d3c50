#pragma once

// The DALI controller's time in the program: a single-shot QTimer for the
// time-outs and the settling waits; the thread never sleeps.

#include "common/appengine/dali_timing.h"

class QTimer;

class SystemDaliTiming : public DaliTiming
{
    Q_OBJECT

public:
    explicit SystemDaliTiming(QObject* parent = nullptr);

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer* m_timer;
};
