#include "pellin_core/media/ffmpeg_input.h"
#include "pellin_core/media/ffmpeg_library.h"

#include <QFileInfo>

namespace FFmpegInput {

AVFormatContext* openContainer(const QString& path, const AVInputFormat* demuxer)
{
    // The decoders' first opening loads FFmpeg.
    const FFmpegLibrary::Functions* ff = path.isEmpty() ? nullptr : FFmpegLibrary::functions();
    if (!ff)
        return nullptr;
    // An absolute path behind the "file:" prefix: a name holding a colon is
    // never read as another protocol, and the whitelist also covers whatever
    // the demuxer opens on its own (playlists, references).
    const QByteArray url = "file:" + QFileInfo(path).absoluteFilePath().toUtf8();
    AVDictionary* options = nullptr;
    ff->av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The picture demuxer would read "%d" in a name as a sequence pattern.
    ff->av_dict_set(&options, "pattern_type", "none", 0);
    AVFormatContext* context = nullptr;
    const int opened = ff->avformat_open_input(&context, url.constData(), demuxer, &options);
    ff->av_dict_free(&options);
    if (opened < 0)
        return nullptr;
    return context;
}

} // namespace FFmpegInput
