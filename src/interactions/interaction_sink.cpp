/*
 * Supplies what sinks inherit by default: destruction and an empty state.
 */
#include "interactions/interaction_sink.h"

InteractionSink::~InteractionSink() = default;

InteractionValue InteractionSink::currentValue(QStringList& /*messages*/)
{
    return {};
}
