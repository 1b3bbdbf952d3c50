#pragma once

// The panel of one popover: a plain child of the anchor's window holding the
// content widget in a layout, placed by its anchor rectangle on the preferred
// side or the other one, and painted by its delegate. It borrows the content
// widget and gives it back, hidden, to the parent it came from when it hides.
// The keyboard focus it took goes back where it was when it opened.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <utility>

namespace Popover {
class WidgetDelegate;
}

class PopoverWidget : public QWidget
{
public:
    PopoverWidget(Popover::WidgetDelegate* delegate, QWidget* reference);
    ~PopoverWidget() override;

    bool isCloseButtonVisible() const { return m_closeButtonVisible; }
    void setCloseButtonVisible(bool visible);
    bool isCloseButtonHovered() const { return m_closeButtonHovered; }
    void setCloseButtonHovered(bool hovered);
    int arrowEdge() const { return m_arrowEdge; }
    void setArrowEdge(int edge);
    int arrowOffset() const { return m_arrowOffset; }
    const QRect& anchorRect() const { return m_anchorRect; }
    void setAnchorRect(const QRect& rect);
    QWidget* contentWidget() const { return m_content; }
    void setContentWidget(QWidget* content);
    Popover::WidgetDelegate* delegate() const { return m_delegate; }
    QWidget* referenceWidget() const { return m_reference; }

    void updatePosition();

    // Run when Escape closes the popover (its opener's own cancel), before it closes.
    void setEscapeHandler(std::function<void()> handler) { m_onEscape = std::move(handler); }
    const std::function<void()>& escapeHandler() const { return m_onEscape; }
    // Run first when Escape is pressed: true when the content went back a
    // level of its own, and the popover stays open.
    void setBackHandler(std::function<bool()> handler) { m_onBack = std::move(handler); }
    const std::function<bool()>& backHandler() const { return m_onBack; }
    // Run first when a click outside would close the popover (its anchor
    // included): true when the content keeps it open (it asks about what
    // was typed in it), and the click is spent on it.
    void setOutsideClickHandler(std::function<bool()> handler) { m_onOutsideClick = std::move(handler); }
    const std::function<bool()>& outsideClickHandler() const { return m_onOutsideClick; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void resetMargins();
    void giveContentBack();

    bool m_closeButtonVisible = false;
    bool m_closeButtonHovered = false;
    QPointer<QWidget> m_reference;
    QRect m_anchorRect;
    int m_arrowEdge = 0;
    int m_arrowOffset = 0;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_contentHome;
    Popover::WidgetDelegate* m_delegate;
    std::function<void()> m_onEscape;
    std::function<bool()> m_onBack;
    std::function<bool()> m_onOutsideClick;
    // Where the keyboard was before the popover took it; it goes back there.
    QPointer<QWidget> m_focusBefore;
};
