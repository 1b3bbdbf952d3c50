#pragma once

// The transform card of the binding summary: while the binding has no
// transform it shows a chevron and acts as a plain button (choose a
// transform); once a transform is set it carries two small action buttons at
// its right end, edit and delete, which act on the press, and a click
// elsewhere on it does nothing more than the owner decides. An action button
// is highlighted only while the pointer is over it.

#include "style/card_action_event_handler.h"
#include "style/card_button.h"

#include <QIcon>
#include <QPointF>

#include <memory>
#include <optional>

class InteractionTransformDefinition;

class InteractionTransformCardButton : public CardButton, public CardActionEventHandler<>
{
    Q_OBJECT

public:
    enum Action : int { EditAction = 0, DeleteAction = 1 };

    explicit InteractionTransformCardButton(QWidget* parent = nullptr);
    ~InteractionTransformCardButton() override;

    void setTransform(std::shared_ptr<const InteractionTransformDefinition> transform);
    const std::shared_ptr<const InteractionTransformDefinition>& transform() const { return m_transform; }
    // The card as it is painted now.
    CardStyle paintedCard() const;

    bool actionPressed(int id) override;
    bool actionReleased(int) override { return true; }
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;

signals:
    void editClicked();
    void deleteClicked();

protected:
    void initCardStyleOption(CardStyle& card) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void loadIcons();

    std::shared_ptr<const InteractionTransformDefinition> m_transform;
    QIcon m_editIcon;
    QIcon m_deleteIcon;
    // Where the pointer is over the card; none while it is elsewhere.
    std::optional<QPointF> m_pointer;
};
