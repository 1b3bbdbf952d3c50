#include "pellin_widgets/popover_widget_action.h"

#include "pellin_widgets/pellin_tool_button.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover/popover_widget.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

PopoverWidgetAction::PopoverWidgetAction(QObject* parent)
    : PopoverWidgetAction(nullptr, QKeySequence(), parent)
{
}

PopoverWidgetAction::PopoverWidgetAction(QWidget* widget, QObject* parent)
    : PopoverWidgetAction(widget, QKeySequence(), parent)
{
}

PopoverWidgetAction::PopoverWidgetAction(QWidget* widget, const QKeySequence& shortcut, QObject* parent)
    : QWidgetAction(parent)
    , m_shortcut(shortcut)
    , m_popoverWidget(widget)
{
    setEnabled(widget != nullptr);
    connect(this, &QAction::changed, this, &PopoverWidgetAction::onChanged);
}

void PopoverWidgetAction::setPopoverWidget(QWidget* widget)
{
    m_popoverWidget = widget;
    setEnabled(widget != nullptr);
}

QWidget* PopoverWidgetAction::createWidget(QWidget* parent)
{
    // A button in a menu would show neither the words nor a popover that
    // outlives the menu: the menu shows the action itself.
    if (auto* menu = qobject_cast<QMenu*>(parent)) {
        connect(menu, &QMenu::triggered, this, &PopoverWidgetAction::onMenuTriggered, Qt::UniqueConnection);
        return nullptr;
    }
    auto* button = new PellinToolButton(parent);
    button->setDefaultAction(this);
    if (auto* toolBar = qobject_cast<QToolBar*>(parent)) {
        button->setToolButtonStyle(toolBar->toolButtonStyle());
        button->setIconSize(toolBar->iconSize());
    }
    if (!m_shortcut.isEmpty()) {
        button->setShortcut(m_shortcut);
        button->installEventFilter(this);
    }
    connect(button, &QToolButton::clicked, this, &PopoverWidgetAction::showPopover);
    return button;
}

bool PopoverWidgetAction::eventFilter(QObject* watched, QEvent* event)
{
    // The key opens the popover at once: the button's own handling would
    // animate a click and open it a tenth of a second later. The action's
    // buttons share the key (a tool bar's and its overflow's), so Qt finds
    // it ambiguous among them; the visible one opens it.
    if (event->type() == QEvent::Shortcut) {
        if (auto* button = qobject_cast<QToolButton*>(watched); button && isEnabled()) {
            if (button->isVisible()) {
                openFrom(button);
            } else {
                for (QWidget* other : createdWidgets())
                    if (other->isVisible() && other->window() == button->window()) {
                        openFrom(other);
                        break;
                    }
            }
        }
        return true;
    }
    return QWidgetAction::eventFilter(watched, event);
}

void PopoverWidgetAction::showPopover()
{
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        openFrom(button);
}

void PopoverWidgetAction::openFrom(QWidget* button)
{
    if (!m_popoverWidget || !button || !button->parentWidget())
        return;
    const Popover::Handle shown =
        Popover::show(m_popoverWidget, button->parentWidget(), button->geometry(), m_placement, true);
    if (PopoverWidget* popover = shown.popover()) {
        popover->setEscapeHandler(m_onEscape);
        popover->setBackHandler(m_onBack);
    }
}

void PopoverWidgetAction::onMenuTriggered(QAction* action)
{
    if (action != this)
        return;
    // The popover opens where the menu came from: the tool bar's overflow button.
    auto* menu = qobject_cast<QMenu*>(sender());
    QWidget* opener = nullptr;
    for (QWidget* widget = menu ? menu->parentWidget() : nullptr; widget && !opener; widget = widget->parentWidget())
        if (auto* toolBar = qobject_cast<QToolBar*>(widget))
            for (auto* button : toolBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (button->menu() == menu)
                    opener = button;
    if (!opener)
        return;
    // Once the menu has closed: its closing would take a popover shown now.
    QMetaObject::invokeMethod(
        this,
        [this, button = QPointer<QWidget>(opener)] {
            if (!button || !isEnabled())
                return;
            Popover::closeAll();
            openFrom(button);
        },
        Qt::QueuedConnection);
}

void PopoverWidgetAction::showPopoverWithin(QWidget* ancestor)
{
    if (!isEnabled() || !ancestor)
        return;
    for (QWidget* button : createdWidgets()) {
        if (ancestor == button || ancestor->isAncestorOf(button)) {
            Popover::closeAll();
            openFrom(button);
            return;
        }
    }
}

void PopoverWidgetAction::showPopoverInWindow(QWidget* window)
{
    if (!isEnabled() || !window)
        return;
    for (QWidget* button : createdWidgets()) {
        if (button->window() != window)
            continue;
        QWidget* opener = button->isVisible() ? button : nullptr;
        if (auto* toolBar = qobject_cast<QToolBar*>(button->parentWidget()); !opener && toolBar && toolBar->isVisible())
            for (auto* overflow : toolBar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                                     Qt::FindDirectChildrenOnly))
                if (overflow->isVisible())
                    opener = overflow;
        if (opener) {
            Popover::closeAll();
            openFrom(opener);
            return;
        }
    }
}

void PopoverWidgetAction::onChanged()
{
    // A button takes its default action's look again on every change of
    // it, and its shortcut with it: the key is given back.
    if (!m_shortcut.isEmpty())
        for (QWidget* widget : createdWidgets())
            if (auto* button = qobject_cast<QToolButton*>(widget); button && button->shortcut() != m_shortcut)
                button->setShortcut(m_shortcut);
    if (!isEnabled() && m_popoverWidget && m_popoverWidget->isVisible())
        Popover::closeAll(m_popoverWidget);
}
