#pragma once

// Reading and test-compiling the Lua files of IO modules, plain or scrambled.
// Only source text is accepted: precompiled chunks are never loaded, since
// Lua does not verify them.

#include <QByteArray>
#include <QString>

struct lua_State;

namespace IoM {

// The largest script file read; a larger one is refused unread.
constexpr qint64 maxScriptBytes = 8 * 1024 * 1024;

// Checks, reads and compiles the file in the state and pops the result, so
// the stack is as before. On success bytes holds the file as stored (still
// scrambled for a scrambled file); on failure bytes is empty and error holds
// one message. The path of a scrambled file already ends in ".dat".
bool loadLuaFile(const QString& path, bool scrambled, lua_State* state, QByteArray& bytes, QString& error,
                 const QString& chunkName);

// Compiles the bytes (descrambling them block by block when scrambled) and
// leaves the function, or the error message, on top of the stack; returns
// Lua's status.
int loadLuaChunk(lua_State* state, const QByteArray& bytes, bool scrambled, const QString& chunkName);

} // namespace IoM
