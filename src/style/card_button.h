#pragma once

// A tool button drawn as a card: the button's text is the card's title, its
// icon the card's icon when the card shows one, its hover, press and check
// states the card's. The choice buttons of helpers and pages derive from it.
// Return and Enter press a focused card as Space does, as a desktop's
// buttons are pressed from the keyboard.

#include "pellin_widgets/pellin_tool_button.h"
#include "style/card_styled_widget.h"

class QKeyEvent;

class CardButton : public CardStyledWidget<PellinToolButton>
{
    Q_OBJECT

public:
    explicit CardButton(QWidget* parent = nullptr);

    // The card's second line as it is drawn now; empty while it shows none.
    QString shownSubtitle() const;

protected:
    void initCardStyleOption(CardStyle& card) const override;
    void keyPressEvent(QKeyEvent* event) override;
};
