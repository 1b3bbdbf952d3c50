#pragma once

// A preview outline of the space painter: a solid pen in the palette's base
// colour under a dotted one, so that the line shows on light and dark
// backgrounds alike; the dotted pen turns to the style's negative colour
// while the shape may not be drawn. A filled shape is filled once, under the
// first pen.

#include <QBrush>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <type_traits>

template <class T>
class DashedLineGraphicsItem : public T
{
public:
    using T::T;

    void setPens(const QPen& base, const QPen& valid, const QPen& invalid)
    {
        m_basePen = base;
        m_validPen = valid;
        m_invalidPen = invalid;
        // The item's own pen sizes its bounding rectangle.
        T::setPen(base);
    }
    void setInvalid(bool invalid)
    {
        if (m_invalid == invalid)
            return;
        m_invalid = invalid;
        T::update();
    }
    bool isInvalid() const { return m_invalid; }
    const QPen& basePen() const { return m_basePen; }
    const QPen& linePen() const { return m_invalid ? m_invalidPen : m_validPen; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QPainter::RenderHints hints = painter->renderHints();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(m_basePen);
        if constexpr (std::is_base_of_v<QAbstractGraphicsShapeItem, T>)
            painter->setBrush(T::brush());
        drawShape(painter);
        painter->setPen(linePen());
        painter->setBrush(Qt::NoBrush);
        drawShape(painter);
        painter->setRenderHints(hints, true);
        painter->setRenderHints(~hints, false);
    }

private:
    void drawShape(QPainter* painter) const
    {
        if constexpr (std::is_base_of_v<QGraphicsRectItem, T>)
            painter->drawRect(T::rect());
        else if constexpr (std::is_base_of_v<QGraphicsLineItem, T>)
            painter->drawLine(T::line());
        else
            painter->drawPath(T::path());
    }

    QPen m_basePen;
    QPen m_validPen;
    QPen m_invalidPen;
    bool m_invalid = false;
};
