#pragma once

// Tab pressed through a window as the keyboard sends it, each press to the
// control holding the focus, until the focus comes back to where it began:
// every control reached, and whether the focus showed on it. A control is
// grabbed while it has the focus and again once the focus moved on; the
// focus shows when enough of its pixels changed by 3:1 contrast or more (the
// WCAG's measure for a focus indicator) to make at least a line across the
// control's short side. A text cursor alone is not that much; nor is the
// ring of the next control where it lies inside the one left. A control
// that keeps the focus for more than a few presses is a trap, and a control
// of the window the walk never reached is out of the keyboard's reach.

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QSizeF>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace AppTest {

class FocusWalk
{
public:
    struct Stop
    {
        QPointer<QWidget> widget;
        QString name;
        int changed = 0;
        int needed = 0;
    };

    explicit FocusWalk(std::function<void()> settle) : m_settle(std::move(settle)) {}

    // From the control holding the focus, up to `presses` Tabs (Shift+Tab
    // backwards).
    void walk(int presses, bool backwards = false)
    {
        QWidget* first = QApplication::focusWidget();
        QWidget* at = first;
        for (int press = 0; at && press < presses; ++press) {
            const QImage focused = grab(at);
            QTest::keyClick(at, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            m_settle();
            QWidget* next = QApplication::focusWidget();
            // A control may walk its own parts first (the links of a label),
            // a few presses, never more.
            if (next == at) {
                if (++m_inside > InsideAtMost) {
                    stuck.push_back(describe(at));
                    return;
                }
                continue;
            }
            m_inside = 0;
            Stop stop{at, describe(at), 0, needed(at)};
            if (at && at->isVisible()) {
                const QImage after = grab(at);
                stop.changed = changedPixels(focused, after, ringOf(at, next));
            }
            stops.push_back(stop);
            at = next;
            if (at == first) {
                cameRound = true;
                return;
            }
        }
    }
    // The controls on which the focus did not show.
    QStringList unmarked() const
    {
        QStringList names;
        for (const Stop& stop : stops)
            if (stop.changed < stop.needed)
                names << QStringLiteral("%1 (%2 of %3 pixels)").arg(stop.name).arg(stop.changed).arg(stop.needed);
        return names;
    }

    // The controls under `root` a user works that the walk never reached:
    // every shown, enabled button, field, box, list, slider and tab bar (a
    // spin box's or combo box's own text, a field's clear button, a tab
    // bar's arrows and the scroll bars are parts of the control, not
    // controls of their own).
    QStringList unreached(const QWidget& root) const
    {
        QStringList names;
        for (QWidget* widget : root.findChildren<QWidget*>()) {
            if (!isControl(widget) || !widget->isVisibleTo(root.window()) || !widget->isVisible()
                || !widget->isEnabled() || (!emptyListsAreControls && isEmptyList(widget)))
                continue;
            const bool reached = std::any_of(stops.begin(), stops.end(), [widget](const Stop& stop) {
                return stop.widget == widget || (stop.widget && widget->isAncestorOf(stop.widget))
                       || (stop.widget && widget->focusProxy() == stop.widget)
                       || sameExclusiveGroup(widget, stop.widget);
            });
            if (!reached)
                names << describe(widget);
        }
        return names;
    }

    static QString describe(const QWidget* widget)
    {
        if (!widget)
            return QStringLiteral("nothing");
        QString name = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            name += QLatin1Char(' ') + widget->objectName();
        for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
            if (!parent->objectName().isEmpty() && !parent->objectName().startsWith(QLatin1String("qt_"))) {
                name += QStringLiteral(" in ") + parent->objectName();
                break;
            }
        return name;
    }
    static double contrast(QRgb a, QRgb b)
    {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    std::vector<Stop> stops;
    QStringList stuck;
    bool cameRound = false;
    // A list with no rows has nothing to work; a page may leave it out of
    // the Tab order until it lists something.
    bool emptyListsAreControls = true;

private:
    static bool isControl(const QWidget* widget)
    {
        const QWidget* parent = widget->parentWidget();
        if (parent
            && (parent->inherits("QAbstractSpinBox") || parent->inherits("QComboBox") || parent->inherits("QTabBar")
                || parent->inherits("QLineEdit")))
            return false;
        if (widget->inherits("QScrollBar") || widget->inherits("QToolBarExtension"))
            return false;
        return widget->inherits("QAbstractButton") || widget->inherits("QAbstractSpinBox")
               || widget->inherits("QComboBox") || widget->inherits("QLineEdit")
               || widget->inherits("QAbstractItemView") || widget->inherits("QAbstractSlider")
               || widget->inherits("QTabBar");
    }
    // An exclusive group of radio buttons is one stop, as the desktop has it:
    // Tab reaches its checked button and the arrows move among the others.
    static bool sameExclusiveGroup(const QWidget* widget, const QWidget* reached)
    {
        const auto* button = qobject_cast<const QRadioButton*>(widget);
        const auto* other = qobject_cast<const QRadioButton*>(reached);
        if (!button || !other || button == other)
            return false;
        if (button->group())
            return button->group() == other->group() && button->group()->exclusive();
        return button->autoExclusive() && other->autoExclusive() && !other->group()
               && button->parentWidget() == other->parentWidget();
    }
    static bool isEmptyList(const QWidget* widget)
    {
        const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        return view && (!view->model() || view->model()->rowCount(view->rootIndex()) == 0);
    }
    static QImage grab(QWidget* widget)
    {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static int needed(const QWidget* widget)
    {
        return std::max(8, std::min(widget->width(), widget->height()));
    }
    static double channel(int value)
    {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    static double luminance(QRgb colour)
    {
        return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
    }
    // Where the next control, inside this one, draws itself and its ring
    // (in the grab's pixels); empty when it lies outside. The ring the
    // focus brings there is no sign that the container showed the focus.
    static QRect ringOf(const QWidget* at, const QWidget* next)
    {
        if (!at || !next || !at->isAncestorOf(next))
            return {};
        const QRect area = QRect(next->mapTo(at, QPoint(0, 0)), next->size()).adjusted(-RingMargin, -RingMargin,
                                                                                      RingMargin, RingMargin);
        const qreal ratio = at->devicePixelRatioF();
        return QRect((QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize());
    }
    static int changedPixels(const QImage& focused, const QImage& unfocused, const QRect& skipped)
    {
        if (focused.size() != unfocused.size())
            return focused.width() * focused.height();
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(focused.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(unfocused.constScanLine(y));
            for (int x = 0; x < focused.width(); ++x)
                if (a[x] != b[x] && !skipped.contains(x, y) && contrast(a[x], b[x]) >= 3.0)
                    ++changed;
        }
        return changed;
    }
    // A ring drawn around a control reaches this far outside it.
    static constexpr int RingMargin = 6;

    static constexpr int InsideAtMost = 8;

    std::function<void()> m_settle;
    int m_inside = 0;
};

} // namespace AppTest
