#pragma once

// What a reader hears of a card: a button named by its title, as every
// button, and described by its second line ("2 universes", "1
// interaction"), which a button's interface alone leaves out.

#include "pellin_widgets/accessibility/button_accessible.h"

class CardButton;
class QObject;
class QString;

class CardButtonAccessible : public ButtonAccessible
{
public:
    explicit CardButtonAccessible(CardButton* card);

    // For QAccessible::installFactory: cards of every kind.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text kind) const override;
};
