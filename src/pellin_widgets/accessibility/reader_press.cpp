#include "pellin_widgets/accessibility/reader_press.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Whether the widget lies in the window, or in a pop-up window opened from
// it (a menu, a list of choices) however many pop-ups deep.
bool lies(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* at = &widget; at; at = at->parentWidget()) {
        if (at == &window)
            return true;
    }
    const QWindow* target = window.windowHandle();
    for (const QWindow* at = widget.window()->windowHandle(); at && target; at = at->transientParent()) {
        if (at == target)
            return true;
    }
    return false;
}

// Whether a shown overlay over one of the widget's parents covers it (the
// widget not being part of the overlay).
bool covered(const QWidget& widget)
{
    for (const QWidget* inside = &widget; const QWidget* parent = inside->parentWidget(); inside = parent) {
        if (inside->isWindow())
            return false;
        for (const QObject* child : parent->children()) {
            const auto* overlay = qobject_cast<const QWidget*>(child);
            if (overlay && overlay != inside && overlay->isVisible()
                && overlay->property(ReaderPress::coversParentProperty).toBool())
                return true;
        }
    }
    return false;
}

} // namespace

namespace ReaderPress {

bool isBehindModal(const QWidget& widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return (modal && !lies(widget, *modal)) || covered(widget);
}

void later(QWidget& widget, std::function<void()> press)
{
    QTimer::singleShot(0, &widget, std::move(press));
}

} // namespace ReaderPress
