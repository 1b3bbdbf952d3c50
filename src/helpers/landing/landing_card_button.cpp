#include "helpers/landing/landing_card_button.h"

#include <QAction>

LandingCardButton::LandingCardButton(QAction* action, const QString& name, QWidget* parent)
    : CardButton(parent)
{
    setObjectName(name);
    setDefaultAction(action);
}

CardStyle LandingCardButton::currentCard() const
{
    CardStyle copy = card;
    initCardStyleOption(copy);
    return copy;
}

void LandingCardButton::refresh()
{
    updateGeometry();
    update();
}
