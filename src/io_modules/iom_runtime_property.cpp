/*
 * Gives scripts a live view of one property: the object keeps only the owner's id and the property
 * name, and looks the owner up again at each read.
 */
#include "io_modules/iom_runtime_property.h"

#include "archive/typed_access.h"
#include "io_modules/lua_utils/io_module_lua_table_helpers.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"

namespace {

// The two overloads hide the owners' different accessors, so getPropertyValue needs no case for
// the type.
QVariant ownerValue(const IoModule& module, const QString& name)
{
    return module.modulePropertyValue(name);
}

QVariant ownerValue(const IoMInstance& instance, const QString& name)
{
    return instance.propertyValue(name);
}

} // namespace

template <class T>
IoMRuntimeProperty<T>::IoMRuntimeProperty(lua_State* state, std::uint32_t ownerId, const QString& name)
    : m_ownerId(ownerId)
    , m_name(name)
    , m_state(state)
{
}

template <class T>
void IoMRuntimeProperty<T>::registerClass(const Lua::Namespace& space, const char* className)
{
    // The value is registered without a setter, unlike the two handlers, so scripts cannot assign
    // it.
    space.beginClass<IoMRuntimeProperty<T>>(className)
        .addProperty("value", &IoMRuntimeProperty::getPropertyValue)
        .addProperty("is_enabled", &IoMRuntimeProperty::getIsEnabledHandler, &IoMRuntimeProperty::setIsEnabledHandler)
        .addProperty("is_visible", &IoMRuntimeProperty::getIsVisibleHandler, &IoMRuntimeProperty::setIsVisibleHandler);
}

template <class T>
Lua::Ref IoMRuntimeProperty<T>::getPropertyValue() const
{
    const Archive::ConstObjectPtr<T> owner = Archive::findObject<T>(m_ownerId);
    // A script can keep this object longer than its owner exists in the project.
    if (!owner)
        return {};
    return IoMLuaUtils::qVariantToLuaValue(m_state, ownerValue(*owner, m_name));
}

// The member definitions are visible only here, so each owner type in use needs its instantiation.
template class IoMRuntimeProperty<IoModule>;
template class IoMRuntimeProperty<IoMInstance>;
