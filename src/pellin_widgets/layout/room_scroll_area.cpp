#include "pellin_widgets/layout/room_scroll_area.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

RoomScrollArea::RoomScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Sized here (fitWidget), not by the scroll area: it would keep a
    // widget's height for its width even where the widget's policy says to
    // take the height there is.
    setWidgetResizable(false);
    // What it holds draws on the window's background, as it did unscrolled.
    viewport()->setAutoFillBackground(false);
    setBackgroundRole(QPalette::NoRole);
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    // The focus is seen wherever the keyboard or the program takes it in the
    // widget. A click's focus stays where it is: what was clicked is in
    // sight, and moving it away under the pointer would turn a double click
    // into two clicks at two places.
    m_focusFollowed = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        stopKeeping();
        if (now && widget() && widget()->isAncestorOf(now) && QGuiApplication::mouseButtons() == Qt::NoButton)
            keepInSight(now);
    });
    // The user scrolling takes over from the focus.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, &RoomScrollArea::stopKeeping);
}

RoomScrollArea::~RoomScrollArea()
{
    disconnect(m_focusFollowed);
    stopKeeping();
}

void RoomScrollArea::keepInSight(QWidget* focused)
{
    m_kept = focused;
    // Its own moves and resizes, and those of what holds it up to the
    // area's widget (a page laid out as it shows moves the blocks in it).
    for (QWidget* part = focused; part && part != widget(); part = part->parentWidget())
        part->installEventFilter(this);
    showKept();
}

void RoomScrollArea::stopKeeping()
{
    if (!m_kept)
        return;
    for (QWidget* part = m_kept; part && part != widget(); part = part->parentWidget())
        part->removeEventFilter(this);
    m_kept.clear();
}

void RoomScrollArea::showKept()
{
    if (m_kept && widget() && widget()->isAncestorOf(m_kept) && widget()->size() != viewport()->size()
        && m_kept->isVisibleTo(widget()))
        ensureWidgetVisible(m_kept, 0, 0);
}

void RoomScrollArea::setWidget(QWidget* widget)
{
    QScrollArea::setWidget(widget);
    if (widget) {
        widget->setAutoFillBackground(false);
        fitWidget();
    }
}

QSize RoomScrollArea::sizeHint() const
{
    const QWidget* held = widget();
    if (!held)
        return QScrollArea::sizeHint();
    // As a layout would size the widget: within its own least and most.
    const QSize wanted = held->sizeHint().expandedTo(held->minimumSizeHint());
    const int frame = 2 * frameWidth();
    return wanted.expandedTo(held->minimumSize()).boundedTo(held->maximumSize()) + QSize(frame, frame);
}

QSize RoomScrollArea::minimumSizeHint() const
{
    QSize least = QScrollArea::minimumSizeHint();
    const QWidget* held = widget();
    if (!held)
        return least;
    // A direction that never scrolls gives the widget its whole minimum (as
    // a layout would give it: a direction its policy ignores asks none), and
    // the other direction's bar beside it while that bar is shown.
    const QSize widgetLeast = QLayout::closestAcceptableSize(held, QSize(0, 0));
    const int frame = 2 * frameWidth();
    const QScrollBar* across = verticalScrollBar();
    const QScrollBar* down = horizontalScrollBar();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        least.setWidth(widgetLeast.width() + frame + (across->isVisibleTo(this) ? across->sizeHint().width() : 0));
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        least.setHeight(widgetLeast.height() + frame + (down->isVisibleTo(this) ? down->sizeHint().height() : 0));
    return least;
}

void RoomScrollArea::fitWidget()
{
    QWidget* held = widget();
    if (!held || m_fitting)
        return;
    m_fitting = true;
    const QSize room = viewport()->size();
    // At least the room and the widget's own minimum (its height for that
    // width too, as the widget answers it), at most its maximum; in a
    // direction its policy ignores, the room.
    const QSizePolicy policy = held->sizePolicy();
    const bool ignoredAcross = policy.horizontalPolicy() == QSizePolicy::Ignored;
    const bool ignoredDown = policy.verticalPolicy() == QSizePolicy::Ignored;
    QSize least = held->minimumSize();
    const QSize hinted = held->minimumSizeHint();
    if (least.width() <= 0)
        least.setWidth(ignoredAcross ? 0 : hinted.width());
    if (least.height() <= 0)
        least.setHeight(ignoredDown ? 0 : hinted.height());
    QSize size = room.expandedTo(least).boundedTo(held->maximumSize());
    if (ignoredAcross)
        size.setWidth(room.width());
    if (ignoredDown)
        size.setHeight(room.height());
    else if (held->hasHeightForWidth())
        size.setHeight(std::min(std::max(size.height(), held->heightForWidth(size.width())), held->maximumHeight()));
    if (held->size() != size)
        held->resize(size);
    m_fitting = false;
}

bool RoomScrollArea::viewportEvent(QEvent* event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        fitWidget();
        // A bar coming or going changed the room the focused control is
        // shown in.
        if (m_kept)
            QMetaObject::invokeMethod(this, &RoomScrollArea::showKept, Qt::QueuedConnection);
    }
    return handled;
}

bool RoomScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The widget's minimum or policy changed.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        fitWidget();
    // The widget takes its new size before its layout places what it holds:
    // the focused control is shown once that is done.
    if (watched == widget() && event->type() == QEvent::Resize && m_kept)
        QMetaObject::invokeMethod(this, &RoomScrollArea::showKept, Qt::QueuedConnection);
    // The focused control, or what holds it, moved or took a new size.
    if (m_kept && watched != widget() && watched->isWidgetType()
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        QMetaObject::invokeMethod(this, &RoomScrollArea::showKept, Qt::QueuedConnection);
    // A bar that comes or goes changes the room the other direction needs.
    if ((watched == verticalScrollBar() || watched == horizontalScrollBar())
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
