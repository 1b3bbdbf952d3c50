/*
 * Keeps a dimming layer and its bubble aligned with the widget a step points at. showStep copies
 * the step and passes its texts to the bubble, then layOut derives m_highlight and m_bubbleRect,
 * which painting and press handling read. Resizes of the window arrive through eventFilter;
 * presses and moves of the target arrive through filterApplicationEvent, which the owner has to
 * call. The bubble's requests are only passed on as signals.
 */
#include "widgets/walkthrough_overlay.h"

#include "style/anchored_placement.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QCursor>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>

#include <cmath>

WalkthroughOverlay::WalkthroughOverlay(QWidget* window)
    : TranslatableWidget<QWidget, Ui::NoForm>(window)
    , m_bubble(new WalkthroughToolTip(this))
{
    setObjectName(QStringLiteral("walkthroughOverlay"));
    connect(m_bubble, &WalkthroughToolTip::closeRequested, this, &WalkthroughOverlay::closeRequested);
    connect(m_bubble, &WalkthroughToolTip::backRequested, this, &WalkthroughOverlay::backRequested);
    connect(m_bubble, &WalkthroughToolTip::nextRequested, this, &WalkthroughOverlay::nextRequested);
    // The window must not be null. The layer's size is set by hand, so it has to watch for
    // resizes.
    window->installEventFilter(this);
    resize(window->size());
    // The window under it keeps every mouse event; presses on the bubble are
    // handed over by the application-wide filter.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

WalkthroughOverlay::~WalkthroughOverlay() = default;

void WalkthroughOverlay::showStep(const Step& step)
{
    m_step = step;
    // Texts go first: layOut asks the bubble for its size hint, which depends on them.
    applyTexts();
    layOut();
    setVisible(m_step.running);
    raise();
    update();
}

void WalkthroughOverlay::finish()
{
    m_step = Step();
    // handlePress ignores presses while the highlight is null, and the empty step leaves
    // movesTarget without a target.
    m_highlight = QRect();
    hide();
}

void WalkthroughOverlay::applyTexts()
{
    m_bubble->setTitle(m_step.title);
    m_bubble->setText(m_step.text);
    m_bubble->setDescription(m_step.description);
    m_bubble->setProgress(m_step.index, m_step.count);
    m_bubble->setNavigable(m_step.navigable);
}

void WalkthroughOverlay::retranslate()
{
    applyTexts();
    layOut();
    update();
}

void WalkthroughOverlay::layOut()
{
    QWidget* target = m_step.target;
    QWidget* top = window();
    // mapTo needs an ancestor of the target, so a target that is gone or sits in another window
    // gives a null highlight. With the layer at the window's origin, a target at (100, 50) and an
    // area at (10, 5) give a highlight at (110, 55).
    if (target && top && target->window() == top) {
        const QRect area = m_step.wholeTarget ? target->rect() : m_step.area;
        const QPoint inWindow = target->mapTo(top, area.topLeft());
        m_highlight = QRect(mapFrom(top, inWindow), area.size());
    } else {
        m_highlight = QRect();
    }
    const QSize size = m_bubble->sizeHint();
    const QPointF at = placeAnchored(QSizeF(size), m_step.bubbleAnchor, QRectF(m_highlight), m_step.targetAnchor,
                                     QSizeF(this->size()));
    m_bubbleRect = QRectF(at, QSizeF(size));
    m_bubble->move(int(std::round(at.x())), int(std::round(at.y())));
    m_bubble->resize(size);
}

void WalkthroughOverlay::paintEvent(QPaintEvent*)
{
    if (m_highlight.width() == 0 && m_highlight.height() == 0)
        return;
    QPainter painter(this);
    // Cutting the highlight out of the clip leaves the window's own pixels showing there.
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(m_highlight)));
    QColor dim = palette().color(QPalette::Current, QPalette::Window);
    dim.setAlphaF(0.75f);
    painter.fillRect(rect(), dim);
    painter.setClipping(false);
}

bool WalkthroughOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The window already has its new size here, but the widgets inside may not be laid out yet;
    // moves of the target that follow run layOut again through filterApplicationEvent.
    if (watched == parent() && event->type() == QEvent::Resize) {
        resize(static_cast<QWidget*>(watched)->size());
        layOut();
    }
    return false;
}

bool WalkthroughOverlay::handlePress(QObject* receiver, QEvent* event)
{
    if (!isVisible() || m_highlight.isNull())
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != window())
        return false;
    // The cast holds because filterApplicationEvent calls this for mouse presses and double clicks
    // only.
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPointF global = press->globalPosition();
    const QPoint inWindow = window()->mapFromGlobal(global).toPoint();
    const QPoint at = mapFrom(window(), inWindow);
    if (m_bubbleRect.contains(at)) {
        const QPointF inBubble = m_bubble->mapFrom(this, at);
        QMouseEvent forwarded(press->type(), inBubble, inBubble, QCursor::pos(), press->button(), press->buttons(),
                              press->modifiers(), QPointingDevice::primaryPointingDevice());
        // Called directly rather than sent, so the forwarded press does not come back through the
        // application filter.
        m_bubble->mousePressEvent(&forwarded);
        return true;
    }
    if (!m_highlight.contains(at))
        emit closeRequested(); // the press still reaches its widget
    return false;
}

bool WalkthroughOverlay::movesTarget(QObject* receiver) const
{
    QWidget* target = m_step.target.data();
    if (!target || !receiver || !receiver->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(receiver);
    // The window itself is left out: moving it changes no position inside it, and eventFilter
    // handles its resizes.
    return widget == target || (widget->window() == window() && widget != window() && widget->isAncestorOf(target));
}

bool WalkthroughOverlay::filterApplicationEvent(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return handlePress(receiver, event);
    case QEvent::Move:
    case QEvent::Resize:
        // The target's own moves, and those of the widgets holding it: a
        // pop-over that takes its new page's size moves the list inside it
        // without the list itself moving.
        if (isVisible() && movesTarget(receiver)) {
            layOut();
            update();
        }
        return false;
    default:
        return false;
    }
}
