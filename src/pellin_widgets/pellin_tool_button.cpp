#include "pellin_widgets/pellin_tool_button.h"

#include <QAction>
#include <QActionEvent>

PellinToolButton::PellinToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

void PellinToolButton::actionEvent(QActionEvent* event)
{
    QToolButton::actionEvent(event);
    QAction* action = event->action();
    if (action && action == defaultAction())
        setVisible(action->isVisible());
}

bool PellinToolButton::event(QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        if (QAction* action = defaultAction())
            setVisible(action->isVisible());
    }
    return QToolButton::event(event);
}
