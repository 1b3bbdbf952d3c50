#pragma once

// Opens a media container for the decoders: local files only, and a file
// name taken as it is, never as a pattern of numbered pictures.

#include <QString>

struct AVFormatContext;
struct AVInputFormat;

namespace FFmpegInput {

// The open container, or null; the caller closes it with avformat_close_input.
// A null demuxer means detection from the file's name and content.
AVFormatContext* openContainer(const QString& path, const AVInputFormat* demuxer);

} // namespace FFmpegInput
