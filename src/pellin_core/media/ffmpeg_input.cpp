#include "pellin_core/media/ffmpeg_input.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <QFileInfo>

namespace FFmpegInput {

AVFormatContext* openContainer(const QString& path, const AVInputFormat* demuxer)
{
    if (path.isEmpty())
        return nullptr;
    // An absolute path behind the "file:" prefix: a name holding a colon is
    // never read as another protocol, and the whitelist also covers whatever
    // the demuxer opens on its own (playlists, references).
    const QByteArray url = "file:" + QFileInfo(path).absoluteFilePath().toUtf8();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The picture demuxer would read "%d" in a name as a sequence pattern.
    av_dict_set(&options, "pattern_type", "none", 0);
    AVFormatContext* context = nullptr;
    const int opened = avformat_open_input(&context, url.constData(), demuxer, &options);
    av_dict_free(&options);
    if (opened < 0)
        return nullptr;
    return context;
}

} // namespace FFmpegInput
