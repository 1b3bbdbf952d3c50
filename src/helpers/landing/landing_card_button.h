#pragma once

// A card of the landing page that stands for an action of a service (the
// release notifier's, the announcement store's): shown while that action is
// visible, clicked to run it, repainted from its source when that changes.

#include "style/card_button.h"

class QAction;

class LandingCardButton : public CardButton
{
    Q_OBJECT

public:
    LandingCardButton(QAction* action, const QString& name, QWidget* parent);

    // The card as it is painted now.
    CardStyle currentCard() const;

protected:
    // The source changed: a new size and a new paint.
    void refresh();
};
