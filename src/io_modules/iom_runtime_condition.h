#pragma once

// The runtime object of one condition template of an instance: the handler
// the instance script assigns decides whether the condition holds, and may
// append captured variables (never change the ones the trigger had).

#include "io_modules/iom_runtime_tca.h"
#include "model/core/script_variant.h"

#include <map>
#include <vector>

class TriggerCondition;

class IoMRuntimeCondition : public IoMRuntimeTca<TriggerCondition>
{
public:
    IoMRuntimeCondition(lua_State* state, std::uint32_t instanceId, std::uint16_t typeNumber);

    static void registerClass(const Lua::Namespace& space);
    Lua::Ref luaObject() { return luaObjectOf(this); }

    // The Lua truth of the handler's result; false when a bound property
    // cannot take its value or the handler fails.
    bool run(const std::map<QString, QVariant>& properties, std::vector<ScriptApi::Variant>& variables);

    Lua::Ref getConditionHandler() const { return m_handler; }
    void setConditionHandler(Lua::Ref handler) { m_handler = std::move(handler); }

private:
    std::uint32_t m_typeNumber;
    Lua::Ref m_handler;
};
