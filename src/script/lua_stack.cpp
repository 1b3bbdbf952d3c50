/*
 * Reads integers and texts from the Lua stack into C++ types and pushes QString as UTF-8. The
 * three text readers share readText, which accepts strings and numbers; a false return means the
 * call error is filled and out was left alone.
 */
#include "script/lua_stack.h"

namespace Lua {

bool Detail::readInteger(
    lua_State* state, int index, lua_Integer low, lua_Integer high, lua_Integer& out, CallError& error)
{
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(state, index, &isInteger);
    if (!isInteger) {
        const int type = lua_type(state, index);
        // A number or numeric text that is not integral, such as 1.5 or "1.5", gets the
        // representation message; "abc" or a table gets the type message.
        if (type == LUA_TNUMBER || (type == LUA_TSTRING && lua_isnumber(state, index)))
            error.setArgument(state, index, "number has no integer representation");
        else
            error.setTypeExpected(state, index, "number");
        return false;
    }
    // For a signed 32-bit target 2147483648 is an integer to Lua but exceeds high, so it fails
    // here.
    if (value < low || value > high) {
        error.setArgument(state, index, "number has no integer representation");
        return false;
    }
    out = value;
    return true;
}

namespace {

const char* readText(lua_State* state, int index, size_t& length, CallError& error)
{
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) {
        error.setTypeExpected(state, index, "string");
        return nullptr;
    }
    return lua_tolstring(state, index, &length);
}

} // namespace

bool Stack<std::string>::get(lua_State* state, int index, std::string& out, CallError& error)
{
    size_t length = 0;
    const char* text = readText(state, index, length, error);
    if (!text)
        return false;
    // The length is passed on, so zero bytes inside the text survive.
    out.assign(text, length);
    return true;
}

void Stack<QString>::push(lua_State* state, const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    lua_pushlstring(state, bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool Stack<QString>::get(lua_State* state, int index, QString& out, CallError& error)
{
    size_t length = 0;
    const char* text = readText(state, index, length, error);
    if (!text)
        return false;
    out = QString::fromUtf8(text, static_cast<qsizetype>(length));
    return true;
}

bool Stack<const char*>::get(lua_State* state, int index, const char*& out, CallError& error)
{
    size_t length = 0;
    const char* text = readText(state, index, length, error);
    if (!text)
        return false;
    out = text;
    return true;
}

} // namespace Lua
