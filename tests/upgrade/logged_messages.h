#pragma once

// The messages of a conversion that no user watches: written to the log bus,
// as a tool that converts projects would pass them.

#include "operations/logged_operation_messages.h"

namespace UpgradeTest {

inline TarnelOperations::OperationMessages& loggedMessages()
{
    // Stateless: one for the whole test executable.
    static TarnelOperations::LoggedOperationMessages messages;
    return messages;
}

} // namespace UpgradeTest
