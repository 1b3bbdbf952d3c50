/*
 * Hands out ids in sequence: 0, then 1, then 2.
 */
#include "commands/mergeable_command_id.h"

namespace Commands {

int nextMergeableCommandId()
{
    return UniqueInstance<int, CompressibleCommandIdTag>::nextKey++;
}

} // namespace Commands
