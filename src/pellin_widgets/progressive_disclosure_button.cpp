/*
 * Runs a checkable row that shows or hides the widgets registered with it. A click reaches
 * nextCheckState, which toggles the button and then copies the resulting state to each registered
 * widget. The widgets are held as plain pointers, so their destroyed signal calls forget to drop
 * an entry before it dangles. Painting passes one style option through the virtual hooks, and its
 * rect is narrowed to the arrow and then to the label between calls.
 */
#include "pellin_widgets/progressive_disclosure_button.h"

#include "pellin_core/gui/interface_scale.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

ProgressiveDisclosureButton::ProgressiveDisclosureButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    applyPalette();
}

ProgressiveDisclosureButton::~ProgressiveDisclosureButton()
{
    // ~QWidget deletes child widgets after m_widgets is gone, so the destroyed signal of a
    // registered child must not reach forget by then.
    for (QWidget* widget : m_widgets)
        disconnect(widget, &QObject::destroyed, this, nullptr);
}

void ProgressiveDisclosureButton::addWidget(QWidget* widget)
{
    // A duplicate entry would outlive removeWidget, which cuts the destroyed connection but erases
    // one entry, leaving a pointer that nothing clears.
    if (!widget || std::find(m_widgets.begin(), m_widgets.end(), widget) != m_widgets.end())
        return;
    m_widgets.push_back(widget);
    widget->setVisible(isChecked());
    connect(widget, &QObject::destroyed, this, &ProgressiveDisclosureButton::forget);
}

void ProgressiveDisclosureButton::removeWidget(QWidget* widget)
{
    const auto found = std::find(m_widgets.begin(), m_widgets.end(), widget);
    if (found == m_widgets.end())
        return;
    disconnect(widget, &QObject::destroyed, this, &ProgressiveDisclosureButton::forget);
    widget->setVisible(true);
    m_widgets.erase(found);
}

void ProgressiveDisclosureButton::forget(QObject* object)
{
    // Compared as addresses only: the widget is already being destroyed.
    m_widgets.erase(std::remove_if(m_widgets.begin(), m_widgets.end(),
                                   [object](QWidget* widget) { return static_cast<QObject*>(widget) == object; }),
                    m_widgets.end());
}

void ProgressiveDisclosureButton::nextCheckState()
{
    // The base call flips the state and emits toggled, so the state is read back afterwards; slots
    // on toggled run before the widgets change visibility.
    QAbstractButton::nextCheckState();
    const bool checked = isChecked();
    for (QWidget* widget : m_widgets)
        widget->setVisible(checked);
}

void ProgressiveDisclosureButton::applyPalette()
{
    // The theme's window text, not that of the button's own palette: that one
    // is set here and would keep the first theme's colours for good (and a
    // hidden page's parents take a new theme's palette only once shown).
    const QPalette current = QApplication::palette(this);
    QPalette standard = style()->standardPalette();
    standard.setColor(QPalette::ButtonText, current.color(QPalette::WindowText));
    // setColor without a group writes all groups, so the disabled colour has to be set after it.
    standard.setColor(QPalette::Disabled, QPalette::ButtonText, current.color(QPalette::Disabled, QPalette::WindowText));
    setPalette(standard);
}

bool ProgressiveDisclosureButton::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        applyPalette();
        return true;
    }
    // Its palette being its own, a new theme's palette arrives as this.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyPalette();
    return QAbstractButton::event(event);
}

int ProgressiveDisclosureButton::indicatorSpacing() const
{
    return static_cast<int>(Pellin::dpiScaled(m_indicatorSpacing));
}

QSize ProgressiveDisclosureButton::sizeHint() const
{
    // The arrow takes a square as high as the font: height 16, text 100 wide and spacing 2 give
    // 118 by 16.
    const int h = fontMetrics().height();
    return QSize(h + fontMetrics().horizontalAdvance(text()) + indicatorSpacing(), h);
}

QSize ProgressiveDisclosureButton::minimumSizeHint() const
{
    return sizeHint();
}

void ProgressiveDisclosureButton::initStyleOption(QStyleOptionButton&) const
{
}

// Called while option.rect still covers the whole row.
void ProgressiveDisclosureButton::drawBackground(QPainter&, const QStyleOptionButton&) const
{
}

void ProgressiveDisclosureButton::drawIndicator(QPainter& painter, const QStyleOptionButton& option) const
{
    style()->drawPrimitive(isChecked() ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, &option,
                           &painter, this);
}

void ProgressiveDisclosureButton::drawLabel(QPainter& painter, const QStyleOptionButton& option) const
{
    // The label uses the active colour even in an inactive window, since the group depends on
    // isEnabled alone.
    painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void ProgressiveDisclosureButton::drawFocus(QPainter& painter) const
{
    QStyleOptionFocusRect option;
    // A fresh option gives the frame the whole widget's rect; the one in paintEvent holds the
    // label's by now.
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ProgressiveDisclosureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    if (isChecked())
        option.state |= QStyle::State_On;
    initStyleOption(option);
    drawBackground(painter, option);
    const int side = height() - 1;
    option.rect = QRect(0, 0, side, side);
    drawIndicator(painter, option);
    // A QRect built from two points includes both corners, hence the -1: in a row of 118 by 16
    // with spacing 2 the label covers x 18 to 117, the 100 pixels that sizeHint reserved.
    option.rect = QRect(QPoint(height() + indicatorSpacing(), 0), QPoint(width() - 1, height() - 1));
    drawLabel(painter, option);
    if (hasFocus())
        drawFocus(painter);
}
