#pragma once

// The module as the instance scripts of API 2.0 and later see it (`module`):
// its properties, shared table, name and versions, each forwarded to the
// module runtime with the module's own version checks. Lua shares the view;
// the module runtime it points at owns the Lua state, so the view cannot
// outlive it.

#include "script/lua_ref.h"

#include <QString>

class IoMRuntimeModule;

namespace Lua {
class Namespace;
}

class IoMInstanceEnvModule
{
public:
    explicit IoMInstanceEnvModule(IoMRuntimeModule& module)
        : m_module(module)
    {
    }

    static void registerClass(const Lua::Namespace& space);

    Lua::Ref getProperty(const QString& name) const;
    Lua::Ref getSharedTable() const;
    QString getName() const;
    QString getVersion() const;
    QString getApiVersionText() const;

private:
    IoMRuntimeModule& m_module;
};
