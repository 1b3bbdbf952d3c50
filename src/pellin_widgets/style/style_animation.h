#pragma once

// Drives the repaints of a widget whose look a style changes over time: while
// it runs it sends its target (the parent object) style-animation update
// events. Stops itself when the target is hidden or its window minimised.

#include <QAbstractAnimation>
#include <QTime>

class StyleAnimation : public QAbstractAnimation
{
    Q_OBJECT

public:
    explicit StyleAnimation(QObject* target);

    QObject* target() const { return parent(); }
    int duration() const override { return m_duration; }
    void setDuration(int duration) { m_duration = duration; }
    int delay() const { return m_delay; }
    void setDelay(int delay) { m_delay = delay; }
    QTime startTime() const { return m_startTime; }
    void setStartTime(const QTime& time) { m_startTime = time; }
    // Synchronously.
    void sendUpdate();

protected:
    void updateCurrentTime(int time) override;
    virtual bool needsUpdate() const;

private:
    int m_delay = 0;
    int m_duration = -1;
    QTime m_startTime;
};
