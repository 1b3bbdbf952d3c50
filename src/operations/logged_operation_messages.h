#pragma once

// The operations' messages as log lines, for callers without a user to tell
// (a conversion run by a tool, engine-side callers, tests): one line per
// message on the log bus, category Project, critical for a critical message
// and terse otherwise.

#include "operations/operation_messages.h"

namespace TarnelOperations {

class LoggedOperationMessages : public OperationMessages
{
public:
    void show(const Message& message) override;
};

} // namespace TarnelOperations
