#pragma once

// The Lua handlers a module script and an instance script each set on their
// object (`initialise`, `net_up`, `net_down`, `time_change`, `cleanup`) and
// their calls, the same for both: cleanup runs once however often the
// runtime is taken down, and the network handlers only for a change the
// script asked about.

#include "script/lua_ref.h"

class IoMLifecycleHandlers
{
public:
    Lua::Ref initialise;
    Lua::Ref netUp;
    Lua::Ref netDown;
    Lua::Ref cleanup;
    Lua::Ref timeChange;

    void callInitialise();
    void callNetUp(bool flag);
    void callNetDown(bool flag);
    void callTimeChange();
    // Once only; later calls do nothing.
    void callCleanup();
    // A cleanup function is set and has not been called.
    bool isCleanupPending() const { return !m_cleanedUp && cleanup.isFunction(); }
    // Lets go of every handler (before the Lua state goes).
    void release();

private:
    bool m_cleanedUp = false;
};
