#include "io_modules/iom_runtime_condition.h"

#include "io_modules/iom_tca_names.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "model/core/trigger_condition.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"

#include <QCoreApplication>

IoMRuntimeCondition::IoMRuntimeCondition(lua_State* state, std::uint32_t instanceId, std::uint16_t typeNumber)
    : IoMRuntimeTca<TriggerCondition>(state, instanceId)
    , m_typeNumber(typeNumber)
{
}

void IoMRuntimeCondition::registerClass(const Lua::Namespace& space)
{
    space.beginClass<IoMRuntimeCondition>("Condition")
        .addProperty("handler", &IoMRuntimeCondition::getConditionHandler, &IoMRuntimeCondition::setConditionHandler)
        .addProperty("description_handler", static_cast<Lua::Ref (IoMRuntimeCondition::*)() const>(&IoMRuntimeCondition::getDescriptionHandler),
                     static_cast<void (IoMRuntimeCondition::*)(Lua::Ref)>(&IoMRuntimeCondition::setDescriptionHandler))
        .addProperty("issues_handler", static_cast<Lua::Ref (IoMRuntimeCondition::*)() const>(&IoMRuntimeCondition::getIssuesHandler), static_cast<void (IoMRuntimeCondition::*)(Lua::Ref)>(&IoMRuntimeCondition::setIssuesHandler));
}

bool IoMRuntimeCondition::run(const std::map<QString, QVariant>& properties, std::vector<ScriptApi::Variant>& variables)
{
    const std::vector<ScriptApi::Variant> before = variables;
    const QString name = IoM::tcaHandlerName(
        QCoreApplication::translate("QObject", "Handler for condition %1 of IO module %2"), getModule(), 17, m_typeNumber);
    bool ok = true;
    const Lua::Ref table = IoMLuaUtils::resolveVariables(m_state, properties, variables, name, &ok);
    if (!ok) {
        IoMLuaUtils::logObjectFailure(QStringLiteral("%1: Condition not evaluated due to invalid variables").arg(name));
        return false;
    }
    const Lua::Ref variablesTable = IoMLuaUtils::variablesToTable(m_state, variables);
    const Lua::Ref result = IoMLuaUtils::callHandler(
        m_handler, name, IoMLuaUtils::makeReadOnlyTable(m_state, table, QStringLiteral("condition properties")),
        variablesTable);
    if (!IoMLuaUtils::isTrue(result))
        return false;
    IoMLuaUtils::updateCapturedVariables(variables, before, variablesTable, name);
    return true;
}
