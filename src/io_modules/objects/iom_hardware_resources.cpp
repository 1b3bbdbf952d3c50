#include "io_modules/objects/iom_hardware_resources.h"

#include "script/lua_budget.h"
#include "script/lua_object.h"

#include <QVariant>

namespace IoM {

void registerResourceMetaTypes()
{
    qRegisterMetaType<DigitalInputResource>("DigitalInputResource");
    qRegisterMetaType<DigitalOutputResource>("DigitalOutputResource");
    qRegisterMetaType<AnalogInputResource>("AnalogInputResource");
    qRegisterMetaType<SerialResource>("SerialResource");
}

namespace {

template <class R>
bool pushIf(lua_State* state, const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<R>())
        return false;
    Lua::Stack<R>::push(state, value.value<R>());
    return true;
}

template <class R>
bool readIf(lua_State* state, int index, QVariant& out)
{
    Lua::CallError error;
    R* record = nullptr;
    if (!Lua::Stack<R*>::get(state, index, record, error) || !record)
        return false;
    out = QVariant::fromValue(*record);
    return true;
}

} // namespace

bool pushResource(lua_State* state, const QVariant& value)
{
    LuaBudget::HostSection host(state);
    return pushIf<SerialResource>(state, value) || pushIf<DigitalInputResource>(state, value)
        || pushIf<DigitalOutputResource>(state, value) || pushIf<AnalogInputResource>(state, value);
}

QVariant resourceAt(lua_State* state, int index)
{
    LuaBudget::HostSection host(state);
    QVariant result;
    if (lua_type(state, index) == LUA_TUSERDATA)
        (void)(readIf<SerialResource>(state, index, result) || readIf<DigitalInputResource>(state, index, result)
               || readIf<DigitalOutputResource>(state, index, result) || readIf<AnalogInputResource>(state, index, result));
    return result;
}

} // namespace IoM
