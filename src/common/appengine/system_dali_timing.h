#pragma once

// The DALI controller's time in the program: a single-shot QTimer for the
// time-out and the thread's own sleep for the pauses.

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
    void sleep(int milliseconds) override;

private:
    QTimer* m_timer;
};
