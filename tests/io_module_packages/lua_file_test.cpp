/*
 * Writes small scripts into a temporary directory and loads them with IoM::loadLuaFile, checking
 * the result, the error text and the bytes handed back. Every load goes through the fixture's load
 * method, which also checks that the Lua stack keeps its height. The cases follow a file through
 * the loader: its name and presence, its size, descrambling where asked for, and compilation as
 * text.
 */
#include "io_modules/packages/iom_lua_file.h"
#include "io_modules/packages/iom_package_files.h"
#include "support/temp_dir.h"

#include <QFile>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

#include <gtest/gtest.h>

namespace LuaFileTestFile {

// Owns one Lua state for each test. GoogleTest builds a new fixture object per test, so neither
// the state nor the directory is shared between tests.
class IoMLuaFile : public ::testing::Test
{
protected:
    IoMLuaFile() { state = luaL_newstate(); }
    ~IoMLuaFile() override { lua_close(state); }

    // Returns the full path. The QFile is closed when it goes out of scope, so the bytes are on
    // file before the caller loads them.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Loads and checks that the stack is as before.
    bool load(const QString& path, bool scrambled, QByteArray& bytes, QString& error, const QString& chunk)
    {
        // The marker gives the stack a known, non-empty start. Equal height afterwards means that
        // neither a compiled function nor an error message is left behind, whether the load
        // succeeds or fails.
        lua_pushinteger(state, 42);
        const int top = lua_gettop(state);
        const bool ok = IoM::loadLuaFile(path, scrambled, state, bytes, error, chunk);
        EXPECT_EQ(lua_gettop(state), top) << path.toStdString();
        lua_pop(state, 1);
        return ok;
    }

    TestSupport::TempDir dir;
    lua_State* state = nullptr;
};

TEST_F(IoMLuaFile, SuffixMustMatchTheScrambledFlag)
{
    const QString plain = write(QStringLiteral("init.lua"), "return 1");
    const QString scrambled = write(QStringLiteral("init.lua.dat"), IoM::scrambled("return 1"));
    // These two files really exist, so their rows fail because of the name and not because the
    // file is absent.
    write(QStringLiteral("init.Lua"), "return 1");
    write(QStringLiteral("init.test.lua"), "return 1");
    struct Case
    {
        QString path;
        bool scrambled;
        const char* error;
    };
    // The ending is case-sensitive, and a second dot in the name, as in init.test.lua, is refused
    // too.
    const Case cases[] = {
        {plain, true, "File must be in the .lua format"},
        {scrambled, false, "File must be in the .lua format"},
        {dir.file(QStringLiteral("init.Lua")), false, "File must be in the .lua format"},
        {dir.file(QStringLiteral("init.test.lua")), false, "File must be in the .lua format"},
        {dir.file(QStringLiteral("absent.lua")), false, "File could not be found"},
    };
    for (const Case& c : cases) {
        // Old content shows that a failed load clears the buffer instead of leaving it untouched.
        QByteArray bytes = "stale";
        QString error;
        EXPECT_FALSE(load(c.path, c.scrambled, bytes, error, QStringLiteral("init.lua")));
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.path.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
    }
}

TEST_F(IoMLuaFile, CompilesPlainAndScrambledScriptsAndReturnsTheStoredBytes)
{
    const QByteArray source = "local t = {}\nfor i = 1, 10 do t[i] = i end\nreturn t\n";
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(load(write(QStringLiteral("a.lua"), source), false, bytes, error, QStringLiteral("a.lua")));
    EXPECT_EQ(bytes, source);
    const QByteArray stored = IoM::scrambled(source);
    // Without this difference the check on the stored bytes below would prove nothing.
    EXPECT_NE(stored, source);
    EXPECT_TRUE(load(write(QStringLiteral("b.lua.dat"), stored), true, bytes, error, QStringLiteral("b.lua.dat")));
    // The caller gets the bytes as they are in the file, still scrambled, although the descrambled
    // text is what was compiled.
    EXPECT_EQ(bytes, stored);
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(IoMLuaFile, AnEmptyScriptIsASuccess)
{
    QByteArray bytes = "stale";
    QString error;
    EXPECT_TRUE(
        load(write(QStringLiteral("empty.lua"), QByteArray()), false, bytes, error, QStringLiteral("empty.lua")));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(IoMLuaFile, ASyntaxErrorNamesTheChunk)
{
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(
        load(write(QStringLiteral("init.lua"), "local x = = 1"), false, bytes, error, QStringLiteral("init.lua")));
    // Lua writes a chunk name as [string "..."] when it starts with neither "@" nor "=", followed
    // by the line number.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to load init.lua: [string \"init.lua\"]:1:")))
        << error.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
    // Plain text that was never scrambled descrambles into noise.
    EXPECT_FALSE(load(write(QStringLiteral("noise.lua.dat"), "return 1"), true, bytes, error, QStringLiteral("noise")));
    // Only the start is compared, since the rest depends on what the noise looks like to Lua.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to load noise: "))) << error.toStdString();
}

TEST_F(IoMLuaFile, PrecompiledChunksAreRefused)
{
    // Compiles a harmless script and dumps it, which yields a genuine precompiled chunk to put in
    // a file.
    ASSERT_EQ(luaL_loadstring(state, "return 1"), LUA_OK);
    QByteArray binary;
    lua_dump(
        state,
        [](lua_State*, const void* p, size_t size, void* out) {
            // Lua may call the writer several times, so each piece is appended. Returning 0 tells
            // lua_dump to go on.
            static_cast<QByteArray*>(out)->append(static_cast<const char*>(p), static_cast<qsizetype>(size));
            return 0;
        },
        &binary, 0);
    // lua_dump leaves the function on the stack, so it is removed here.
    lua_pop(state, 1);
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(load(write(QStringLiteral("bin.lua"), binary), false, bytes, error, QStringLiteral("bin.lua")));
    EXPECT_TRUE(error.contains(QStringLiteral("binary chunk"))) << error.toStdString();
    // The scrambled copy is refused with the same reason, so the check applies to the descrambled
    // content.
    EXPECT_FALSE(
        load(write(QStringLiteral("bin.lua.dat"), IoM::scrambled(binary)), true, bytes, error, QStringLiteral("bin")));
    EXPECT_TRUE(error.contains(QStringLiteral("binary chunk"))) << error.toStdString();
}

TEST_F(IoMLuaFile, AnOversizedScriptIsRefusedUnread)
{
    const QString path = dir.file(QStringLiteral("huge.lua"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sets the length without writing content: 8388608 + 1 bytes, the smallest size that is
    // refused.
    ASSERT_TRUE(file.resize(IoM::maxScriptBytes + 1)); // sparse
    file.close();
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(load(path, false, bytes, error, QStringLiteral("huge.lua")));
    EXPECT_EQ(error, QStringLiteral("File is larger than 8388608 bytes"));
}

} // namespace LuaFileTestFile
