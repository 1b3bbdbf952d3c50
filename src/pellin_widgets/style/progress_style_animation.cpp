#include "pellin_widgets/style/progress_style_animation.h"

ProgressStyleAnimation::ProgressStyleAnimation(int speed, QObject* target)
    : StyleAnimation(target)
    , m_speed(speed)
{
}

int ProgressStyleAnimation::animationStep() const
{
    // A speed of zero or less has no steps to count.
    if (m_speed <= 0)
        return 0;
    return int(double(currentTime()) / (1000.0 / double(m_speed)));
}

int ProgressStyleAnimation::progressStep(int width) const
{
    if (width <= 0 || m_speed <= 0)
        return 0;
    const long long p = (long long)width * animationStep() / m_speed;
    if (p % (2LL * width) < width)
        return int(p % width);
    return int(width - p % width);
}

bool ProgressStyleAnimation::needsUpdate() const
{
    if (currentTime() <= delay())
        return false;
    const int step = animationStep();
    if (step == m_step)
        return false;
    m_step = step;
    return true;
}
