/*
 * Passes a swap's collected rebuild work on, then empties the map.
 */
#include "commands/value_swap_command.h"

#include "programming/timeline_builder.h"

void ValueSwapCommand::afterEdit()
{
    TimelineBuilder::queueOperations(m_operations);
    m_operations.clear();
}
