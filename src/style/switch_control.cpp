#include "style/switch_control.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QPainter>

namespace {

QPen linePen(const QColor& colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

SwitchControl::SwitchControl(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SwitchControl::minimumSizeHint() const
{
    return {static_cast<int>(Pellin::dpiScaled(switchWidth)), static_cast<int>(Pellin::dpiScaled(switchHeight))};
}

QColor SwitchControl::trackColour() const
{
    const auto* style = qobject_cast<const VeskoStyle*>(this->style());
    if (!style)
        style = qobject_cast<const VeskoStyle*>(QApplication::style());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (style && style->paletteLoaded())
        return style->colour(group, isChecked() ? VeskoStyle::Positive : VeskoStyle::Negative);
    // Without the application's style: the accent for on, the neutral colour for off.
    return palette().color(group, isChecked() ? QPalette::Highlight : QPalette::Mid);
}

QRectF SwitchControl::knobRect() const
{
    const int W = static_cast<int>(Pellin::dpiScaled(2));
    const int h = static_cast<int>(W * 0.5);
    const int k = static_cast<int>(Pellin::dpiScaled(knobWidth));
    const int inset = h + W;
    const int left = isChecked() ? width() - k + inset : inset;
    return QRectF(left, inset, k - 2 * inset, height() - 2 * inset);
}

void SwitchControl::paintEvent(QPaintEvent*)
{
    const QColor track = trackColour();
    const QColor outline = isEnabled() ? track.darker(114) : track;
    const int W = static_cast<int>(Pellin::dpiScaled(2));
    const int h = static_cast<int>(W * 0.5);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(linePen(outline, W));
    painter.setBrush(track);
    painter.drawPath(pillPath(QRectF(h, h, width() - 2 * h, height() - 2 * h)));

    // The knob's outline in the text colour of the switch's state: it shows
    // where the knob stands on either track, also on the light green one.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QRectF knob = knobRect();
    painter.setPen(linePen(palette().color(group, QPalette::WindowText), W));
    painter.setBrush(palette().color(QPalette::Active, QPalette::Base));
    painter.drawPath(pillPath(knob));

    painter.setPen(linePen(palette().color(group, QPalette::AlternateBase), W));
    const int left = static_cast<int>(knob.x());
    const int right = left + static_cast<int>(Pellin::dpiScaled(knobWidth)) - 2 * static_cast<int>(knob.y()) - 1;
    const int c = (left + right) / 2 + 1;
    const int top = static_cast<int>(Pellin::dpiScaled(gripInset));
    const int bottom = static_cast<int>(height() - Pellin::dpiScaled(gripInset));
    for (const int x : {c - 2 * W, c, c + 2 * W})
        painter.drawLine(x, top, x, bottom);

    // The focus round the whole switch, inside its outline, over the knob
    // too: a ring on the track alone hid under the knob and barely differed
    // from the track.
    if (hasFocus())
        drawFocusRing(painter, rect().adjusted(W, W, -W, -W), palette(), track, height() / 2);
}
