/*
 * Scrolls one widget along a single orientation and fits it to the viewport in the other.
 * layoutWidget() resizes the widget and then calls updateScrollRange(), which sets the bar from
 * the widget's extent and has placeWidget() move the widget to minus the bar's value. Scrolling
 * enters through scrollContentsBy() and ends in the same placement. The event filter on the widget
 * renews size and range when its layout changes, and lets mouse and drag moves near an edge start
 * a timer that steps the bar.
 */
#include "pellin_widgets/layout/semi_scroll_area.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>

#include <algorithm>

namespace {
// In milliseconds, so auto-scroll makes about ten steps a second.
constexpr int kAutoScrollInterval = 100;
} // namespace

SemiScrollArea::SemiScrollArea(Qt::Orientation orientation, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_orientation(orientation)
{
    setFocusPolicy(Qt::NoFocus);
    applyPolicies();
    updateScrollRange();
    // The control the keys reach is seen, however they reached it (a
    // helper walks its own ring of controls, past focusNextPrevChild). A
    // click's focus stays where it is, in sight under the pointer.
    m_focusFollowed = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && viewport()->isAncestorOf(now) && QGuiApplication::mouseButtons() == Qt::NoButton)
            ensureWidgetVisible(now, 0);
    });
}

SemiScrollArea::~SemiScrollArea()
{
    // The focus can still change while the base destructors run, when the lambda would reach into
    // an area already partly destroyed.
    disconnect(m_focusFollowed);
}

bool SemiScrollArea::focusNextPrevChild(bool next)
{
    if (!QAbstractScrollArea::focusNextPrevChild(next))
        return false;
    if (QWidget* focus = QApplication::focusWidget(); focus && viewport()->isAncestorOf(focus))
        ensureWidgetVisible(focus, 0);
    return true;
}

QScrollBar* SemiScrollArea::scrollBar() const
{
    return m_orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

// The bar across the orientation stays off because layoutWidget() gives the widget exactly the
// viewport's extent there.
void SemiScrollArea::applyPolicies()
{
    if (m_orientation == Qt::Vertical) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void SemiScrollArea::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    applyPolicies();
    updateScrollRange();
}

void SemiScrollArea::setWidget(QWidget* widget)
{
    if (widget == m_widget)
        return;
    // The area owns its widget: setting another, or null, deletes the old one at once.
    delete m_widget;
    m_widget = widget;
    if (!m_widget)
        return;
    m_widget->setParent(viewport());
    m_widget->move(0, 0);
    // setParent() leaves a widget hidden, so it has to be shown again.
    m_widget->show();
    layoutWidget();
    m_widget->installEventFilter(this);
}

void SemiScrollArea::setWidgetResizable(bool resizable)
{
    m_widgetResizable = resizable;
    layoutWidget();
}

void SemiScrollArea::setAutoScrollEnabled(bool enabled)
{
    m_autoScrollEnabled = enabled;
    if (!enabled)
        stopAutoScroll();
}

// Scrolls just far enough to show position with margin on both sides. With value 0 and extent 100,
// position 150 and margin 20 end at 170, so the bar goes to 70, or to its maximum if that is less.
// When both sides cannot fit, the near side is tested first.
void SemiScrollArea::ensureVisible(int position, int margin)
{
    QScrollBar* bar = scrollBar();
    const int extent = m_orientation == Qt::Vertical ? viewport()->height() : viewport()->width();
    const int value = bar->value();
    if (position - margin < value)
        bar->setValue(std::max(position - margin, 0));
    else if (position + margin > value + extent)
        bar->setValue(std::min(bar->maximum(), position + margin - extent));
}

void SemiScrollArea::ensureWidgetVisible(QWidget* child, int margin)
{
    if (!m_widget || !child)
        return;
    const QPoint start = child->mapTo(m_widget, QPoint(0, 0));
    // The position is the child's centre and its whole extent is part of the margin, so half an
    // extent stays visible around it: a child at 200 that is 20 high keeps 190 to 230 in view.
    if (m_orientation == Qt::Vertical)
        ensureVisible(start.y() + child->height() / 2, child->height() + margin);
    else
        ensureVisible(start.x() + child->width() / 2, child->width() + margin);
}

QSize SemiScrollArea::minimumSizeHint() const
{
    // Room for the scroll bar is counted even while it is hidden, so its appearing does not cut
    // into the widget's minimum.
    const int e = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
        + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    if (!m_widget)
        return {e + 50, 100};
    if (m_orientation == Qt::Vertical)
        return {e + m_widget->minimumSizeHint().width(), 100};
    return {100, e + m_widget->minimumSizeHint().height()};
}

QSize SemiScrollArea::sizeHint() const { return minimumSizeHint(); }

void SemiScrollArea::layoutWidget()
{
    if (m_widget) {
        const QSize v = viewport()->size();
        const QSize s = QLayout::closestAcceptableSize(m_widget, v);
        // A widget of Fixed policy with a height hint of 180 in a viewport 300 high becomes 300
        // high when resizable, otherwise 180.
        if (m_orientation == Qt::Vertical)
            m_widget->resize(v.width(), std::max(s.height(), m_widgetResizable ? v.height() : 0));
        else
            m_widget->resize(std::max(s.width(), m_widgetResizable ? v.width() : 0), v.height());
    }
    // Needed besides the filter's Resize case, because a changed viewport alters the range even
    // when the widget keeps its size.
    updateScrollRange();
}

// Never cuts the range below the current position, so the view does not jump when the widget
// shrinks. With viewport 100 and widget 250 the maximum is 150; if the widget shrinks to 120 while
// scrolled to 150, the maximum stays 150 and m_rangeExtended is set.
void SemiScrollArea::updateScrollRange()
{
    QScrollBar* bar = scrollBar();
    const bool vertical = m_orientation == Qt::Vertical;
    const int h = vertical ? viewport()->height() : viewport()->width();
    const int f = m_widget ? (vertical ? m_widget->height() : m_widget->width()) : 0;
    const int v = bar->value();
    m_rangeExtended = v + h - f > 0;
    bar->setRange(0, std::max(v + h, f) - h);
    bar->setSingleStep(std::max(1, h / 10));
    bar->setPageStep(h);
    // setRange() reports no scrolling when the value stays the same, so the widget is placed here
    // explicitly.
    placeWidget();
}

void SemiScrollArea::placeWidget()
{
    if (!m_widget)
        return;
    const int v = std::max(0, scrollBar()->value());
    if (m_orientation == Qt::Vertical)
        m_widget->move(0, -v);
    else
        m_widget->move(-v, 0);
}

void SemiScrollArea::scrollContentsBy(int, int)
{
    placeWidget();
    // Gives back the surplus range as the user scrolls away from it. The new maximum is not below
    // the current value, so the bar does not move and call this again.
    if (m_rangeExtended)
        updateScrollRange();
}

void SemiScrollArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutWidget();
}

bool SemiScrollArea::viewportEvent(QEvent* event)
{
    // A child outside any layout posts its LayoutRequest to its parent, here the viewport, when
    // its size hints change.
    if (event->type() == QEvent::LayoutRequest) {
        layoutWidget();
        updateGeometry();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool SemiScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize: updateScrollRange(); break;
    case QEvent::LayoutRequest:
        layoutWidget();
        updateGeometry();
        break;
    case QEvent::MouseMove:
        if (m_autoScrollEnabled) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // With mouse tracking on, moves also arrive with no button held; they must not scroll.
            if (mouse->buttons() != Qt::NoButton)
                autoScrollAt(m_widget->mapTo(viewport(), mouse->position().toPoint()));
            else
                stopAutoScroll();
        }
        break;
    case QEvent::DragMove:
        if (m_autoScrollEnabled)
            autoScrollAt(m_widget->mapTo(viewport(), static_cast<QDragMoveEvent*>(event)->position().toPoint()));
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::DragLeave:
    case QEvent::Drop: stopAutoScroll(); break;
    default: break;
    }
    // The events are only observed; the widget still receives them.
    return false;
}

// With a margin of 20 and an extent of 200, positions below 20 scroll back, those above 180 scroll
// on, and the rest stop. Positions outside the viewport count too, as when a held mouse leaves it.
void SemiScrollArea::autoScrollAt(const QPoint& viewportPosition)
{
    const bool vertical = m_orientation == Qt::Vertical;
    const int p = vertical ? viewportPosition.y() : viewportPosition.x();
    const int extent = vertical ? viewport()->height() : viewport()->width();
    if (p < m_autoScrollMargin)
        m_autoScrollForward = false;
    else if (p > extent - m_autoScrollMargin)
        m_autoScrollForward = true;
    else {
        stopAutoScroll();
        return;
    }
    // -1 means no timer is running. A running one is kept, so further moves change the direction
    // without putting off the next step.
    if (m_autoScrollTimer == -1)
        m_autoScrollTimer = startTimer(kAutoScrollInterval, Qt::CoarseTimer);
}

void SemiScrollArea::stopAutoScroll()
{
    if (m_autoScrollTimer == -1)
        return;
    killTimer(m_autoScrollTimer);
    m_autoScrollTimer = -1;
}

void SemiScrollArea::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_autoScrollTimer) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    QScrollBar* bar = scrollBar();
    const int value = m_autoScrollForward ? std::min(bar->maximum(), bar->value() + m_autoScrollStep)
                                          : std::max(bar->minimum(), bar->value() - m_autoScrollStep);
    // The timer keeps stepping while the pointer rests near the edge, and ends once the bar
    // reaches its limit; a later move near the edge can start it again.
    bar->setValue(value);
    if (value == (m_autoScrollForward ? bar->maximum() : bar->minimum()))
        stopAutoScroll();
}
