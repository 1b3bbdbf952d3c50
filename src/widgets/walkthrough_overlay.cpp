#include "widgets/walkthrough_overlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

WalkthroughOverlay::WalkthroughOverlay(QWidget* window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("walkthroughOverlay"));
    // Only drawn over the window; the filter decides what input gets through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    window->installEventFilter(this);
    setGeometry(window->rect());
}

WalkthroughOverlay::~WalkthroughOverlay() = default;

void WalkthroughOverlay::highlight(const QRect& area)
{
    m_area = area;
    setGeometry(m_window->rect());
    raise();
    show();
    update();
}

void WalkthroughOverlay::clear()
{
    m_area = {};
    hide();
}

bool WalkthroughOverlay::filterEvent(QObject* receiver, QEvent* event) const
{
    if (!isVisible())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != m_window)
        return false;
    const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
    const QPoint inWindow = m_window->mapFromGlobal(global.toPoint());
    return !m_area.contains(inWindow);
}

bool WalkthroughOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        setGeometry(m_window->rect());
    return false;
}

void WalkthroughOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterPath dimmed;
    dimmed.addRect(rect());
    if (!m_area.isEmpty())
        dimmed.addRoundedRect(m_area.adjusted(-4, -4, 4, 4), 6, 6);
    painter.fillPath(dimmed, QColor(0, 0, 0, 110));
}
