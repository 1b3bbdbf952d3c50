/*
 * Supplies the card's drawn subtitle as its accessible description and leaves the other texts to
 * the button interface.
 */
#include "style/card_button_accessible.h"

#include "style/card_button.h"

#include <QString>

CardButtonAccessible::CardButtonAccessible(CardButton* card) : ButtonAccessible(card) {}

QAccessibleInterface* CardButtonAccessible::create(const QString& className, QObject* object)
{
    // Qt asks the factories again for each base class name, so a class derived from CardButton
    // also arrives here under this name.
    if (className != QLatin1String("CardButton"))
        return nullptr;
    auto* card = qobject_cast<CardButton*>(object);
    return card ? new CardButtonAccessible(card) : nullptr;
}

QString CardButtonAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    // A description the program gave the card itself comes first.
    if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty())
        return static_cast<const CardButton*>(widget())->shownSubtitle();
    return ButtonAccessible::text(kind);
}
