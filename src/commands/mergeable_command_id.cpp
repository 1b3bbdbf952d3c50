#include "commands/mergeable_command_id.h"

namespace Commands {

int nextMergeableCommandId()
{
    static int next = 1000;
    return next++;
}

} // namespace Commands
