#pragma once

// A small bold label that plan painters place at a point of the plan (beside
// an item being dragged, say) to show a value. It keeps its size on screen at
// any zoom and extends to a chosen corner of its position.

#include <QGraphicsRectItem>
#include <QPointF>

class QGraphicsSimpleTextItem;

class PlanToolTip : public QGraphicsRectItem
{
public:
    // The corner of the anchor the label extends to.
    enum Placement : int { AboveLeft = 0, AboveRight = 1, BelowLeft = 2, BelowRight = 3 };

    explicit PlanToolTip(QGraphicsItem* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setPlacement(int corner);
    int getPlacement() const { return m_placement; }
    // At the point, extending towards the middle of the area (the plan's
    // scene), so that a note near an edge stays in sight; below right of
    // it in an empty area.
    void placeTowardsMiddle(const QPointF& point, const QRectF& area);
    void relayout();

    QColor backgroundColour() const;
    // Keeps the brush's style.
    void setBackgroundColour(const QColor& colour);

    QGraphicsSimpleTextItem* getTextItem() const { return m_textItem; }

private:
    QGraphicsSimpleTextItem* m_textItem;
    std::uint8_t m_placement = BelowRight;
    QPointF m_textMargin;
};
