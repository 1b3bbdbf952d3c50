// Loading an IO-module package of 200 files (manifest, configuration, 100
// scripts, 98 icons of which 8 are stored scrambled) as a package import
// does, with the peak of the heap the load holds beside its time. The heap is
// counted by replacing the C allocator in this executable (every C++, Qt and
// Lua allocation ends there), so a buffer that is allocated but never filled
// counts in full, as it would against a smaller machine's memory.

#include "io_modules/packages/iom_package_files.h"
#include "io_modules/packages/iom_package_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

// The allocator's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* block);
}

namespace {

// Bytes held, counted by the allocator's usable size on the way in and out,
// so that what one block adds it also takes away.
std::atomic<long long> heldBytes{0};
std::atomic<long long> peakBytes{0};

void count(long long change)
{
    const long long now = heldBytes.fetch_add(change, std::memory_order_relaxed) + change;
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void* counted(void* block)
{
    if (block)
        count(static_cast<long long>(malloc_usable_size(block)));
    return block;
}

} // namespace

extern "C" {

void* malloc(size_t size) noexcept
{
    return counted(__libc_malloc(size));
}

void* calloc(size_t count, size_t size) noexcept
{
    return counted(__libc_calloc(count, size));
}

void* realloc(void* block, size_t size) noexcept
{
    const long long before = block ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void* grown = __libc_realloc(block, size);
    if (grown)
        count(static_cast<long long>(malloc_usable_size(grown)) - before);
    else if (size == 0)
        count(-before); // freed
    return grown;
}

void free(void* block) noexcept
{
    if (block)
        count(-static_cast<long long>(malloc_usable_size(block)));
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) noexcept
{
    return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = counted(__libc_memalign(alignment, size));
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(size_t size) noexcept
{
    return counted(__libc_valloc(size));
}

void* pvalloc(size_t size) noexcept
{
    return counted(__libc_pvalloc(size));
}

} // extern "C"

namespace {

constexpr int scriptCount = 100; // instance main, module main and 98 sources
constexpr int iconCount = 98; // one per trigger template
constexpr int scrambledIconCount = 8;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

QString sourceName(int i)
{
    return QStringLiteral("src/s%1.lua").arg(i, 3, 10, QLatin1Char('0'));
}

QString iconName(int i)
{
    return QStringLiteral("icons/t%1.png").arg(i, 3, 10, QLatin1Char('0'));
}

// About 6 KB of functions, as a module's helper file might hold.
QByteArray script(int i)
{
    QByteArray text = "local M = {}\n";
    for (int f = 0; text.size() < 6 * 1024; ++f)
        text += "function M.f" + QByteArray::number(f) + "(x, y)\n  local t = {x = x, y = y, n = "
                + QByteArray::number(i * 100 + f) + "}\n  return t.x * t.n + (t.y or 0)\nend\n";
    return text + "return M\n";
}

// A 20 KB picture's worth of bytes.
QByteArray icon(int i)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes.reserve(20 * 1024);
    for (int b = 0; bytes.size() < 20 * 1024; ++b)
        bytes += static_cast<char>((b * 31 + i * 7) & 0xFF);
    return bytes;
}

QByteArray manifest()
{
    QByteArray sources;
    for (int i = 0; i < scriptCount - 2; ++i)
        sources += (i ? ", \"" : "\"") + sourceName(i).toUtf8() + "\"";
    return R"({"uuid": "6d1a8a53-5b3c-4f0e-9a43-0c1f2b3d4e5f", "version": "1.0", "ioModuleApiVersion": "2.8",
        "controllerApiVersion": 12, "name": "Bench", "author": "Bench", "config": "config.json",
        "instanceMain": "main.lua", "moduleMain": "module.lua", "sources": [)"
           + sources + "]}";
}

QByteArray configuration()
{
    QByteArray json = R"({"shortName": "Bench", "triggers": [)";
    for (int i = 0; i < iconCount; ++i) {
        json += (i ? "," : "") + QByteArray(R"({"name": "Trigger )") + QByteArray::number(i) + R"(", "icon": ")"
                + iconName(i).toUtf8() + R"(", "properties": [
            {"name": "level", "type": "int", "editor": {"type": "spinbox", "min": 0, "max": 100, "default": 5}}]})";
    }
    return json + "]}";
}

struct Package
{
    QTemporaryDir dir;

    Package()
    {
        writeFile(dir.filePath("package.json"), manifest());
        writeFile(dir.filePath("config.json"), configuration());
        writeFile(dir.filePath("main.lua"), script(-1));
        writeFile(dir.filePath("module.lua"), script(-2));
        for (int i = 0; i < scriptCount - 2; ++i)
            writeFile(dir.filePath(sourceName(i)), script(i));
        for (int i = scrambledIconCount; i < iconCount; ++i)
            writeFile(dir.filePath(iconName(i)), icon(i));
        restoreScrambledIcons();
    }

    // A load stores scrambled icons plain, so each load starts from these.
    void restoreScrambledIcons()
    {
        for (int i = 0; i < scrambledIconCount; ++i) {
            QFile::remove(dir.filePath(iconName(i)));
            writeFile(dir.filePath(IoM::scrambledFileName(iconName(i))), IoM::scrambled(icon(i)));
        }
    }
};

void BM_LoadPackageOf200Files(benchmark::State& state)
{
    Package package;
    long long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        package.restoreScrambledIcons();
        const long long start = heldBytes.load();
        peakBytes.store(start);
        state.ResumeTiming();

        IoMPackageFolder loader(package.dir.path());
        loader.load();
        if (!loader.isValid() || loader.getIcons().size() != iconCount)
            state.SkipWithError("package did not load");
        benchmark::DoNotOptimize(loader.getModule());
        peak = std::max(peak, peakBytes.load() - start);
    }
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadPackageOf200Files)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
