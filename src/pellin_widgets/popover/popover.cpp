#include "pellin_widgets/popover/popover.h"

#include "pellin_widgets/popover/popover_stack.h"
#include "pellin_widgets/popover/popover_widget.h"
#include "pellin_widgets/popover/popover_widget_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace Popover {

namespace {

WidgetDelegate& plainDelegate()
{
    static WidgetDelegate delegate;
    return delegate;
}

WidgetDelegate* currentDefault = nullptr;

std::vector<QPointer<PopoverWidget>>& stack()
{
    static std::vector<QPointer<PopoverWidget>> entries;
    return entries;
}

void dropDeleted()
{
    auto& entries = stack();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.isNull(); }),
                  entries.end());
}

int arrowEdgeFor(Qt::Edge placement)
{
    switch (placement) {
    case Qt::TopEdge:
        return Qt::BottomEdge;
    case Qt::LeftEdge:
        return Qt::RightEdge;
    case Qt::RightEdge:
        return Qt::LeftEdge;
    default:
        return Qt::TopEdge;
    }
}

// Closes and detaches one popover; it leaves the stack even if something
// kept it from hiding.
void closeAndDetach(PopoverWidget* popover)
{
    popover->close();
    popover->setParent(nullptr);
    Stack::remove(popover);
}

QPoint globalPosition(const QEvent* event)
{
    if (event->isSinglePointEvent())
        return static_cast<const QSinglePointEvent*>(event)->globalPosition().toPoint();
    return {};
}

// Tab and Shift+Tab go round the popover's own controls, as in a dialog:
// the popover is a child of its window, whose chain would otherwise lead
// the focus out of it onto the controls it covers. False when the popover
// holds no other control to go to.
bool cycleFocus(PopoverWidget& popover, QWidget& from, bool backwards)
{
    QWidget* next = &from;
    // The window's whole chain at most, once round.
    for (int steps = 0; steps < 100000; ++steps) {
        next = backwards ? next->previousInFocusChain() : next->nextInFocusChain();
        if (!next || next == &from)
            return false;
        if (popover.isAncestorOf(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)
            && !next->focusProxy()) {
            next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool isInside(const QWidget* widget, const QPoint& global)
{
    return widget && widget->rect().contains(widget->mapFromGlobal(global));
}

} // namespace

namespace Stack {

void push(PopoverWidget* popover)
{
    remove(popover);
    stack().emplace_back(popover);
}

void remove(PopoverWidget* popover)
{
    auto& entries = stack();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [popover](const auto& entry) { return entry.isNull() || entry == popover; }),
                  entries.end());
}

std::vector<PopoverWidget*> entries()
{
    dropDeleted();
    std::vector<PopoverWidget*> result;
    for (const auto& entry : stack())
        result.push_back(entry);
    return result;
}

PopoverWidget* top()
{
    dropDeleted();
    return stack().empty() ? nullptr : stack().back().data();
}

} // namespace Stack

Handle::Handle() = default;

Handle::Handle(PopoverWidget* popover)
    : m_popover(popover ? std::make_unique<QPointer<PopoverWidget>>(popover) : nullptr)
{
}

Handle::Handle(const Handle& other)
    : m_popover(other.m_popover ? std::make_unique<QPointer<PopoverWidget>>(*other.m_popover) : nullptr)
{
}

Handle& Handle::operator=(const Handle& other)
{
    if (this != &other && other.m_popover)
        m_popover = std::make_unique<QPointer<PopoverWidget>>(*other.m_popover);
    return *this;
}

Handle::~Handle() = default;

PopoverWidget* Handle::popover() const
{
    return m_popover ? m_popover->data() : nullptr;
}

bool Handle::isOpen() const
{
    return popover() != nullptr;
}

QWidget* Handle::widget() const
{
    const PopoverWidget* open = popover();
    return open ? open->contentWidget() : nullptr;
}

void Handle::close()
{
    if (!isOpen())
        return;
    closeAll(widget());
}

Handle show(QWidget* content, QWidget* reference, const QRect& anchor, Qt::Edge placement, bool closeButtonVisible,
            WidgetDelegate* delegate)
{
    if (!content || !reference || content->isVisible())
        return {};
    auto* popover = new PopoverWidget(delegate ? delegate : defaultDelegate(), reference);
    popover->setCloseButtonVisible(closeButtonVisible);
    popover->setContentWidget(content);
    popover->setArrowEdge(arrowEdgeFor(placement));
    popover->adjustSize();
    const QWidget* window = reference->window();
    const QRect inWindow(reference->mapTo(window, anchor.topLeft()), reference->mapTo(window, anchor.bottomRight()));
    popover->setAnchorRect(inWindow); // places it
    popover->show();
    popover->raise();
    return Handle(popover);
}

void closeAll(QWidget* widget)
{
    while (PopoverWidget* popover = Stack::top()) {
        const QWidget* content = popover->contentWidget();
        const bool contains = widget && content && (content == widget || content->isAncestorOf(widget));
        closeAndDetach(popover);
        if (contains)
            break;
    }
}

void closeAll()
{
    closeAll(nullptr);
}

void setDefaultDelegate(WidgetDelegate* delegate)
{
    currentDefault = delegate;
}

WidgetDelegate* defaultDelegate()
{
    return currentDefault ? currentDefault : &plainDelegate();
}

int openCount()
{
    return int(Stack::entries().size());
}

PopoverWidget* top()
{
    return Stack::top();
}

bool filterApplicationEvent(QObject* receiver, QEvent* event)
{
    // Events reach a window's QWindow before its widgets: only the widget
    // delivery counts, or one click would close two popovers.
    if (!receiver || !receiver->isWidgetType())
        return false;
    // Every event of the program passes here: the stack is looked at only
    // for the few kinds a popover answers.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    PopoverWidget* popover = Stack::top();
    if (!popover)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (receiver == popover) {
            if (popover->isCloseButtonHovered())
                popover->close();
            return false;
        }
        const QPoint global = globalPosition(event);
        if (isInside(popover, global) || isInside(QApplication::activePopupWidget(), global))
            return false;
        if (const std::function<bool()>& keep = popover->outsideClickHandler(); keep && keep())
            return true;
        const QWidget* parent = popover->parentWidget();
        const bool onAnchor = parent && popover->anchorRect().contains(parent->mapFromGlobal(global));
        popover->close();
        return onAnchor;
    }
    case QEvent::MouseMove:
        if (popover->isCloseButtonVisible()) {
            if (receiver != popover) {
                popover->setCloseButtonHovered(false);
            } else {
                const QPoint at = popover->mapFromGlobal(globalPosition(event));
                popover->setCloseButtonHovered(popover->delegate()->closeButtonContains(popover->rect(), at));
            }
        }
        return false;
    case QEvent::KeyPress: {
        // A menu or list opened from the popover takes its own keys.
        if (QApplication::activePopupWidget())
            return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        auto* target = static_cast<QWidget*>(receiver);
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(press->modifiers() & Qt::ControlModifier)
            && popover->isAncestorOf(target) && target == QApplication::focusWidget() && !target->inherits("QTextEdit")
            && !target->inherits("QPlainTextEdit")) {
            const bool backwards = key == Qt::Key_Backtab || (press->modifiers() & Qt::ShiftModifier);
            return cycleFocus(*popover, *target, backwards);
        }
        if (key != Qt::Key_Escape) {
            // An arrow meant for the popover never moves what lies behind it
            // (the plan would scroll).
            const bool behind = target != popover && !popover->isAncestorOf(target) &&
                                target->window() == popover->window();
            return behind && isNavigationKey(key);
        }
        // The Escape that closes the popover is spent on it: the dialog under
        // it would otherwise be cancelled by the same key. A popover with
        // levels goes back one first.
        if (const std::function<bool()>& back = popover->backHandler(); back && back())
            return true;
        if (const std::function<void()> onEscape = popover->escapeHandler())
            onEscape();
        popover->close();
        return true;
    }
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::NonClientAreaMouseButtonPress:
        if (receiver == popover->window())
            closeAll();
        return false;
    case QEvent::Wheel:
        return !isInside(popover, globalPosition(event));
    default:
        return false;
    }
}

} // namespace Popover
