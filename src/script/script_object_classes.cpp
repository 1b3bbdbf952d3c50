#include "script/script_object_classes.h"

#include "script/lua_class.h"
#include "script/script_object_values.h"

namespace ScriptApi {

void registerObjectClasses(const Lua::Namespace& target, unsigned short version)
{
    auto scene = target.beginClass<StaticScene>("Scene");
    if (version >= 1)
        scene.addProperty("name", &StaticScene::getUserName);
    target.beginClass<Timeline>("Timeline").addProperty("name", &Timeline::getUserName);
    target.beginClass<Group>("Group");
    target.beginClass<Override>("Override");
    target.beginClass<Universe>("Universe");
}

} // namespace ScriptApi
