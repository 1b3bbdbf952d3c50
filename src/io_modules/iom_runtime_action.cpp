#include "io_modules/iom_runtime_action.h"

#include "io_modules/iom_tca_names.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "model/core/trigger_action.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"

#include <QCoreApplication>

IoMRuntimeAction::IoMRuntimeAction(lua_State* state, std::uint32_t instanceId, std::uint16_t typeNumber)
    : IoMRuntimeTca<TriggerAction>(state, instanceId)
    , m_typeNumber(typeNumber)
{
}

void IoMRuntimeAction::registerClass(const Lua::Namespace& space)
{
    space.beginClass<IoMRuntimeAction>("Action")
        .addProperty("handler", &IoMRuntimeAction::getDoActionHandler, &IoMRuntimeAction::setDoActionHandler)
        .addProperty("description_handler", static_cast<Lua::Ref (IoMRuntimeAction::*)() const>(&IoMRuntimeAction::getDescriptionHandler),
                     static_cast<void (IoMRuntimeAction::*)(Lua::Ref)>(&IoMRuntimeAction::setDescriptionHandler))
        .addProperty("issues_handler", static_cast<Lua::Ref (IoMRuntimeAction::*)() const>(&IoMRuntimeAction::getIssuesHandler), static_cast<void (IoMRuntimeAction::*)(Lua::Ref)>(&IoMRuntimeAction::setIssuesHandler));
}

void IoMRuntimeAction::run(const std::map<QString, QVariant>& properties, const std::vector<ScriptApi::Variant>& variables)
{
    const QString name = IoM::tcaHandlerName(
        QCoreApplication::translate("QObject", "Handler for action %1 of IO module %2"), getModule(), 18, m_typeNumber);
    bool ok = true;
    const Lua::Ref table = IoMLuaUtils::resolveVariables(m_state, properties, variables, name, &ok);
    if (!ok) {
        IoMLuaUtils::logObjectFailure(QStringLiteral("%1: Action not executed due to invalid variables").arg(name));
        return;
    }
    IoMLuaUtils::callHandler(m_handler, name,
                             IoMLuaUtils::makeReadOnlyTable(m_state, table, QStringLiteral("action properties")),
                             IoMLuaUtils::variablesToTable(m_state, variables));
}
