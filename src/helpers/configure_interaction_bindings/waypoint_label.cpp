#include "helpers/configure_interaction_bindings/waypoint_label.h"

WaypointLabel::WaypointLabel(QWidget* parent)
    : CardLabel(parent)
{
}

void WaypointLabel::setCurrent(bool current)
{
    m_current = current;
    update();
}

CardStyle WaypointLabel::paintedCard() const
{
    CardStyle copy = card;
    initCardStyleOption(copy);
    return copy;
}

void WaypointLabel::initCardStyleOption(CardStyle& out) const
{
    CardLabel::initCardStyleOption(out);
    if (m_current)
        out.frameColour = out.palette.color(QPalette::Button);
}
