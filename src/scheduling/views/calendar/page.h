#pragma once

// One page of a month calendar: a grid of equal cells with centred labels
// and markers, painted by a renderer from a view background. The page scales
// its cells to its pixel size through its own view transform, keeps track of
// the cell under the pointer and reports clicks per cell. A page view hands
// it the size, the paint events and the pointer.

#include "scheduling/views/view_background.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QPainter;
class QPointF;

namespace Scheduling {
class AbstractRenderer;
class ViewTransform;
}

namespace Scheduling::Calendar {

class Page : public QObject
{
    Q_OBJECT

public:
    explicit Page(QObject* parent = nullptr);
    ~Page() override;

    virtual QSize minimumSize() const { return QSize(0, 0); }
    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;

    // A null renderer is ignored.
    void setPainter(std::shared_ptr<AbstractRenderer> renderer);
    const std::shared_ptr<AbstractRenderer>& painter() const { return m_renderer; }
    const ViewTransform& viewTransform() const { return *m_viewTransform; }

    void invalidate();
    const ViewBackground& background();
    void paint(QPainter* painter);

    QSize size() const { return m_size; }
    // Requests no repaint: the view that resizes repaints anyway.
    void setSize(const QSize& size);
    QMargins margins() const;
    void setMargins(const QMargins& margins);

    bool mouseTracking() const { return m_mouseTracking; }
    void setMouseTracking(bool enabled);
    bool isHovering() const { return m_hovering; }
    QPoint hoverCell() const { return m_hoverCell; }

    std::optional<QPoint> cellAt(const QPointF& position) const;
    void mouseMoved(const QPointF& position);
    void mousePressed(const QPointF& position);
    void mouseLeft();

signals:
    // A null rectangle means the whole page.
    void update(QRect region = QRect());
    void minimumSizeChanged(QSize size);

protected:
    virtual void updateBackground(ViewBackground& background) = 0;
    virtual void cellClicked(QPoint cell) = 0;
    // After a new size or new margins.
    virtual void sizeChanged(const QSize& size) { (void)size; }
    // Around the cells, after the background.
    virtual void paintHeaders(AbstractRenderer& renderer, QPainter* painter, const QRect& pageRect)
    {
        (void)renderer;
        (void)painter;
        (void)pageRect;
    }

    // Scales the cells to fill the area inside the margins and headers.
    void updateTransform();
    ViewTransform& mutableViewTransform() { return *m_viewTransform; }

private:
    QSize m_size{-1, -1};
    bool m_mouseTracking = false;
    QPoint m_hoverCell;
    bool m_hovering = false;
    std::shared_ptr<ViewTransform> m_viewTransform;
    std::shared_ptr<AbstractRenderer> m_renderer;
    ViewBackground m_background;
    bool m_dirty = true;
};

} // namespace Scheduling::Calendar
