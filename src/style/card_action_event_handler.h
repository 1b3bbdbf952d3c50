#pragma once

// The mix-in of card widgets without a model index: turns mouse events on the
// card's action buttons into action calls. A press or release on an enabled
// action of the card goes to actionPressed or actionReleased; a press on a
// disabled or unlisted action is swallowed; a move over an action is
// reported as handled. A tool-tip request over an action goes to
// actionToolTip with the action's rectangle. Item delegates hand their
// mouse events over with the index of the card (handleItemEvent), which the
// action calls read through eventIndex().

#include "style/card_style.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>

#include <algorithm>

class QWidget;

template <typename = void>
class CardActionEventHandler
{
public:
    virtual ~CardActionEventHandler() = default;

    virtual bool actionPressed(int id) = 0;
    virtual bool actionReleased(int id) = 0;
    virtual bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) = 0;

    bool handleEvent(QMouseEvent* event, const CardStyle& card)
    {
        const QEvent::Type type = event->type();
        const bool press = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick);
        const bool release = type == QEvent::MouseButtonRelease;
        if (type == QEvent::MouseMove)
            return cardActionAt(card, event->position()).id >= 0;
        if (!(press || release) || event->button() != Qt::LeftButton)
            return false;
        const CardActionHit hit = cardActionAt(card, event->position());
        if (hit.id < 0)
            return false;
        const auto action = std::find_if(card.actions.begin(), card.actions.end(),
                                         [&](const CardAction& a) { return a.id == hit.id; });
        if (action == card.actions.end() || !(action->state & QStyle::State_Enabled))
            return true;
        return press ? actionPressed(hit.id) : actionReleased(hit.id);
    }

    static bool isCardMouseEvent(const QEvent* event)
    {
        const QEvent::Type type = event->type();
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
               || type == QEvent::MouseButtonDblClick;
    }

    // As handleEvent, with the card's index readable by the action calls.
    bool handleItemEvent(QMouseEvent* event, const CardStyle& card, const QModelIndex& index)
    {
        m_eventIndex = index;
        const bool taken = handleEvent(event, card);
        m_eventIndex = QPersistentModelIndex();
        return taken;
    }
    // The index of the card whose event is being handled; invalid otherwise.
    const QPersistentModelIndex& eventIndex() const { return m_eventIndex; }

    // True when a tool tip was shown for the action under the event.
    bool handleHelpEvent(QHelpEvent* event, const CardStyle& card)
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const CardActionHit hit = cardActionAt(card, QPointF(event->pos()));
        if (hit.id < 0)
            return false;
        return actionToolTip(event->globalPos(), nullptr, hit.rect.toRect(), hit.id);
    }

private:
    QPersistentModelIndex m_eventIndex;
};
