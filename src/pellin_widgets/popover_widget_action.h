#pragma once

// An action whose tool buttons open a popover holding a given widget, below
// the button that was clicked. The widget is not owned: the action is enabled
// exactly while it exists, and disabling the action closes its open popover.
// In a menu (a tool bar's overflow menu) the action is an ordinary entry with
// its text and icon, and choosing it opens the popover from the button that
// opened the menu. A shortcut given to the action opens the popover from
// the action's first button in the window (the button's tool tip names it).

#include <QKeySequence>
#include <QPointer>
#include <QWidgetAction>

#include <functional>
#include <utility>

class QMenu;

class PopoverWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit PopoverWidgetAction(QObject* parent = nullptr);
    PopoverWidgetAction(QWidget* widget, QObject* parent);
    PopoverWidgetAction(QWidget* widget, const QKeySequence& shortcut, QObject* parent);

    QWidget* popoverWidget() const { return m_popoverWidget; }
    void setPopoverWidget(QWidget* widget);
    // The side of the button the popover opens on (the bottom by default).
    Qt::Edge placement() const { return m_placement; }
    void setPlacement(Qt::Edge edge) { m_placement = edge; }

    // Opens the popover from the first of this action's buttons inside
    // `ancestor`, closing every other popover first.
    void showPopoverWithin(QWidget* ancestor);
    // Opens the popover from the action's visible button in `window`, or
    // from the overflow button of the tool bar that hides it (a narrow
    // window); nothing when neither shows. For a key of the window's own.
    void showPopoverInWindow(QWidget* window);
    // The key that opens the popover; empty when none does.
    const QKeySequence& popoverShortcut() const { return m_shortcut; }
    // Run when Escape closes the popover, before it closes.
    void setEscapeHandler(std::function<void()> handler) { m_onEscape = std::move(handler); }
    // Run first on Escape: true when the popover's content went back a level
    // and the popover stays open.
    void setBackHandler(std::function<bool()> handler) { m_onBack = std::move(handler); }

public slots:
    virtual void showPopover();

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openFrom(QWidget* button);
    void onMenuTriggered(QAction* action);
    void onChanged();

    Qt::Edge m_placement = Qt::BottomEdge;
    QKeySequence m_shortcut;
    QPointer<QWidget> m_popoverWidget;
    std::function<void()> m_onEscape;
    std::function<bool()> m_onBack;
};
