#include "io_modules/iom_require.h"

#include "io_modules/packages/iom_lua_file.h"
#include "io_modules/packages/iom_package_files.h"
#include "script/lua_bounded_call.h"
#include "script/lua_budget.h"
#include "script/script_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

#include <string>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QByteArray loadedKey(const QByteArray& sandboxText)
{
    return sandboxText + "_LOADED";
}

// Pushes the sandbox's loaded table, created when missing.
void pushLoadedTable(lua_State* state, const QByteArray& sandboxText)
{
    const QByteArray key = loadedKey(sandboxText);
    if (lua_getfield(state, LUA_REGISTRYINDEX, key.constData()) == LUA_TTABLE)
        return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_setfield(state, LUA_REGISTRYINDEX, key.constData());
}

// Raw reads only: a script's metatables never run inside host code.
int rawField(lua_State* state, int table, const char* name)
{
    lua_pushstring(state, name);
    return lua_rawget(state, table < 0 ? table - 1 : table);
}

QString stringAt(lua_State* state, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// Everything of require that is not Lua's own error raising: no C++ object
// outlives it. True with the result pushed; false with the message pushed.
bool requireModule(lua_State* state)
{
    LuaBudget::HostSection host(state);
    const int base = lua_gettop(state);
    const QString name = stringAt(state, 1);
    const QString prefix = QStringLiteral("require \"%1\": ").arg(name);
    auto fail = [&](const QString& message) {
        lua_settop(state, base);
        const QByteArray text = (prefix + message).toUtf8();
        lua_pushlstring(state, text.constData(), static_cast<size_t>(text.size()));
        return false;
    };

    if (lua_type(state, lua_upvalueindex(1)) != LUA_TSTRING || lua_type(state, lua_upvalueindex(2)) != LUA_TSTRING)
        return fail(tr("Internal error: require cannot locate the IoM"));
    const QString folder = stringAt(state, lua_upvalueindex(1));
    const QByteArray sandboxText = stringAt(state, lua_upvalueindex(2)).toUtf8();
    if (QUuid::fromString(QString::fromUtf8(sandboxText)).isNull())
        return fail(tr("Internal error: require could not locate the IoM sandbox"));
    const QDir folderDir(folder);
    if (folder.isEmpty() || !folderDir.exists() || folderDir.isEmpty())
        return fail(tr("Internal error: require could not locate the IoM directory"));

    const QByteArray nameBytes = name.toUtf8();
    pushLoadedTable(state, sandboxText);
    const int loaded = lua_gettop(state);
    lua_pushvalue(state, 1);
    if (lua_rawget(state, loaded) != LUA_TNIL && lua_toboolean(state, -1)) {
        lua_replace(state, base + 1);
        lua_settop(state, base + 1);
        return true;
    }
    lua_pop(state, 1);

    lua_getglobal(state, sandboxText.constData());
    const int sandbox = lua_gettop(state);
    QStringList templates;
    if (lua_type(state, sandbox) != LUA_TTABLE || rawField(state, sandbox, "package") != LUA_TTABLE
        || rawField(state, -1, "path") != LUA_TSTRING)
        return fail(tr("package.path not found or not a string, nothing to search"));
    templates = stringAt(state, -1).split(QLatin1Char(';'));
    lua_settop(state, sandbox);

    QString relative = name;
    if (relative.endsWith(QLatin1String(".lua"), Qt::CaseInsensitive))
        relative.chop(4);
    relative.replace(QLatin1Char('.'), QLatin1Char('/'));

    QString found;
    QStringList misses;
    for (const QString& pattern : templates) {
        QString candidate = pattern;
        candidate.replace(QLatin1Char('?'), relative);
        // A name with a NUL names no file; anything else is resolved inside
        // the package folder only.
        if (!candidate.contains(QChar(0))) {
            QString absolute;
            if (IoM::locateInside(folder, candidate, &absolute) == IoM::PathState::Inside
                || IoM::locateInside(folder, candidate + QStringLiteral(".dat"), &absolute) == IoM::PathState::Inside) {
                found = absolute;
                break;
            }
        }
        misses.append(tr("no file %1").arg(candidate));
    }
    if (found.isEmpty())
        return fail(tr("Module not found: \r\n\t%1").arg(misses.join(QStringLiteral("\r\n\t"))));

    const bool scrambled = IoM::isScrambledFile(found);
    const QString fileName = QFileInfo(found).fileName();
    QByteArray bytes;
    QString error;
    bool compiled = false;
    {
        // The compile of a file from the package counts against the state's cap.
        LuaBudget::GuestSection guest(state);
        compiled = IoM::loadLuaFile(found, scrambled, state, bytes, error, fileName);
    }
    if (!compiled)
        return fail(tr("The module could not be compiled [%1]").arg(error));
    int status = LUA_OK;
    {
        LuaBudget::GuestSection guest(state);
        status = IoM::loadLuaChunk(state, bytes, scrambled, fileName);
    }
    if (status != LUA_OK)
        return fail(tr("Error while loading the module: [%1]").arg(stringAt(state, -1)));
    lua_pushvalue(state, sandbox);
    if (!lua_setupvalue(state, -2, 1))
        lua_pop(state, 1);
    updateScriptClock();
    std::string runError;
    if (!Lua::callBounded(state, 0, LuaBudget::of(state)->handlerLimit, runError))
        return fail(tr("Error while running compiled Lua code [%1]").arg(QString::fromStdString(runError)));
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        lua_pushboolean(state, 1);
    }
    lua_pushvalue(state, 1);
    lua_pushvalue(state, -2);
    lua_rawset(state, loaded);
    lua_replace(state, base + 1);
    lua_settop(state, base + 1);
    return true;
}

int requireEntry(lua_State* state)
{
    luaL_checkstring(state, 1);
    lua_settop(state, 1);
    if (!requireModule(state))
        return lua_error(state);
    return 1;
}

} // namespace

namespace IoM {

void pushRequire(lua_State* state, const QString& moduleFolder, const QUuid& sandboxId)
{
    LuaBudget::HostSection host(state);
    const QByteArray folder = moduleFolder.toUtf8();
    const QByteArray sandbox = sandboxId.toString().toUtf8();
    lua_pushlstring(state, folder.constData(), static_cast<size_t>(folder.size()));
    lua_pushlstring(state, sandbox.constData(), static_cast<size_t>(sandbox.size()));
    lua_pushcclosure(state, &requireEntry, 2);
}

void pushPackageTable(lua_State* state, const std::set<QString>& libraryFiles, const QUuid& sandboxId)
{
    LuaBudget::HostSection host(state);
    QStringList templates{QStringLiteral("?"), QStringLiteral("?.lua")};
    for (const QString& library : libraryFiles) {
        const QString fileName = QFileInfo(library).fileName();
        const QString folderPart = library.left(library.size() - fileName.size());
        templates.append(folderPart + QStringLiteral("?"));
        templates.append(folderPart + QStringLiteral("?.") + completeSuffix(fileName));
    }
    templates.removeDuplicates();
    templates.sort(Qt::CaseSensitive);
    const QByteArray path = templates.join(QLatin1Char(';')).toLocal8Bit();
    lua_createtable(state, 0, 2);
    lua_pushlstring(state, path.constData(), static_cast<size_t>(path.size()));
    lua_setfield(state, -2, "path");
    pushLoadedTable(state, sandboxId.toString().toUtf8());
    lua_setfield(state, -2, "loaded");
}

} // namespace IoM
