#include "pellin_widgets/accessibility/window_accessible.h"

#include "pellin_widgets/accessibility/screen_pixels.h"
#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <QApplication>
#include <QDialog>

#include <vector>

namespace {

// What a point in the screen's pixels finds below a window's interface:
// the child holding the widget a click there reaches, on down to that
// widget's interface or the first of ours that answers in the screen's
// pixels; null where nothing is found so.
QAccessibleInterface* foundAt(const QAccessibleInterface& window, const QPoint& pixel)
{
    const auto* top = qobject_cast<const QWidget*>(window.object());
    if (!top)
        return nullptr;
    // Qt's hit-testing takes the last child whose place holds the point,
    // shown or not, a widget clicks pass through too (a covering layer
    // found nothing below it): the click's widget is followed instead.
    const QWidget* clicked = QApplication::widgetAt(ScreenPixels::fromScreen(*top, pixel));
    if (!clicked || clicked->window() != top)
        return nullptr;
    // The objects from the window down to the click's widget or the first
    // of ours; deep enough for any window of ours, a loop in a tree ends.
    constexpr int deepest = 64;
    std::vector<QAccessibleInterface*> chain;
    const QAccessibleInterface* face = &window;
    while (chain.size() < deepest) {
        QAccessibleInterface* next = nullptr;
        const int count = face->childCount();
        for (int index = 0; index < count && !next; ++index) {
            QAccessibleInterface* child = face->child(index);
            const auto* widget = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
            if (widget && (widget == clicked || widget->isAncestorOf(clicked)))
                next = child;
        }
        if (!next)
            break;
        chain.push_back(next);
        if (dynamic_cast<VirtualItemsAccessible*>(next) || next->object() == clicked)
            break;
        face = next;
    }
    // The bridge asks what it is given on with the point in the screen's
    // pixels: one of ours answers in them, and one of Qt's must find nothing
    // there (it would take the point as its own and find another control),
    // as a button does; a point between a panel's controls finds nothing.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        if (dynamic_cast<VirtualItemsAccessible*>(*at) || !(*at)->childAt(pixel.x(), pixel.y()))
            return *at;
    return nullptr;
}

} // namespace

WindowAccessible::WindowAccessible(QWidget* window, QAccessible::Role role)
    : ViewAccessible(window, role)
{
}

QAccessibleInterface* WindowAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("QDialog"))
        return nullptr;
    auto* dialog = qobject_cast<QDialog*>(object);
    return dialog ? new WindowAccessible(dialog, QAccessible::Dialog) : nullptr;
}

QRect WindowAccessible::rect() const
{
    return isValid() ? ScreenPixels::toScreen(*widget(), QAccessibleWidget::rect()) : QRect();
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const
{
    if (!isValid())
        return nullptr;
    if (ScreenPixels::factorFor(*widget()) == 1.0)
        return QAccessibleWidget::childAt(x, y);
    return foundAt(*this, QPoint(x, y));
}
