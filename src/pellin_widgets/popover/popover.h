#pragma once

// Popovers: frameless panels that show a content widget next to an anchor
// area of a window, with an arrow pointing at it, and that go away on a click
// elsewhere, on Escape or when the window changes. A popover is a child of
// the anchor's window drawn over its other children. Popovers opened from a
// popover's content nest; the open ones form one stack and closing always
// works from its top.
//
// The application's notify passes every event to filterApplicationEvent
// first and drops the events it swallows.

#include <QPointer>
#include <QRect>
#include <Qt>

#include <memory>

class PopoverWidget;
class QEvent;
class QObject;
class QWidget;

namespace Popover {

class WidgetDelegate;

// A weak reference to one popover: it never keeps the popover alive.
class Handle
{
public:
    Handle();
    explicit Handle(PopoverWidget* popover);
    Handle(const Handle& other);
    // Assigning the null handle (a refused show) keeps the handle as it was.
    Handle& operator=(const Handle& other);
    ~Handle();

    bool isNull() const { return !m_popover; }
    bool isOpen() const;
    // The content widget, while both it and the popover exist.
    QWidget* widget() const;
    PopoverWidget* popover() const;
    // Closes the popovers down to this one (all of them when its content is gone).
    void close();

private:
    std::unique_ptr<QPointer<PopoverWidget>> m_popover;
};

// Shows `content` next to `anchor` (in `reference`'s coordinates) on the
// `placement` side. A content widget that is already visible is refused with
// the null handle; close the popovers down to it first to reopen it.
Handle show(QWidget* content, QWidget* reference, const QRect& anchor, Qt::Edge placement,
            bool closeButtonVisible = false, WidgetDelegate* delegate = nullptr);

// Closes from the top down to and including the popover whose content is or
// contains `widget`; everything when no popover contains it or it is null.
void closeAll(QWidget* widget);
void closeAll();

// Not owned; null restores the library's plain delegate.
void setDefaultDelegate(WidgetDelegate* delegate);
WidgetDelegate* defaultDelegate();

// True when the event must not be delivered.
bool filterApplicationEvent(QObject* receiver, QEvent* event);

// The open popovers, bottom first (for tests and diagnostics).
int openCount();
PopoverWidget* top();

} // namespace Popover
