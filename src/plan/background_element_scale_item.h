#pragma once

// The reference line drawn on a background picture to measure it: a dashed
// black-on-white segment between two round handles that keep their size on
// screen. The edit scene moves it from the property model's scale line.

#include <QGraphicsItem>
#include <QLineF>

class QGraphicsEllipseItem;

class BackgroundElementScaleItem : public QGraphicsItem
{
public:
    explicit BackgroundElementScaleItem(QGraphicsItem* parent = nullptr);

    const QLineF& line() const { return m_line; }
    // False when the line was already there.
    bool setLine(const QLineF& line);
    QGraphicsEllipseItem* startHandle() const { return m_start; }
    QGraphicsEllipseItem* endHandle() const { return m_end; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QLineF m_line;
    QGraphicsEllipseItem* m_start = nullptr;
    QGraphicsEllipseItem* m_end = nullptr;
};
