#include "pellin_widgets/app/resting_pointer_filter.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

RestingPointerFilter::RestingPointerFilter(QObject* parent)
    : QObject(parent)
{
}

void RestingPointerFilter::startResting()
{
    if (QToolTip::isVisible())
        QToolTip::hideText();
    if (m_resting)
        return;
    m_resting = true;
    m_restingAt = QCursor::pos();
    // The fill of the row or card under the pointer goes with the pointer's
    // intent; it comes back when the pointer moves.
    if (QWidget* hovered = QApplication::widgetAt(m_restingAt)) {
        const QPointF at = hovered->mapFromGlobal(QPointF(m_restingAt));
        QHoverEvent leave(QEvent::HoverLeave, at, QPointF(m_restingAt), at);
        QCoreApplication::sendEvent(hovered, &leave);
        for (QWidget* widget = hovered; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
            takeUnderMouse(widget);
    }
}

void RestingPointerFilter::takeUnderMouse(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_UnderMouse))
        return;
    widget->setAttribute(Qt::WA_UnderMouse, false);
    widget->update();
}

void RestingPointerFilter::giveBackUnderMouse(const QPoint& at)
{
    // The widgets under the pointer now, each as Qt has it under the mouse
    // (those it was taken from and those entered while it rested).
    QWidget* under = QApplication::widgetAt(at);
    for (QWidget* widget = under; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->testAttribute(Qt::WA_UnderMouse))
            continue;
        widget->setAttribute(Qt::WA_UnderMouse, true);
        const QPointF local = widget->mapFromGlobal(QPointF(at));
        QEnterEvent enter(local, local, QPointF(at));
        QCoreApplication::sendEvent(widget, &enter);
        widget->update();
    }
}

bool RestingPointerFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A key taken as a shortcut (F6, Insert opening Add, Ctrl+Z) comes
        // as no key press at all: its override is the key's only word.
    case QEvent::KeyPress:
        startResting();
        break;
    case QEvent::MouseMove: {
        // A widget shown under the resting pointer gets a move from Qt
        // itself, at the pointer's point, which a view tracking the pointer
        // would take for a hover: only a move away from that point counts.
        const auto* move = static_cast<QMouseEvent*>(event);
        if (m_resting && (move->globalPosition().toPoint() - m_restingAt).manhattanLength() > Slack) {
            m_resting = false;
            giveBackUnderMouse(move->globalPosition().toPoint());
        }
        if (m_resting && move->buttons() == Qt::NoButton)
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        if (m_resting) {
            m_resting = false;
            giveBackUnderMouse(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
        break;
    case QEvent::Enter:
        // A window opened or a page shown under the resting pointer.
        if (m_resting && watched->isWidgetType()) {
            takeUnderMouse(static_cast<QWidget*>(watched));
            return true;
        }
        break;
    case QEvent::ToolTip:
        if (m_resting)
            return true;
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        if (m_resting)
            return true;
        break;
    case QEvent::Leave:
        // The widget the tip speaks of is left: the tip goes with the pointer.
        if (QToolTip::isVisible())
            QToolTip::hideText();
        break;
    case QEvent::Show:
        // A window opened over the tip's (a helper, a question).
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
            && !(static_cast<QWidget*>(watched)->windowType() == Qt::ToolTip) && QToolTip::isVisible())
            QToolTip::hideText();
        break;
    default:
        break;
    }
    return false;
}
