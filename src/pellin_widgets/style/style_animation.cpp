#include "pellin_widgets/style/style_animation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

StyleAnimation::StyleAnimation(QObject* target)
    : QAbstractAnimation(target)
    , m_startTime(QTime::currentTime())
{
}

void StyleAnimation::sendUpdate()
{
    if (!target())
        return;
    QEvent event(QEvent::StyleAnimationUpdate);
    QCoreApplication::sendEvent(target(), &event);
}

bool StyleAnimation::needsUpdate() const { return currentTime() > m_delay; }

void StyleAnimation::updateCurrentTime(int)
{
    QObject* object = target();
    if (!object)
        return;
    if (object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        if (!widget->isVisible() || widget->window()->isMinimized())
            stop();
    }
    if (needsUpdate())
        sendUpdate();
}
