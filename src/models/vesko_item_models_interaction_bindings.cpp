#include "models/vesko_item_models_interaction_bindings.h"

#include "archive/change_signals.h"

namespace VeskoItemModels {

InteractionBindings::InteractionBindings(const FlavourDefinition& flavour, QObject* parent)
    : QAbstractListModel(parent), m_flavour(flavour)
{
}

InteractionBindings::~InteractionBindings() = default;

int InteractionBindings::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant InteractionBindings::data(const QModelIndex&, int) const
{
    return {};
}

void InteractionBindings::retranslate()
{
}


void InteractionBindings::onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal&)
{
}

void InteractionBindings::refreshTexts()
{
}

} // namespace VeskoItemModels
