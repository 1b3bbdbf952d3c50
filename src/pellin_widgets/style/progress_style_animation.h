#pragma once

// A style animation with a step counter at a fixed speed (steps per second)
// and a position that bounces across a width, for busy indicators. Updates
// its target at most once per step however often the timer fires.

#include "pellin_widgets/style/style_animation.h"

class ProgressStyleAnimation : public StyleAnimation
{
    Q_OBJECT

public:
    ProgressStyleAnimation(int speed, QObject* target);

    int speed() const { return m_speed; }
    void setSpeed(int speed) { m_speed = speed; }
    int animationStep() const;
    // Runs from 0 to width and back.
    int progressStep(int width) const;

protected:
    bool needsUpdate() const override;

private:
    int m_speed;
    mutable int m_step = -1;
};
