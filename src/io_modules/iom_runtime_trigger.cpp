/*
 * Carries a script's fire to the trigger engine and back. `fire` stores the match value under a
 * fresh identifier and queues an event holding just that identifier; `match` looks the value up
 * and hands it to the test handler; `clearMatch` drops both. One fire can be matched several
 * times, so `match` leaves the value in place. The map and the identifier pool must change in
 * step: an identifier stays taken as long as its value is stored.
 */
#include "io_modules/iom_runtime_trigger.h"

#include "io_modules/iom_tca_names.h"
#include "io_modules/iom_trigger_sink.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "model/core/trigger.h"
#include "model/core/trigger_type.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"

#include <QCoreApplication>

#include <lua5.3/lua.h>

#include <stdexcept>

IoMRuntimeTrigger::IoMRuntimeTrigger(lua_State* state, std::uint32_t instanceId, std::uint16_t typeNumber,
                                     const IoMTriggerSink* sink)
    : IoMRuntimeTca<Trigger>(state, instanceId)
    , m_typeNumber(typeNumber)
    , m_sink(sink)
{
}

void IoMRuntimeTrigger::registerClass(const Lua::Namespace& space)
{
    using T = IoMRuntimeTrigger;
    // The inherited getters and setters have base-class member pointer types, which the casts turn
    // into pointers to members of T. `test` is declared in T itself and needs none.
    space.beginClass<T>("Trigger")
        .addFunction("fire", &T::fire)
        .addProperty("test", &T::getTestHandler, &T::setTestHandler)
        .addProperty("description_handler", static_cast<Lua::Ref (T::*)() const>(&T::getDescriptionHandler),
                     static_cast<void (T::*)(Lua::Ref)>(&T::setDescriptionHandler))
        .addProperty("issues_handler", static_cast<Lua::Ref (T::*)() const>(&T::getIssuesHandler),
                     static_cast<void (T::*)(Lua::Ref)>(&T::setIssuesHandler));
}

QString IoMRuntimeTrigger::handlerName() const
{
    return IoM::tcaHandlerName(QCoreApplication::translate("QObject", "Test handler for trigger %1 of IO module %2"),
                               getModule(), 16, m_typeNumber);
}

void IoMRuntimeTrigger::fire(Lua::Ref value)
{
    // Raised before an identifier is taken or a value stored, so a refused fire leaves nothing to
    // undo.
    if (!m_sink || !m_sink->isReady || !m_sink->isReady())
        throw std::runtime_error("Ignoring trigger:fire while IO module manager is not ready");
    const int type = value.type();
    if (type == LUA_TTABLE) {
        // The table is wrapped, not copied: later changes the script makes to its own table show
        // through the wrapper.
        value = IoMLuaUtils::makeReadOnlyTable(m_state, value, QStringLiteral("trigger match properties"));
    } else if (type != LUA_TNIL && type != LUA_TNONE && type != LUA_TNUMBER && type != LUA_TSTRING) {
        IoMLuaUtils::logObjectFailure(QStringLiteral("Unsupported value passed to Trigger:fire. The match value must "
                                                     "be of type table, string, number or nil"));
        // The fire still goes ahead, with nil as its match value.
        value = {};
    }
    // With every identifier outstanding the fire is refused: identifier 0
    // would stand for several fires and mix up their values.
    const std::uint32_t matchId = m_matchIds.allocate();
    if (matchId == 0) {
        IoMLuaUtils::logObjectFailure(handlerName()
                                      + QStringLiteral(": Too many fires waiting for the trigger engine; fire ignored."));
        return;
    }
    // Stored before the event is queued, so that a `match` for this event finds the value.
    m_matchValues[matchId] = std::move(value);
    auto event = std::make_unique<TriggerEvent>();
    event->type = TRIGGER_IO_MODULE;
    event->id = m_typeNumber;
    event->payload[0] = static_cast<std::int32_t>(m_ownerId);
    // With owner 7 and identifier 3 the payload starts 7, 3; the second number is the key under
    // which the value was stored.
    event->payload[1] = static_cast<std::int32_t>(matchId);
    event->time = m_sink->engineTime ? m_sink->engineTime() : 0;
    if (!m_sink->enqueue || !m_sink->enqueue(std::move(event))) {
        // The engine will never clear what it never saw.
        m_matchValues.erase(matchId);
        m_matchIds.release(matchId);
    }
}

bool IoMRuntimeTrigger::match(std::uint32_t matchId, const std::map<QString, QVariant>& properties,
                              std::vector<ScriptApi::Variant>& variables)
{
    // Without a test handler every fire matches and the captured variables stay as they are.
    if (m_test.isNil())
        return true;
    const QString name = handlerName();
    const std::vector<ScriptApi::Variant> before = variables;
    Lua::Ref value;
    if (const auto found = m_matchValues.find(matchId); found != m_matchValues.end()) {
        value = found->second;
    } else {
        Logging::_gLog(Logging::engineLogCode(LogCategory::Trigger, LogLevel::Terse),
                       name + QStringLiteral(": Internal error. Match Properties lost. Calling test handler with nil "
                                             "match properties"));
    }
    const Lua::Ref variablesTable = IoMLuaUtils::variablesToTable(m_state, variables);
    QVariantMap map;
    for (const auto& [key, property] : properties)
        map.insert(key, property);
    const Lua::Ref table = IoMLuaUtils::makeReadOnlyTable(m_state, IoMLuaUtils::variantMapToTable(m_state, map),
                                                          QStringLiteral("trigger properties"));
    const Lua::Ref result = IoMLuaUtils::callHandler(m_test, name, value, table, variablesTable);
    // Returning here skips the write-back, so a refused match drops whatever the handler put into
    // the variables table.
    if (!IoMLuaUtils::isTrue(result))
        return false;
    IoMLuaUtils::updateCapturedVariables(variables, before, variablesTable, name);
    return true;
}

void IoMRuntimeTrigger::clearMatch(std::uint32_t matchId)
{
    const auto found = m_matchValues.find(matchId);
    // An unknown or already cleared identifier is ignored, which keeps it from going back to the
    // pool twice.
    if (found == m_matchValues.end())
        return;
    m_matchValues.erase(found);
    m_matchIds.release(matchId);
}

void IoMRuntimeModuleTrigger::registerClass(const Lua::Namespace& space)
{
    using T = IoMRuntimeModuleTrigger;
    space.beginClass<T>("ModuleTrigger")
        .addProperty("description_handler", static_cast<Lua::Ref (T::*)() const>(&T::getDescriptionHandler),
                     static_cast<void (T::*)(Lua::Ref)>(&T::setDescriptionHandler));
}
