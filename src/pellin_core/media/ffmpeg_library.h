/*
 * Declares the run-time table of FFmpeg functions and the single list that it is built from. The
 * list macro takes another macro as its argument and applies it to each pair of library and
 * function; here that makes the table's members, and in the loader it makes the code that looks
 * the symbols up. Both therefore hold the same names, and a function added to the list gains its
 * member and its lookup together. FFmpeg's headers give the types, constants and declarations,
 * while the calls themselves go through the pointers. functions() may load the libraries, loaded()
 * does not.
 */
#pragma once

// FFmpeg's libraries, loaded when a decoder first needs them rather than when
// the program starts: with the codecs' own libraries they are well over a
// hundred shared objects, whose loading and symbol binding took a good part
// of the program's start-up, before its window could show. The decoders call
// FFmpeg through this table; a system without FFmpeg's libraries opens no
// media file (each decoder's open() fails) instead of not starting at all.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// The functions the decoders call, each with the library that holds it.
#define PELLIN_FFMPEG_FUNCTIONS(X)                                                                                    \
    X(Util, av_channel_layout_compare)                                                                                 \
    X(Util, av_channel_layout_copy)                                                                                    \
    X(Util, av_channel_layout_default)                                                                                 \
    X(Util, av_channel_layout_uninit)                                                                                  \
    X(Util, av_dict_free)                                                                                              \
    X(Util, av_dict_set)                                                                                               \
    X(Util, av_frame_alloc)                                                                                            \
    X(Util, av_frame_free)                                                                                             \
    X(Util, av_frame_unref)                                                                                            \
    X(Util, av_freep)                                                                                                  \
    X(Util, av_image_fill_arrays)                                                                                      \
    X(Util, av_image_get_buffer_size)                                                                                  \
    X(Util, av_int_list_length_for_size)                                                                               \
    X(Util, av_log_default_callback)                                                                                   \
    X(Util, av_log_set_callback)                                                                                       \
    X(Util, av_malloc)                                                                                                 \
    X(Util, av_mallocz)                                                                                                \
    X(Util, av_opt_set_bin)                                                                                            \
    X(Util, av_realloc)                                                                                                \
    X(Util, av_rescale)                                                                                                \
    X(Util, av_rescale_q)                                                                                              \
    X(Util, av_samples_get_buffer_size)                                                                                \
    X(Util, av_strdup)                                                                                                 \
    X(Codec, av_packet_alloc)                                                                                          \
    X(Codec, av_packet_free)                                                                                           \
    X(Codec, av_packet_unref)                                                                                          \
    X(Codec, avcodec_alloc_context3)                                                                                   \
    X(Codec, avcodec_find_decoder)                                                                                     \
    X(Codec, avcodec_flush_buffers)                                                                                    \
    X(Codec, avcodec_free_context)                                                                                     \
    X(Codec, avcodec_open2)                                                                                            \
    X(Codec, avcodec_parameters_to_context)                                                                            \
    X(Codec, avcodec_receive_frame)                                                                                    \
    X(Codec, avcodec_send_packet)                                                                                      \
    X(Format, av_find_input_format)                                                                                    \
    X(Format, av_read_frame)                                                                                           \
    X(Format, avformat_close_input)                                                                                    \
    X(Format, avformat_find_stream_info)                                                                               \
    X(Format, avformat_open_input)                                                                                     \
    X(Format, avformat_seek_file)                                                                                      \
    X(Filter, av_buffersink_get_frame)                                                                                 \
    X(Filter, av_buffersrc_add_frame_flags)                                                                            \
    X(Filter, avfilter_get_by_name)                                                                                    \
    X(Filter, avfilter_graph_alloc)                                                                                    \
    X(Filter, avfilter_graph_config)                                                                                   \
    X(Filter, avfilter_graph_create_filter)                                                                            \
    X(Filter, avfilter_graph_free)                                                                                     \
    X(Filter, avfilter_graph_parse_ptr)                                                                                \
    X(Filter, avfilter_inout_alloc)                                                                                    \
    X(Filter, avfilter_inout_free)                                                                                     \
    X(Resample, swr_alloc_set_opts2)                                                                                   \
    X(Resample, swr_convert)                                                                                           \
    X(Resample, swr_free)                                                                                              \
    X(Resample, swr_get_out_samples)                                                                                   \
    X(Resample, swr_init)                                                                                              \
    X(Scale, sws_freeContext)                                                                                          \
    X(Scale, sws_getCoefficients)                                                                                      \
    X(Scale, sws_getContext)                                                                                           \
    X(Scale, sws_scale)                                                                                                \
    X(Scale, sws_setColorspaceDetails)

namespace FFmpegLibrary {

// One pointer for each listed function, under the function's own name, so a call reads like the
// plain FFmpeg call with the table in front: ff->av_dict_set(...). The pointers start null and are
// filled by the loader; functions() hands the table out only when all of them were found, so code
// holding a non-null table calls through it without testing single members. To call another FFmpeg
// function, add it to the list above with the library that exports it: the wrong library makes its
// lookup fail, and then no media file opens at all.
struct Functions
{
// decltype does not evaluate its operand, so naming the function here takes its exact type from
// FFmpeg's header without calling it or needing its symbol when the program is linked. The leading
// :: is needed because the member has the same name as the global function and must not be
// confused with it. A signature that differs in another FFmpeg version changes the member's type
// with it, and callers that no longer fit fail to compile rather than at run time. The library
// argument has no use here; the loader needs it.
#define PELLIN_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
    // Expands to one member per entry: X(Util, av_malloc) becomes decltype(&::av_malloc) av_malloc
    // = nullptr; and so on down the list. The order of the entries sets only the order of the
    // members, since the loader fills them by name. A listed function that the included headers do
    // not declare stops the build at this line. The helper macro is undefined right after use, so
    // it does not leak into the files that include this header, whereas the list itself must stay
    // defined for the loader.
    PELLIN_FFMPEG_FUNCTIONS(PELLIN_FFMPEG_MEMBER)
#undef PELLIN_FFMPEG_MEMBER
};

// Loads the libraries on the first call (from any thread, once); null when
// one of them or one of the functions is missing, which is said once in
// the log.
const Functions* functions();
// The functions if they have been loaded, without loading them: what only
// frees or closes needs nothing when nothing was ever opened.
const Functions* loaded();

} // namespace FFmpegLibrary
