#pragma once

// One identifier of an ordered subset as a card: its name from the lookup;
// in the subset, a drag handle (half transparent while dragged); outside it,
// the window colour and no hover highlight. While hovered it shows one
// action that moves the identifier into or out of the subset.

#include "style/card_action_event_handler.h"
#include "style/card_styled_widget.h"

#include <QFrame>
#include <QIcon>

#include <cstdint>

class NameLookup;
class OrderedSubsetOfObjectIds;

class ObjectCard : public CardStyledWidget<QFrame>, public CardActionEventHandler<>
{
    Q_OBJECT

public:
    ObjectCard(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, QWidget* parent = nullptr);
    ~ObjectCard() override;

    void setObjectId(std::int32_t id) { m_objectId = id; }
    std::int32_t objectId() const { return m_objectId; }
    bool isDragging() const { return m_dragging; }
    void loadIcons();

    bool actionPressed(int id) override;
    bool actionReleased(int id) override;
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;

    // The card as it is painted now (for tests and tools).
    CardStyle currentCard() const;

protected:
    void initCardStyleOption(CardStyle& card) const override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    OrderedSubsetOfObjectIds* m_subset;
    NameLookup* m_nameLookup;
    bool m_dragging = false;
    QIcon m_dragHandleIcon;
    QIcon m_addIcon;
    QIcon m_deleteIcon;
    std::int32_t m_objectId = -1;
};
