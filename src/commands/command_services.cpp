#include "commands/command_services.h"

#include "operations/logged_operation_messages.h"

TarnelOperations::OperationMessages& CommandServices::messages() const
{
    static TarnelOperations::LoggedOperationMessages logged;
    return m_messages ? *m_messages : logged;
}
