/*
 * Borrows a content widget into a layout, puts it on whichever side of the anchor has room, and
 * returns it on hiding. updatePosition starts from the current arrow edge and stores the side it
 * settles on through setArrowEdge, which also refreshes the delegate's margins. A layout request
 * measures the panel again and places it anew if its size changed. Showing enters the popover in
 * the shared stack, and hiding or destruction takes it out.
 */
#include "pellin_widgets/popover/popover_widget.h"

#include "pellin_widgets/popover/popover_stack.h"
#include "pellin_widgets/popover/popover_widget_delegate.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Without overflow, rounding towards zero.
int centreOf(int first, int last)
{
    return int((qint64(first) + qint64(last)) / 2);
}

struct Span
{
    int position;
    int offset; // how far the arrow moves from the popover's centre
};

// Centres a popover of `length` on `centre` within [0, limit), moving the
// arrow by whatever the popover had to be shifted.
Span centreWithin(int centre, int length, int limit)
{
    // With length 100 and limit 300, centre 20 gives {0, -30} and centre 290 gives {200, 40}; the
    // arrow, at position + 50 + offset, still points at 20 and at 290.
    int position = centre - length / 2;
    if (position < 0)
        return {0, position};
    if (position + length - limit >= 0) {
        const int overhang = position + length - limit;
        return {limit - length, overhang};
    }
    return {position, 0};
}

} // namespace

PopoverWidget::PopoverWidget(Popover::WidgetDelegate* delegate, QWidget* reference)
    : QWidget(reference ? reference->window() : nullptr, Qt::WindowFlags())
    , m_reference(reference)
    , m_delegate(delegate)
    , m_focusBefore(QApplication::focusWidget())
{
    // The layout comes first: setArrowEdge ends in resetMargins, which uses layout() and the
    // delegate, so the delegate must not be null.
    new QVBoxLayout(this);
    m_arrowEdge = -1; // so that the first edge below counts as a change
    setArrowEdge(Qt::TopEdge);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    if (reference)
        reference->installEventFilter(this);
}

PopoverWidget::~PopoverWidget()
{
    // ~QWidget deletes the children, so borrowed content still inside would be destroyed with the
    // popover.
    Popover::Stack::remove(this);
    giveContentBack();
}

void PopoverWidget::resetMargins()
{
    layout()->setContentsMargins(m_delegate->contentsMargins(m_closeButtonVisible));
}

void PopoverWidget::setCloseButtonVisible(bool visible)
{
    if (visible == m_closeButtonVisible)
        return;
    m_closeButtonVisible = visible;
    setMouseTracking(visible);
    resetMargins();
    update();
}

void PopoverWidget::setCloseButtonHovered(bool hovered)
{
    if (hovered == m_closeButtonHovered)
        return;
    m_closeButtonHovered = hovered;
    update();
}

void PopoverWidget::setArrowEdge(int edge)
{
    if (edge == m_arrowEdge)
        return;
    m_arrowEdge = edge;
    // The delegate learns the edge before it is asked for margins, which may depend on it.
    m_delegate->setArrowEdge(Qt::Edge(edge));
    resetMargins();
}

void PopoverWidget::setAnchorRect(const QRect& rect)
{
    m_anchorRect = rect;
    updatePosition();
}

void PopoverWidget::setContentWidget(QWidget* content)
{
    giveContentBack();
    m_content = content;
    // Read after earlier content has gone back and before addWidget, which makes this popover the
    // content's parent.
    m_contentHome = content ? content->parentWidget() : nullptr;
    if (content) {
        layout()->addWidget(content);
        // A content widget hidden by its last popover stays hidden when it is
        // merely reparented.
        content->show();
    }
}

void PopoverWidget::giveContentBack()
{
    // Both pointers end up null, so the destructor's call does nothing after hideEvent's. If the
    // home was deleted meanwhile, the content is left without a parent.
    if (m_content) {
        m_content->hide();
        m_content->setParent(m_contentHome);
    }
    m_content = nullptr;
    m_contentHome = nullptr;
}

void PopoverWidget::updatePosition()
{
    const QWidget* parent = parentWidget();
    if (!parent) {
        setArrowEdge(0);
        move(0, 0);
        resize(sizeHint());
        return;
    }
    const QRect& a = m_anchorRect;
    const int W = parent->width();
    const int H = parent->height();
    const int w0 = width();
    const int h0 = height();
    const QSize minimum = minimumSizeHint().expandedTo(QSize(0, 0));
    const QSize hint = sizeHint().expandedTo(QSize(0, 0));
    const int roomAbove = a.top();
    // QRect::bottom() is the last row inside: with H 400 and an anchor at top 100, 20 high, bottom
    // is 119 and 280 rows remain below.
    const int roomBelow = H - 1 - a.bottom();
    const int roomLeft = a.left();
    const int roomRight = W - 1 - a.right();

    // The side settled on last time is the preference now. An arrow on the top edge means the
    // panel lies below the anchor.
    int edge = m_arrowEdge;
    QRect placed(0, 0, w0, h0);
    int offset = 0;
    bool fits = true;

    if (edge == Qt::TopEdge || edge == Qt::BottomEdge) {
        if (roomAbove < minimum.height() && roomBelow + 2 < minimum.height()) {
            fits = false;
        } else {
            bool above;
            // The panel flips when its preferred side misses the minimum, or misses the size hint
            // while the other side has more room, give or take a pixel or two. With the arrow on
            // top, 60 rows below, 300 above, minimum 40 and hint 150, 300 > 62 and 62 < 150, so it
            // goes above.
            if (edge == Qt::TopEdge)
                above = roomBelow + 2 < minimum.height() ||
                        (roomAbove > roomBelow + 2 && roomBelow + 2 < hint.height());
            else
                above = !(roomAbove < minimum.height() || (roomAbove < hint.height() && roomBelow + 1 >= roomAbove));
            int y, height;
            if (above) {
                edge = Qt::BottomEdge;
                // Cut to the room, with its bottom against the anchor: h0 150 and 100 rows above
                // give height 100 and y 0.
                height = std::min(h0, roomAbove);
                y = roomAbove - height;
            } else {
                edge = Qt::TopEdge;
                y = a.bottom() + 1;
                height = std::min(h0, roomBelow);
            }
            const int width = std::max(std::min(w0, W), minimum.width());
            const Span span = centreWithin(centreOf(a.left(), a.right()), width, W);
            offset = span.offset;
            placed = QRect(span.position, y, width, height);
        }
    } else if (edge == Qt::LeftEdge || edge == Qt::RightEdge) {
        if (roomLeft < minimum.width() && roomRight + 2 < minimum.width()) {
            fits = false;
        } else {
            // The same rule turned sideways, with left for above and right for below.
            bool left;
            if (edge == Qt::LeftEdge)
                left = roomRight + 2 < minimum.width() || (roomLeft > roomRight + 2 && roomRight + 2 < hint.width());
            else
                left = !(roomLeft < minimum.width() || (roomLeft < hint.width() && roomRight + 1 >= roomLeft));
            int x, width;
            if (left) {
                edge = Qt::RightEdge;
                width = std::min(w0, roomLeft);
                x = roomLeft - width;
            } else {
                edge = Qt::LeftEdge;
                x = a.right() + 1;
                width = std::min(w0, roomRight);
            }
            const int height = std::max(std::min(h0, H), minimum.height());
            const Span span = centreWithin(centreOf(a.top(), a.bottom()), height, H);
            offset = span.offset;
            placed = QRect(x, span.position, width, height);
        }
    } else {
        // No arrow: a popover that once found no room stays in the corner.
        move(0, 0);
        return;
    }

    if (!fits) {
        edge = 0;
        offset = 0;
        placed = QRect(0, 0, w0, h0);
    }
    setArrowEdge(edge);
    m_arrowOffset = offset;
    move(placed.topLeft());
    resize(placed.size());
}

bool PopoverWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // A closed popover only waits for its deletion, and the delegate
        // that would measure it may be gone already with the window that
        // showed it; until shown, its opener sizes and places it.
        if (isHidden())
            return true;
        // adjustSize keeps the top left corner, so a panel above its anchor would grow down over
        // it unless placed again.
        const QSize before = size();
        adjustSize();
        if (size() != before)
            updatePosition();
        return true;
    }
    return QWidget::event(event);
}

bool PopoverWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_reference && event->type() == QEvent::Hide && isVisible()) {
        // Closes the popovers above this one, then this one.
        QPointer<PopoverWidget> self(this);
        // close() only schedules the deletion, so top is still valid for the remove, which lets
        // the loop move on even if the close was refused.
        while (PopoverWidget* top = Popover::Stack::top()) {
            top->close();
            Popover::Stack::remove(top);
            if (top == self)
                break;
        }
    }
    return false;
}

void PopoverWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Popover::Stack::push(this);
    if (m_content && m_content->focusPolicy() != Qt::NoFocus)
        m_content->setFocus(Qt::OtherFocusReason);
}

void PopoverWidget::hideEvent(QHideEvent* event)
{
    Popover::Stack::remove(this);
    // Must be read before the content leaves: once reparented, it is no longer a descendant and
    // hadFocus would be false.
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == this || isAncestorOf(focus));
    giveContentBack();
    // Focus that has since moved outside the popover stays where it is.
    if (hadFocus && m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->window() == window())
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    QWidget::hideEvent(event);
    // Hidden with its window rather than closed: it would come back empty
    // with the window, so it goes now.
    if (!isHidden())
        deleteLater();
}

void PopoverWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One pixel short each way, so a one-pixel drawRect outline stays inside the widget. The edge
    // may be 0, which no Qt::Edge enumerator has.
    m_delegate->paint(&painter, QRect(0, 0, width() - 1, height() - 1), Qt::Edge(m_arrowEdge), m_arrowOffset,
                      m_closeButtonVisible, m_closeButtonHovered);
}
