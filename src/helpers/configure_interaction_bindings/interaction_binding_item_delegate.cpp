/*
 * Marks the cards of bindings whose ValidRole is false and leaves the other cards as they came.
 */
#include "helpers/configure_interaction_bindings/interaction_binding_item_delegate.h"

#include "models/vesko_item_models_interaction_bindings.h"
#include "style/vesko_style.h"

#include <QApplication>

InteractionBindingItemDelegate::InteractionBindingItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
}

void InteractionBindingItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    if (index.data(VeskoItemModels::InteractionBindings::ValidRole).toBool())
        return;
    // The card's own style goes first, then the application's. Under a style that is not a
    // VeskoStyle the cast gives null: the colours stay as they are, but the reason below is still
    // shown.
    const auto* style = card.style ? card.style : qobject_cast<const VeskoStyle*>(QApplication::style());
    if (style) {
        card.frameColour = style->colour(VeskoStyle::Negative);
        card.subtitleColour = style->colour(VeskoStyle::ErrorText);
    }
    card.subtitle = index.data(VeskoItemModels::InteractionBindings::ErrorTextRole).toString();
    card.flags |= CardStyle::HasSubtitle;
}
