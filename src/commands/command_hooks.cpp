/*
 * Lets hooks without an override still wait for the timeline builder.
 */
#include "commands/command_hooks.h"

#include "programming/timeline_builder.h"

void CommandHooks::waitForBuilderIdle()
{
    TimelineBuilder::waitUntilIdle(nullptr);
}
