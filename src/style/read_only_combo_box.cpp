/*
 * Turns a combo box into a passive display by swallowing input handlers and painting only the
 * label part of the control.
 */
#include "style/read_only_combo_box.h"

#include <QPainter>
#include <QStyleOptionComboBox>

ReadOnlyComboBox::ReadOnlyComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

bool ReadOnlyComboBox::event(QEvent* event)
{
    // Returning false leaves the event unhandled, so a wheel turn goes on to the parent and can
    // scroll the area around the box. Hover events stop here too, before the base class can react
    // to them.
    switch (event->type()) {
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        return false;
    default:
        return QComboBox::event(event);
    }
}

void ReadOnlyComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The widget's palette follows its state, so a disabled box gets the disabled text colour.
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Only the current text and icon: no frame, no arrow.
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}
