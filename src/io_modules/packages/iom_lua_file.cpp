/*
 * Loads Lua source from disk and compiles it to find out whether it is valid. loadLuaFile checks
 * name and size, reads the bytes within a limit and hands them to loadLuaChunk, which compiles
 * them directly or feeds Lua descrambled blocks through a reader callback. The compiled function
 * is never run here.
 */
#include "io_modules/packages/iom_lua_file.h"

#include "io_modules/packages/iom_package_files.h"
#include "pellin_core/encrypted_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QObject>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

namespace {

// The descrambled text exists only one block at a time.
constexpr qint64 blockBytes = 4096;

struct ScrambledReader
{
    EncryptedFile* file;
    // Owns the bytes last handed to Lua, which must stay valid until the reader is called again; a
    // local array in the reader would be gone too early.
    QByteArray block;
};

const char* scrambledChunkReader(lua_State*, void* data, size_t* size)
{
    auto* reader = static_cast<ScrambledReader*>(data);
    reader->block = reader->file->read(blockBytes);
    *size = static_cast<size_t>(reader->block.size());
    // A null pointer tells Lua that the chunk has ended.
    return reader->block.isEmpty() ? nullptr : reader->block.constData();
}

} // namespace

int IoM::loadLuaChunk(lua_State* state, const QByteArray& bytes, bool scrambled, const QString& chunkName)
{
    const QByteArray name = chunkName.toUtf8();
    if (!scrambled)
        return luaL_loadbufferx(state, bytes.constData(), static_cast<size_t>(bytes.size()), name.constData(), "t");
    // QBuffer needs an array it may modify, so the caller's bytes are copied.
    QByteArray copy = bytes;
    QBuffer device(&copy);
    BasicEncryptedFile file(&device);
    file.openForReading();
    ScrambledReader reader{&file, QByteArray()};
    const int status = lua_load(state, &scrambledChunkReader, &reader, name.constData(), "t");
    file.close();
    return status;
}

bool IoM::loadLuaFile(const QString& path, bool scrambled, lua_State* state, QByteArray& bytes, QString& error,
                      const QString& chunkName)
{
    bytes.clear();
    // Compared with everything after the first dot of the file name: main.lua passes, but
    // main.v2.lua has the suffix "v2.lua" and is refused.
    const QString expectedSuffix = scrambled ? QStringLiteral("lua.dat") : QStringLiteral("lua");
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        error = QObject::tr("File could not be found");
        return false;
    }
    if (info.completeSuffix() != expectedSuffix) {
        error = QObject::tr("File must be in the .lua format");
        return false;
    }
    if (info.size() > maxScriptBytes) {
        error = QObject::tr("File is larger than %1 bytes").arg(maxScriptBytes);
        return false;
    }
    // The size may have changed since it was checked: the read keeps to the
    // bound, and holds only what the file holds.
    QByteArray read;
    switch (readBounded(path, maxScriptBytes, read)) {
    case ReadResult::Ok:
        break;
    case ReadResult::TooLarge:
        error = QObject::tr("File is larger than %1 bytes").arg(maxScriptBytes);
        return false;
    case ReadResult::Unreadable:
        error = QObject::tr("File could not be opened");
        return false;
    }
    const int status = loadLuaChunk(state, read, scrambled, chunkName);
    if (status != LUA_OK) {
        size_t length = 0;
        // Null when the error value is neither a string nor a number.
        const char* message = lua_tolstring(state, -1, &length);
        error = QObject::tr("Failed to load %1: %2")
                    .arg(chunkName, message ? QString::fromUtf8(message, static_cast<qsizetype>(length)) : QString());
    } else {
        bytes = read;
    }
    // Loading pushes one value either way, the function or the error. It is popped only after the
    // message was copied, as Lua's pointer may not outlive the stack entry.
    lua_pop(state, 1);
    return status == LUA_OK;
}
