// Loading an IO-module package: the manifest and a configuration with 200
// templates parsed, and a 2 MB scrambled script test-compiled, as a package
// import does; and the script's compile alone, plain and scrambled.

#include "io_modules/packages/iom_lua_file.h"
#include "io_modules/packages/iom_package_files.h"
#include "io_modules/packages/iom_package_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

#include <benchmark/benchmark.h>

namespace {

// Writes a complete package into a temporary folder once, then times a full load of it and the
// compile of its script by itself. Both benchmarks take their files from the one Package that
// package() holds, and the compile benchmark also takes the plain script's size from it. A file
// that cannot be opened or written in full ends the process, so no timing runs on a partial
// package.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// Appends numbered one-line functions until the text reaches 2,097,152 bytes. The size is tested
// before each line, so the result runs over by less than one line plus the closing return.
QByteArray bigScript()
{
    QByteArray script = "local t = {}\n";
    for (int i = 0; script.size() < 2 * 1024 * 1024; ++i)
        script += "t.f" + QByteArray::number(i) + " = function(x) return x * " + QByteArray::number(i)
                  + " + #tostring(x) end\n";
    return script + "return t\n";
}

QByteArray configuration()
{
    QByteArray json = R"({"shortName": "Bench", "triggers": [)";
    for (int i = 0; i < 200; ++i) {
        // The comma goes before each entry except the first, as JSON allows none after the last.
        if (i)
            json += ",";
        // For i = 7 this gives the name "Trigger 7" and the aka "t7"; with three properties each,
        // the 200 templates carry 600.
        json += R"({"name": "Trigger )" + QByteArray::number(i) + R"(", "aka": ["t)" + QByteArray::number(i)
                + R"("], "properties": [
            {"name": "level", "type": "int", "editor": {"type": "spinbox", "min": 0, "max": 100, "default": 5}},
            {"name": "mode", "type": "string", "editor": {"type": "dropdown", "items": [
                {"text": "On", "value": "on"}, {"text": "Off", "value": "off"}], "default": 1}},
            {"name": "code", "type": "string", "editor": {"type": "lineEdit", "validator": "[0-9]{1,4}",
                "default": "12"}}]})";
    }
    return json + "]}";
}

struct Package
{
    QTemporaryDir dir;
    QByteArray script = bigScript();

    Package()
    {
        writeFile(dir.filePath("package.json"), R"({"uuid": "6d1a8a53-5b3c-4f0e-9a43-0c1f2b3d4e5f",
            "version": "1.0", "ioModuleApiVersion": "2.8", "controllerApiVersion": 12, "name": "Bench",
            "author": "Bench", "config": "config.json", "instanceMain": "main.lua"})");
        writeFile(dir.filePath("config.json"), configuration());
        // The manifest names main.lua, but only this scrambled form of it is written. The
        // plain.lua below is not in the manifest and serves BM_CompileScript alone.
        writeFile(dir.filePath("main.lua.dat"), IoM::scrambled(script));
        writeFile(dir.filePath("plain.lua"), script);
    }
};

Package& package()
{
    // Built on the first call, which both benchmarks make before their timed loop, and kept until
    // the process exits.
    static Package instance;
    return instance;
}

void BM_LoadPackage(benchmark::State& state)
{
    const QString folder = package().dir.path();
    for (auto _ : state) {
        IoMPackageFolder loader(folder);
        loader.load();
        if (!loader.isValid())
            state.SkipWithError("package did not load");
        benchmark::DoNotOptimize(loader.getModule());
    }
}
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond);

void BM_CompileScript(benchmark::State& state)
{
    const bool scrambled = state.range(0) != 0;
    const QString path = package().dir.filePath(scrambled ? "main.lua.dat" : "plain.lua");
    for (auto _ : state) {
        // A new state for each pass keeps earlier chunks from piling up; its creation and closing
        // are part of the measured time.
        lua_State* lua = luaL_newstate();
        QByteArray bytes;
        QString error;
        if (!IoM::loadLuaFile(path, scrambled, lua, bytes, error, QStringLiteral("main.lua")))
            state.SkipWithError("script did not compile");
        lua_close(lua);
    }
    // Both runs count the plain script's bytes, so their rates compare directly.
    state.SetBytesProcessed(state.iterations() * package().script.size());
}
// Argument 0 compiles plain.lua and 1 compiles main.lua.dat.
BENCHMARK(BM_CompileScript)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
