/*
 * Fills one process-wide table of FFmpeg function pointers at run time. The first call of
 * functions() loads the libraries in turn, resolves the listed names into a static table and
 * publishes the outcome through loadedTable. Later calls return that same outcome, a failure
 * included, so loading is not tried again. loaded() reads the published pointer without starting
 * any of this.
 */
#include "pellin_core/media/ffmpeg_library.h"

#include <QLibrary>
#include <QString>

#include <atomic>

namespace FFmpegLibrary {

namespace {

enum Library { Util, Resample, Scale, Codec, Format, Filter, LibraryCount };

// The libraries' names with the major versions the decoders were built
// against, in the order of their dependencies.
struct Named
{
    const char* name;
    int major;
};
constexpr Named Names[LibraryCount] = {
    {"avutil", LIBAVUTIL_VERSION_MAJOR},     {"swresample", LIBSWRESAMPLE_VERSION_MAJOR},
    {"swscale", LIBSWSCALE_VERSION_MAJOR},   {"avcodec", LIBAVCODEC_VERSION_MAJOR},
    {"avformat", LIBAVFORMAT_VERSION_MAJOR}, {"avfilter", LIBAVFILTER_VERSION_MAJOR},
};

std::atomic<const Functions*> loadedTable{nullptr};

// Stays loaded until the process ends: decoders may run until then.
bool loadAll(QLibrary (&libraries)[LibraryCount])
{
    for (int i = 0; i < LibraryCount; ++i) {
        libraries[i].setFileNameAndVersion(QString::fromLatin1(Names[i].name), Names[i].major);
        if (!libraries[i].load()) {
            qWarning("FFmpeg's %s library could not be loaded (%s): no media file can be opened",
                     Names[i].name, qPrintable(libraries[i].errorString()));
            return false;
        }
    }
    return true;
}

const Functions* loadTable()
{
    static QLibrary libraries[LibraryCount];
    if (!loadAll(libraries))
        return nullptr;
    static Functions table;
    // Resolving goes on after a missing function, so the log names each absent one in a single
    // run.
    bool complete = true;
#define PELLIN_FFMPEG_RESOLVE(library, name)                                                                          \
    table.name = reinterpret_cast<decltype(&::name)>(libraries[library].resolve(#name));                              \
    if (!table.name) {                                                                                                 \
        qWarning("FFmpeg's function %s is missing: no media file can be opened", #name);                              \
        complete = false;                                                                                              \
    }
    PELLIN_FFMPEG_FUNCTIONS(PELLIN_FFMPEG_RESOLVE)
#undef PELLIN_FFMPEG_RESOLVE
    return complete ? &table : nullptr;
}

} // namespace

const Functions* functions()
{
    // A function-local static is initialised once: threads arriving meanwhile wait here for the
    // result.
    static const Functions* const table = [] {
        const Functions* made = loadTable();
        // Release pairs with the acquire in loaded(): a thread that sees the pointer also sees the
        // table filled.
        loadedTable.store(made, std::memory_order_release);
        return made;
    }();
    return table;
}

const Functions* loaded()
{
    return loadedTable.load(std::memory_order_acquire);
}

} // namespace FFmpegLibrary
