#pragma once

// One layer of the plan's background: a rectangle in scene coordinates with a
// visibility, an opacity and a painter composition mode, announcing the scene
// area to repaint whenever it changes. Layers are painted, clipped to their own
// rectangle, by a LayerCompositor beneath the scene's items.

#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class CompositableLayer : public QObject
{
    Q_OBJECT

public:
    explicit CompositableLayer(QObject* parent = nullptr);

    // The area the layer covers; the stored rectangle unless a layer knows better.
    virtual QRectF rect() const;
    virtual void paint(QPainter& painter) = 0;

    QRectF getStoredRect() const { return QRectF(m_position, m_size); }
    QPointF getPosition() const { return m_position; }
    QSizeF getSize() const { return m_size; }
    bool isVisible() const { return m_visible; }
    double getOpacity() const { return m_opacity; }
    int getCompositionMode() const { return m_compositionMode; }

    void setPosition(const QPointF& position);
    void setSize(const QSizeF& size);
    void setRect(const QRectF& rect);
    // Clamped to 0 .. 1; a layer at 0 is never painted.
    void setOpacity(double opacity);
    void setVisible(bool visible);
    // A QPainter::CompositionMode; other values are ignored.
    void setCompositionMode(int mode);

signals:
    void invalidated(const QRectF& rect);

private:
    QPointF m_position;
    QSizeF m_size;
    bool m_visible = true;
    double m_opacity = 1.0;
    int m_compositionMode = QPainter::CompositionMode_SourceOver;
};
