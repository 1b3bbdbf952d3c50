/*
 * Lets scripts read the open project's properties through a handle that holds only a database id.
 * The text properties and the upload date go through propertiesOf at each access, so a handle may
 * outlive its project: texts then read as empty, while the upload date raises an error. The
 * replication class is bound beside it, with a function that answers nil.
 */
#include "script/script_project_classes.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "pellin_core/date_time.h"
#include "script/lua_class.h"
#include "script/lua_namespace.h"
#include "script/script_context.h"
#include "script/script_date_time_class.h"
#include "script/script_project_values.h"

#include <QByteArray>

#include <lua5.3/lua.h>

namespace ScriptApi {

namespace {

using Lua::CallError;

// Gives null both for a closed database and for one without a properties object, so callers need a
// single test. The open check comes first, so the id of a closed database is not handed to
// findObject.
Archive::ConstObjectPtr<ProjectProperties> propertiesOf(Archive::DatabaseId databaseId)
{
    if (!Archive::isDatabaseOpen(databaseId))
        return {};
    return Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, databaseId);
}

// A text of the project's properties; empty once the project is closed.
template <const QString& (ProjectProperties::*Getter)() const>
int propertyText(lua_State* state)
{
    return Lua::Detail::onObject<Project>(state, 1, [state](Project& self, CallError&) {
        // Uses the database the handle was made for, which need not be the one the state works on
        // now.
        const auto properties = propertiesOf(self.databaseId);
        // The getter returns a reference into the properties object. Since the other branch is a
        // temporary, the expression yields a QString of its own.
        Lua::Stack<QString>::push(state, properties ? ((*properties).*Getter)() : QString());
        return 1;
    });
}

int uniqueId(lua_State* state)
{
    return Lua::Detail::onObject<Project>(state, 1, [state](Project&, CallError&) {
        // The identity of the database the state works on, whichever handle
        // it is read from.
        const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
        const QUuid id = Archive::isDatabaseOpen(databaseId) ? Archive::getDatabaseUniqueId(databaseId) : QUuid();
        // Reached for a closed database and also for an open one whose id is null. Scripts get a
        // fixed text here, not nil.
        if (id.isNull())
            lua_pushliteral(state, "No Project Loaded");
        else
            Lua::Stack<QString>::push(state, id.toString(QUuid::WithBraces));
        return 1;
    });
}

// Unwraps the handle by hand instead of through onObject, so that a missing or nil argument gives
// the same "Invalid Project" message as a closed project. A value of another type gets the error
// that toObject reports.
int uploadDate(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError& error) {
        if (lua_isnoneornil(state, 1)) {
            error.set("Invalid Project");
            return 0;
        }
        const auto* self = static_cast<const Project*>(Lua::Detail::toObject(state, 1, Lua::Detail::keyOf<Project>(), error));
        if (!self)
            return 0;
        if (!propertiesOf(self->databaseId)) {
            error.set("Invalid Project");
            return 0;
        }
        // A project reaches a controller by upload, which stamps it; the
        // desktop's projects were never uploaded, so no time is recorded and
        // the date is the invalid one, as for a stamp outside the range.
        const std::int64_t uploadTime = 0;
        Lua::Stack<::DateTime>::push(state, dateTimeOfSeconds(uploadTime));
        return 1;
    }));
}

// Returns 1 after pushing, so the script receives an actual nil value and not an empty result
// list.
int getCurrentReplication(lua_State* state)
{
    lua_pushnil(state);
    return 1;
}

} // namespace

int getCurrentProject(lua_State* state)
{
    return Lua::Detail::raiseIfFailed(state, Lua::Detail::hostCall(state, [state](CallError&) {
        const Archive::DatabaseId databaseId = ScriptContext::of(state).databaseId;
        // Tests for the properties and not just for an open database, so a handle is given out
        // only when its texts can be read at that moment.
        if (!propertiesOf(databaseId))
            lua_pushnil(state);
        else
            Lua::Stack<Project>::push(state, Project {databaseId});
        return 1;
    }));
}

// The properties are bound with a getter and no setter.
void registerProjectClass(const Lua::Namespace& target)
{
    target.beginClass<Project>("Project")
        .addProperty("filename", &propertyText<&ProjectProperties::getFileName>)
        .addProperty("name", &propertyText<&ProjectProperties::getUserName>)
        .addProperty("author", &propertyText<&ProjectProperties::getAuthor>)
        .addProperty("unique_id", &uniqueId)
        .addProperty("upload_date", &uploadDate);
}

// The function goes into the namespace itself, beside the class and not as a member of it.
void registerReplicationClass(const Lua::Namespace& target)
{
    target.beginClass<Replication>("Replication")
        .addProperty("name", &Replication::getName)
        .addProperty("unique_id", &Replication::getUniqueId);
    target.addFunction("get_current_replication", &getCurrentReplication);
}

} // namespace ScriptApi
