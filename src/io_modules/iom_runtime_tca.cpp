/*
 * Calls the description and issues handlers that scripts provide for triggers, conditions and
 * actions. Each call looks the project object up by id, wraps its stored properties in a read-only
 * table and passes that to the handler. Results of an unexpected type are dropped, so callers
 * receive only text.
 */
#include "io_modules/iom_runtime_tca.h"

#include "archive/typed_access.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/interfaces/io_module_instance.h"
#include "script/lua_budget.h"

#include <lua5.3/lua.h>

#include <type_traits>

namespace {

// May be null for an object that carries no IO-module data.
template <class T>
const IoMTriggerData* payloadOf(const T& object)
{
    return object.getData().getIoModuleData();
}

// A string result (a number does not count) as text; null otherwise.
QString stringResult(const Lua::Ref& result)
{
    if (result.type() != LUA_TSTRING)
        return {};
    QString text;
    Lua::CallError error;
    result.get<QString>(text, error);
    return text;
}

} // namespace

template <class T, class Owner>
const char* IoMRuntimeTcaBase<T, Owner>::namePrefix()
{
    if constexpr (std::is_same_v<T, TriggerCondition>)
        return "Condition";
    else if constexpr (std::is_same_v<T, TriggerAction>)
        return "Action";
    else
        return "Trigger";
}

template <class T, class Owner>
Archive::ConstObjectPtr<IoModule> IoMRuntimeTcaBase<T, Owner>::getModule() const
{
    // A module owner is found directly, an instance owner through its module id. The result is
    // null if either lookup fails.
    if constexpr (std::is_same_v<Owner, IoModule>) {
        return Archive::findObject<IoModule>(m_ownerId);
    } else {
        const Archive::ConstObjectPtr<IoMInstance> instance = Archive::findObject<IoMInstance>(m_ownerId);
        return instance ? Archive::findObject<IoModule>(instance->getModuleId()) : Archive::ConstObjectPtr<IoModule>();
    }
}

// A missing object gives nil, while an object without a payload gives an empty table. The handler
// calls below rely on this: they stop on nil but still run for an object that has no properties.
template <class T, class Owner>
Lua::Ref IoMRuntimeTcaBase<T, Owner>::getReadOnlyPropertyTable(std::uint32_t objectId) const
{
    const Archive::ConstObjectPtr<T> object = Archive::findObject<T>(objectId);
    if (!object)
        return {};
    const IoMTriggerData* payload = payloadOf(*object);
    const Lua::Ref table = IoMLuaUtils::createPropertyTable(m_state, payload ? payload->properties : IoMLuaUtils::PropertyMap());
    return IoMLuaUtils::makeReadOnlyTable(m_state, table, QString::fromLatin1(namePrefix()) + QStringLiteral(" properties"));
}

template <class T, class Owner>
QString IoMRuntimeTcaBase<T, Owner>::callDescriptionHandler(std::uint32_t objectId)
{
    const Lua::Ref table = getReadOnlyPropertyTable(objectId);
    if (!table.isTable())
        return {};
    const QString name = QString::fromLatin1(namePrefix()) + QStringLiteral(" description handler");
    if constexpr (std::is_same_v<T, TriggerCondition>) {
        const Archive::ConstObjectPtr<TriggerCondition> condition = Archive::findObject<TriggerCondition>(objectId);
        if (!condition)
            return {};
        // The handler receives the inverse of the flag: a condition with negated = true passes
        // false, a plain one passes true.
        return stringResult(IoMLuaUtils::callHandler(m_description, name, table, !condition->negated));
    } else {
        return stringResult(IoMLuaUtils::callHandler(m_description, name, table));
    }
}

template <class T>
QList<QString> IoMRuntimeTca<T>::callIssuesHandler(std::uint32_t objectId)
{
    // The base class depends on T, so its members are only found through this->.
    const Lua::Ref table = this->getReadOnlyPropertyTable(objectId);
    if (!table.isTable())
        return {};
    const Lua::Ref result = IoMLuaUtils::callHandler(
        m_issues, QString::fromLatin1(this->namePrefix()) + QStringLiteral(" issues handler"), table);
    QList<QString> issues;
    // A handler may return one string or a table of them. "a" gives a list of one, and {"a", 5,
    // "b"} gives "a" and "b", because the number is skipped. Keys are ignored, and any other
    // result, nil included, leaves the list empty.
    if (result.type() == LUA_TSTRING) {
        issues.append(stringResult(result));
    } else if (result.isTable()) {
        result.forEachPair([&issues](const Lua::Ref&, const Lua::Ref& value) {
            if (value.type() == LUA_TSTRING)
                issues.append(stringResult(value));
            return true;
        });
    }
    return issues;
}

// Triggers are instantiated for both owners, since a module can describe them too; conditions and
// actions only for instances.
template class IoMRuntimeTcaBase<Trigger, IoModule>;
template class IoMRuntimeTcaBase<Trigger, IoMInstance>;
template class IoMRuntimeTcaBase<TriggerCondition, IoMInstance>;
template class IoMRuntimeTcaBase<TriggerAction, IoMInstance>;
template class IoMRuntimeTca<Trigger>;
template class IoMRuntimeTca<TriggerCondition>;
template class IoMRuntimeTca<TriggerAction>;
