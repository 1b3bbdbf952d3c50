/*
 * Replaces QSlider's mouse handling and painting so that a default value can attract the handle
 * and a cleared state can hide it. Presses and moves turn pixels into values through
 * valueAtPixel(), which uses the span from geometry() and the default's pixel cached by
 * defaultPosition(). A press records the part hit and the offset into the handle, and later moves
 * and the release act on that record. A cleared slider runs with tracking off and its position
 * beside its value, until sliderChange() sees a value set.
 */
#include "pellin_widgets/input/pellin_slider.h"

#include "pellin_core/gui/interface_scale.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace {
constexpr int kRepeatThreshold = 500;
constexpr int kRepeatInterval = 50;
} // namespace

PellinSlider::PellinSlider(QWidget* parent)
    : QSlider(parent)
{
}

void PellinSlider::setDefaultValue(int value)
{
    m_defaultValue = value;
    m_defaultPosition = -1;
    applyStatusTip();
    update();
}

void PellinSlider::applyStatusTip()
{
    setStatusTip(m_defaultValue == NoDefault
                     ? QString()
                     : tr("Double-click handle for default value. Hold Alt to disable snapping to default value."));
}

void PellinSlider::resetToDefaultValue()
{
    if (m_defaultValue != NoDefault)
        setValue(m_defaultValue);
}

void PellinSlider::enterCleared()
{
    // With tracking on, moving the position would also change the value, and sliderChange() would
    // end the cleared state at once.
    setTracking(false);
    // Moving the position (not the value) leaves the value where it was, so
    // the next real value differs from the shown position and is applied.
    const bool wasBlocked = blockSignals(true);
    // Value 10 in 0 to 100 gets position 11; value 100 gets 0. Were both still 10, setValue(10)
    // would return early and the slider would stay cleared.
    setSliderPosition(value() < maximum() ? value() + 1 : minimum());
    blockSignals(wasBlocked);
}

void PellinSlider::clear()
{
    if (m_cleared)
        return;
    m_cleared = true;
    enterCleared();
    repaint();
}

void PellinSlider::setCleared(bool cleared)
{
    if (cleared == m_cleared)
        return;
    m_cleared = cleared;
    if (cleared)
        enterCleared();
    else
        setTracking(true);
    update();
}

PellinSlider::Geometry PellinSlider::geometry() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    Geometry g;
    if (orientation() == Qt::Horizontal) {
        g.handleLength = handle.width();
        g.start = groove.x();
        // The last pixel at which the handle can start: a groove over pixels 0 to 99 and a handle
        // of 10 give 90.
        g.end = groove.right() - g.handleLength + 1;
    } else {
        g.handleLength = handle.height();
        g.start = groove.y();
        g.end = groove.bottom() - g.handleLength + 1;
    }
    g.upsideDown = option.upsideDown;
    return g;
}

QRect PellinSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

int PellinSlider::along(const QPoint& point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

int PellinSlider::defaultPosition()
{
    // A range of one value has no place for a mark (and nothing to divide by).
    if (m_defaultValue == NoDefault || m_defaultValue < minimum() || m_defaultValue > maximum()
        || minimum() == maximum())
        return -1;
    if (m_defaultPosition != -1)
        return m_defaultPosition;
    const Geometry g = geometry();
    const int span = g.end - g.start;
    // 64 bits, since the range and the product with the span can exceed an int. With start 0, span
    // 90, range 0 to 100 and default 25, the offset is 2250 / 100 = 22; upside down, the position
    // becomes 0 + 90 - 22 = 68.
    const long long range = static_cast<long long>(maximum()) - minimum();
    const long long offset = static_cast<long long>(span) * (m_defaultValue - static_cast<long long>(minimum())) / range;
    int position = g.start + static_cast<int>(offset);
    if (g.upsideDown)
        position = g.start + g.end - position;
    m_defaultPosition = position;
    return position;
}

int PellinSlider::valueAtPixel(int position, bool snap)
{
    const Geometry g = geometry();
    const int span = g.end - g.start;
    const int defaultPos = defaultPosition();
    const int tolerance = static_cast<int>(Pellin::dpiScaled(5));
    // Both bounds are exclusive: a tolerance of 5 around pixel 22 snaps pixels 18 to 26.
    if (snap && defaultPos != -1 && defaultPos - tolerance < position && position < defaultPos + tolerance)
        return m_defaultValue;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), position - g.start, span, g.upsideDown);
}

void PellinSlider::mousePressEvent(QMouseEvent* event)
{
    // The XOR leaves the buttons held besides the one just pressed, so a second button during a
    // drag does not restart it.
    if (minimum() == maximum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    event->accept();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = handleRect();
    const int centreOffset = along(handle.center()) - along(handle.topLeft());
    const int position = along(event->position().toPoint());
    const auto absoluteButtons = Qt::MouseButtons(style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, &option, this));
    const auto pageButtons = Qt::MouseButtons(style()->styleHint(QStyle::SH_Slider_PageSetButtons, &option, this));
    if (absoluteButtons & event->button()) {
        setSliderPosition(valueAtPixel(position - centreOffset, snap));
        // Applies the position as the value even with tracking off, so such a press ends the
        // cleared state.
        triggerAction(SliderMove);
        setRepeatAction(SliderNoAction, kRepeatThreshold, kRepeatInterval);
        m_pressedControl = QStyle::SC_SliderHandle;
        update();
    } else if (pageButtons & event->button()) {
        // A hit on the handle goes on to the drag set-up below; a hit on the groove pages once,
        // then repeats until release.
        m_pressedControl = style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->position().toPoint(), this);
        if (m_pressedControl == QStyle::SC_SliderGroove) {
            const int pressValue = valueAtPixel(position - centreOffset, snap);
            const SliderAction action = pressValue > value() ? SliderPageStepAdd : SliderPageStepSub;
            triggerAction(action);
            setRepeatAction(action, kRepeatThreshold, kRepeatInterval);
        }
    } else {
        event->ignore();
        return;
    }
    if (m_pressedControl == QStyle::SC_SliderHandle) {
        setRepeatAction(SliderNoAction, kRepeatThreshold, kRepeatInterval);
        // The handle is measured again because an absolute press has just moved it. A handle
        // starting at 40 and pressed at 46 gives offset 6, so a move to 60 asks for a start at 54
        // and the handle keeps its place under the pointer.
        m_clickOffset = position - along(handleRect().topLeft());
        update(handleRect());
        setSliderDown(true);
    }
}

void PellinSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedControl != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }
    event->accept();
    // Read at each move, so Alt takes effect in the middle of a drag.
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    setSliderPosition(valueAtPixel(along(event->position().toPoint()) - m_clickOffset, snap));
}

void PellinSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // The released button is no longer in buttons(); any left there is still down, and the press
    // goes on.
    if (m_pressedControl == QStyle::SC_None || event->buttons()) {
        event->ignore();
        return;
    }
    event->accept();
    const int pressed = m_pressedControl;
    // Reset before setSliderDown(false), which emits sliderReleased and, with tracking off,
    // applies the dragged position; slots called from there find the press already ended.
    m_pressedControl = QStyle::SC_None;
    setRepeatAction(SliderNoAction);
    if (pressed == QStyle::SC_SliderHandle)
        setSliderDown(false);
    update();
}

void PellinSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_defaultValue != NoDefault
        && handleRect().contains(event->position().toPoint())) {
        setValue(m_defaultValue);
        event->accept();
        return;
    }
    // The base class treats a double click as another press, so quick clicks on the groove keep
    // paging.
    QSlider::mouseDoubleClickEvent(event);
}

void PellinSlider::sliderChange(SliderChange change)
{
    if ((change == SliderRangeChange || change == SliderOrientationChange) && m_defaultValue != NoDefault)
        m_defaultPosition = -1;
    // Reached from setValue(), whether the program or the user caused it; tracking returns so that
    // later drags change the value as they move.
    if (change == SliderValueChange && m_cleared) {
        m_cleared = false;
        setTracking(true);
    }
    QSlider::sliderChange(change);
}

void PellinSlider::resizeEvent(QResizeEvent* event)
{
    m_defaultPosition = -1;
    QSlider::resizeEvent(event);
}

void PellinSlider::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyStatusTip();
    QSlider::changeEvent(event);
}

bool PellinSlider::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_handleToolTip.isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QRect handle = handleRect();
        if (handle.contains(help->pos())) {
            // Passing the handle's rectangle hides the tip once the pointer leaves it.
            QToolTip::showText(help->globalPos(), m_handleToolTip, this, handle, toolTipDuration());
            return true;
        }
    }
    return QSlider::event(event);
}

void PellinSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove;
    if (!m_cleared)
        option.subControls |= QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;

    const int position = defaultPosition();
    if (position != -1) {
        const QRect handle = handleRect();
        const QPen previous = painter.pen();
        painter.setPen(palette().color(QPalette::WindowText));
        if (orientation() == Qt::Horizontal) {
            // The position is the handle's start, so half its width is added: start 22 and width
            // 10 draw the line at 27.
            const int x = position + handle.width() / 2;
            painter.drawLine(x, 0, x, height() - 1);
        } else {
            const int y = position + handle.height() / 2;
            painter.drawLine(0, y, width() - 1, y);
        }
        painter.setPen(previous);
    }
    // Drawn after the mark, so the handle covers the line where they overlap.
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
