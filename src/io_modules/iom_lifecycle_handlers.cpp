/*
 * Runs a script's lifecycle handlers through one shared helper, with the network and cleanup calls
 * guarded first.
 */
#include "io_modules/iom_lifecycle_handlers.h"

#include "io_modules/objects/iom_lua_utils.h"

#include <QString>

void IoMLifecycleHandlers::callInitialise()
{
    IoMLuaUtils::callHandler(initialise, QStringLiteral("Module initialise handler"));
}

void IoMLifecycleHandlers::callNetUp(bool flag)
{
    if (flag)
        IoMLuaUtils::callHandler(netUp, QStringLiteral("Module net_up handler"), true);
}

void IoMLifecycleHandlers::callNetDown(bool flag)
{
    if (flag)
        IoMLuaUtils::callHandler(netDown, QStringLiteral("Module net_down handler"), true);
}

void IoMLifecycleHandlers::callTimeChange()
{
    IoMLuaUtils::callHandler(timeChange, QStringLiteral("Module time_change handler"));
}

void IoMLifecycleHandlers::callCleanup()
{
    if (m_cleanedUp)
        return;
    // Set before the call, so a cleanup that fails or leads back here does not run twice.
    m_cleanedUp = true;
    IoMLuaUtils::callHandler(cleanup, QStringLiteral("Module cleanup handler"));
}

void IoMLifecycleHandlers::release()
{
    // The cleaned-up mark is kept, so a cleanup handler set after this still does not run if
    // callCleanup was already called.
    initialise = {};
    netUp = {};
    netDown = {};
    cleanup = {};
    timeChange = {};
}
