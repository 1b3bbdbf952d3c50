#pragma once

// The runtime object of one action template of an instance: the handler the
// instance script assigns, called with the project action's property values
// (captured variables resolved) and the trigger's captured variables.

#include "io_modules/iom_runtime_tca.h"
#include "model/core/script_variant.h"

#include <map>
#include <vector>

class TriggerAction;

class IoMRuntimeAction : public IoMRuntimeTca<TriggerAction>
{
public:
    IoMRuntimeAction(lua_State* state, std::uint32_t instanceId, std::uint16_t typeNumber);

    static void registerClass(const Lua::Namespace& space);
    Lua::Ref luaObject() { return luaObjectOf(this); }

    // Skipped, with a message, when a property bound to a captured variable
    // cannot take its value.
    void run(const std::map<QString, QVariant>& properties, const std::vector<ScriptApi::Variant>& variables);

    Lua::Ref getDoActionHandler() const { return m_handler; }
    void setDoActionHandler(Lua::Ref handler) { m_handler = std::move(handler); }

private:
    std::uint32_t m_typeNumber;
    Lua::Ref m_handler;
};
