#pragma once

// The runtime object of one trigger template of an instance: the instance
// script fires it with a match value, the trigger engine then asks it once
// per project trigger of the template whether that fire matches, through the
// test handler the script assigned, and clears the value when done. The
// module-level object of a template only describes project triggers whose
// instance is not loaded.

#include "io_modules/iom_runtime_tca.h"
#include "model/core/script_variant.h"
#include "pellin_core/id_pool.h"

#include <map>
#include <vector>

class Trigger;
struct IoMTriggerSink;

class IoMRuntimeTrigger : public IoMRuntimeTca<Trigger>
{
public:
    // Match identifiers 1 .. capacity - 1 may be outstanding at once.
    static constexpr std::uint32_t MatchCapacity = 100000;

    IoMRuntimeTrigger(lua_State* state, std::uint32_t instanceId, std::uint16_t typeNumber, const IoMTriggerSink* sink);

    static void registerClass(const Lua::Namespace& space);
    Lua::Ref luaObject() { return luaObjectOf(this); }

    // Lua `fire(value)`: raises "Ignoring trigger:fire while IO module
    // manager is not ready" when the runtime takes no fires.
    void fire(Lua::Ref value);
    bool match(std::uint32_t matchId, const std::map<QString, QVariant>& properties,
               std::vector<ScriptApi::Variant>& variables);
    void clearMatch(std::uint32_t matchId);

    Lua::Ref getTestHandler() const { return m_test; }
    void setTestHandler(Lua::Ref handler) { m_test = std::move(handler); }
    std::size_t pendingMatches() const { return m_matchValues.size(); }

private:
    QString handlerName() const;

    std::uint16_t m_typeNumber;
    const IoMTriggerSink* m_sink;
    std::map<std::uint32_t, Lua::Ref> m_matchValues;
    IdPool m_matchIds {MatchCapacity};
    Lua::Ref m_test;
};

// The module-level object of a trigger template (Lua `ModuleTrigger`).
class IoMRuntimeModuleTrigger : public IoMRuntimeTcaBase<Trigger, IoModule>
{
public:
    using IoMRuntimeTcaBase<Trigger, IoModule>::IoMRuntimeTcaBase;

    static void registerClass(const Lua::Namespace& space);
    Lua::Ref luaObject() { return luaObjectOf(this); }
};
