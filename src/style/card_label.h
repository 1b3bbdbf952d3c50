#pragma once

// A label drawn as a card in the window colour; its text is the card's title.
// It never shows hover.

#include "style/card_styled_widget.h"

#include <QLabel>

class CardLabel : public CardStyledWidget<QLabel>
{
    Q_OBJECT

public:
    explicit CardLabel(QWidget* parent = nullptr);

protected:
    void initCardStyleOption(CardStyle& card) const override;
};
