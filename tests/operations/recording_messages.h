#pragma once

// Stands in for the application's message box in the operations' tests:
// keeps every message the operations tell the user, in order.

#include "operations/operation_messages.h"

#include <vector>

namespace OperationsTest {

class RecordingMessages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message& message) override { shown.push_back(message); }

    std::vector<Message> shown;
};

} // namespace OperationsTest
