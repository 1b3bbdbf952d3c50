/*
 * Turns the Menu key and Shift+F10 into a context menu event sent to the focused control. The
 * action calls open, which finds the target widget, asks menuPoint for a place in it and sends the
 * event synchronously. The event filter meanwhile swallows other keyboard requests in the same
 * window, with m_sending marking the one that must pass.
 */
#include "appengine/gui/keyboard_context_menu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>

namespace {

// Where in `target` (a scroll area's viewport or the control) the menu of
// `focus` belongs.
QPoint menuPoint(QWidget* focus, QWidget* target)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(focus); view && view->currentIndex().isValid()) {
        // Cut to the visible part: a current row scrolled out of view leaves an empty rectangle,
        // and the menu falls back to the middle.
        const QRect row = view->visualRect(view->currentIndex()) & target->rect();
        if (!row.isEmpty())
            return row.center();
    }
    if (auto* plan = qobject_cast<QGraphicsView*>(focus); plan && plan->scene()) {
        QRectF selected;
        for (const QGraphicsItem* item : plan->scene()->selectedItems())
            selected |= item->sceneBoundingRect();
        // The union is in scene coordinates and is mapped through the view's scroll and zoom
        // before it is cut to the viewport. With a selection half out of view, the menu opens at
        // the middle of the half still shown.
        const QRect shown = plan->mapFromScene(selected).boundingRect() & target->rect();
        if (!selected.isNull() && !shown.isEmpty())
            return shown.center();
    }
    return target->rect().center();
}

} // namespace

KeyboardContextMenu::KeyboardContextMenu(QWidget& window) : QObject(&window), m_window(window)
{
    auto* key = new QAction(&window);
    key->setObjectName(QStringLiteral("contextMenuAction"));
    key->setText(QObject::tr("Context Menu"));
    key->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    connect(key, &QAction::triggered, this, &KeyboardContextMenu::open);
    window.addAction(key);
}

void KeyboardContextMenu::open()
{
    QWidget* focus = QApplication::focusWidget();
    // An open popup, such as a menu already showing, keeps a second one from opening over it.
    if (!focus || focus->window() != &m_window || QApplication::activePopupWidget())
        return;
    // A scroll area's menus are asked for on its viewport, in its coordinates.
    auto* area = qobject_cast<QAbstractScrollArea*>(focus);
    QWidget* target = area ? area->viewport() : focus;
    const QPoint at = menuPoint(focus, target);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), QApplication::keyboardModifiers());
    // Set only around the send, because this event has the same Keyboard reason and window as
    // those eventFilter drops; without the flag it would be swallowed too.
    m_sending = true;
    QApplication::sendEvent(target, &request);
    m_sending = false;
}

bool KeyboardContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || m_sending || !watched->isWidgetType())
        return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (request->reason() != QContextMenuEvent::Keyboard || static_cast<QWidget*>(watched)->window() != &m_window)
        return false;
    // The window system's request for the Menu key, whose shortcut has
    // opened the menu already.
    return true;
}
