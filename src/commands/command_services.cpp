#include "commands/command_services.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "operations/logged_operation_messages.h"

TarnelOperations::OperationMessages& CommandServices::messages() const
{
    static TarnelOperations::LoggedOperationMessages logged;
    return m_messages ? *m_messages : logged;
}

const PatchCache& CommandServices::patchCache() const
{
    // A QObject: left to the end of the process like the application's own.
    static const PatchCache* empty = new PatchCache;
    return m_patchCache ? *m_patchCache : *empty;
}
