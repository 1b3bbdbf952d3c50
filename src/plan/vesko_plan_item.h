#pragma once

// The round badge of scenes and stations on the plan: a disc tinted by the
// object's space (or the highlight colour while selected), the content the
// subclass draws inside, a hover ring and a black outline. While dragged the
// badge is translucent and shows neither selection nor hover.

#include "plan/abstract_vesko_plan_item.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>

class VeskoPlanItem : public QGraphicsItem, public AbstractVeskoPlanItem
{
public:
    explicit VeskoPlanItem(QGraphicsItem* parent = nullptr);
    ~VeskoPlanItem() override;

    QRectF boundingRect() const override { return m_bounds; }
    QPainterPath shape() const override { return m_shape; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setSpaceColour(std::uint32_t rgba) override;
    QGraphicsItem* graphicsItem() override { return this; }
    virtual bool isHovered() const = 0;
    virtual void draggingChanged(bool) {}
    virtual void paintContent(QPainter* painter, const QRectF& content) = 0;

    void setDragging(bool dragging);
    bool isDragging() const { return m_dragging; }
    QBrush fillBrush() const;
    const QColor& tint() const { return m_tint; }
    const QRectF& contentRect() const { return m_content; }

    // The tint of a space colour: white for 0, else a quarter of it over white.
    static QColor tintOf(std::uint32_t rgba);

protected:
    // The badge is placed through its space's transform on the canvas it is
    // about to enter, before it enters.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // Sets the badge where its object stands on `plan` (none: as stored).
    virtual void placeIn(const QGraphicsScene* plan) = 0;

private:
    QRectF m_bounds{-150, -150, 300, 300};
    QRectF m_content{-100, -100, 200, 200};
    QPainterPath m_shape;
    QColor m_tint;
    bool m_dragging = false;
};
