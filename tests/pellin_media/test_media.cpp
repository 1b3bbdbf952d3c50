/*
 * Makes small media files of known content: video whose frames spell their own index, WAV and MP3
 * sine tones, and still pictures. The FFmpeg writers share one path: a Muxer holds the output
 * file, each Encoder joins it as a stream, and frames go through Muxer::encode, which writes the
 * resulting packets. The calls must keep their order: streams first, then begin, then the frames,
 * then a null frame per encoder, then end. A failed step makes the writer return false at once,
 * and the destructors release what was opened, so a partial file can remain on disk.
 */
#include "test_media.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>

namespace TestMedia {

namespace {

// One encoder feeding one stream of the output.
struct Encoder
{
    // Owned here and freed by the destructor, which accepts a context that was never allocated.
    AVCodecContext* context = nullptr;
    // Borrowed: the stream belongs to the Muxer's format context and is freed with it.
    AVStream* stream = nullptr;
    ~Encoder() { avcodec_free_context(&context); }
};

class Muxer
{
public:
    explicit Muxer(const QString& path, const char* format = nullptr)
        : m_path(path.toUtf8())
    {
        // With a null format FFmpeg picks the container from the path's suffix. If none fits,
        // m_output stays null and ok() is false, so callers ask ok() before anything else.
        avformat_alloc_output_context2(&m_output, nullptr, format, m_path.constData());
    }
    ~Muxer()
    {
        // Freeing the format context does not close the file, so it is closed first. pb is still
        // null when begin() was never reached.
        if (m_output && m_output->pb)
            avio_closep(&m_output->pb);
        avformat_free_context(m_output);
    }
    bool ok() const { return m_output != nullptr; }
    AVFormatContext* output() const { return m_output; }

    // Must run before begin(), because the header describes the streams present at that moment.
    // setUp fills in the context between its allocation and its opening, the only time such
    // settings take effect.
    bool addEncoder(Encoder& encoder, const char* name, const std::function<void(AVCodecContext*)>& setUp)
    {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (!codec)
            return false;
        encoder.context = avcodec_alloc_context3(codec);
        setUp(encoder.context);
        // Some containers keep the codec's headers once in the file header instead of in the
        // packets. The flag has to be set before the encoder opens, since opening produces those
        // headers; copying the parameters afterwards carries them to the stream.
        if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
            encoder.context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(encoder.context, codec, nullptr) < 0)
            return false;
        encoder.stream = avformat_new_stream(m_output, nullptr);
        if (!encoder.stream || avcodec_parameters_from_context(encoder.stream->codecpar, encoder.context) < 0)
            return false;
        // Only a wish: writing the header may replace it, which is why encode() rescales each
        // packet.
        encoder.stream->time_base = encoder.context->time_base;
        return true;
    }
    bool begin()
    {
        return avio_open(&m_output->pb, m_path.constData(), AVIO_FLAG_WRITE) >= 0
               && avformat_write_header(m_output, nullptr) >= 0;
    }
    // Sends a frame (null flushes) and writes every packet the encoder gives.
    bool encode(Encoder& encoder, const AVFrame* frame)
    {
        if (avcodec_send_frame(encoder.context, frame) < 0)
            return false;
        AVPacket* packet = av_packet_alloc();
        bool ok = true;
        for (;;) {
            const int got = avcodec_receive_packet(encoder.context, packet);
            // EAGAIN means the encoder wants another frame first, EOF that a flush has given
            // everything. Both end the loop as success.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                break;
            if (got < 0) {
                ok = false;
                break;
            }
            // Every video frame lasts one tick of the frame rate, the last too.
            if (packet->duration == 0 && encoder.context->codec_type == AVMEDIA_TYPE_VIDEO)
                packet->duration = 1;
            // From encoder ticks to the ones the muxer settled on: tick 3 at 1/10 s becomes 300 in
            // a stream counting 1/1000 s. The duration is set above in encoder ticks, so it has to
            // come before this.
            av_packet_rescale_ts(packet, encoder.context->time_base, encoder.stream->time_base);
            packet->stream_index = encoder.stream->index;
            if (av_interleaved_write_frame(m_output, packet) < 0) {
                ok = false;
                break;
            }
        }
        av_packet_free(&packet);
        return ok;
    }
    // Writes data that is already encoded as a single key packet, without an Encoder. The bytes
    // are copied into the packet.
    bool writeRaw(AVStream* stream, const QByteArray& data)
    {
        AVPacket* packet = av_packet_alloc();
        av_new_packet(packet, static_cast<int>(data.size()));
        memcpy(packet->data, data.constData(), static_cast<std::size_t>(data.size()));
        packet->stream_index = stream->index;
        packet->flags |= AV_PKT_FLAG_KEY;
        const bool ok = av_interleaved_write_frame(m_output, packet) >= 0;
        av_packet_free(&packet);
        return ok;
    }
    // Call after the encoders are flushed; the trailer completes the file, as with the index of an
    // MP4.
    bool end() { return av_write_trailer(m_output) >= 0; }

private:
    QByteArray m_path;
    AVFormatContext* m_output = nullptr;
};

struct FrameDeleter
{
    // av_frame_free wants the address of a pointer, so it gets that of the local copy.
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

// Fills an audio frame of the encoder's format with a sine from sample `first` on.
FramePtr sineFrame(AVCodecContext* context, std::int64_t first, int count)
{
    FramePtr frame(av_frame_alloc());
    frame->format = context->sample_fmt;
    frame->sample_rate = context->sample_rate;
    frame->nb_samples = count;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    av_frame_get_buffer(frame.get(), 0);
    for (int c = 0; c < context->ch_layout.nb_channels; ++c) {
        for (int i = 0; i < count; ++i) {
            // The phase comes from the absolute sample number, so consecutive frames join without
            // a jump.
            const double value = 0.5 * std::sin(2 * std::numbers::pi * 440.0 * (first + i) / context->sample_rate);
            if (context->sample_fmt == AV_SAMPLE_FMT_FLTP)
                reinterpret_cast<float*>(frame->extended_data[c])[i] = static_cast<float>(value);
            else if (context->sample_fmt == AV_SAMPLE_FMT_S16P)
                reinterpret_cast<std::int16_t*>(frame->extended_data[c])[i] = static_cast<std::int16_t>(value * 32767);
        }
    }
    // Counted in samples, which fits because the callers set the encoder's time base to one over
    // the sample rate.
    frame->pts = first;
    return frame;
}

} // namespace

int levelOfDigit(int digit)
{
    // Digits 0 to 9 give 30 to 192, inside limited range, and 18 apart so that small coding errors
    // do not change the digit.
    return 30 + 18 * digit;
}

int digitOfRed(int red)
{
    // Limited-range luma back from the full-range red value.
    const double luma = 16.0 + red * 219.0 / 255.0;
    // Rounds to the nearest level. Digit 5 has luma 120, decoded as red 121; that gives 119.9
    // back, and 89.9 / 18 rounds to 5. Black gives -1 and white 11, neither of them a digit.
    const int digit = static_cast<int>(std::lround((luma - 30.0) / 18.0));
    return digit >= 0 && digit < 10 ? digit : -1;
}

QString missingEncoder(const std::vector<const char*>& names)
{
    for (const char* name : names)
        if (!avcodec_find_encoder_by_name(name))
            return QString::fromLatin1(name);
    return QString();
}

bool writeVideo(const QString& path, const VideoSpec& spec)
{
    Muxer muxer(path);
    if (!muxer.ok())
        return false;
    Encoder video;
    if (!muxer.addEncoder(video, "mpeg4", [&](AVCodecContext* c) {
            c->width = spec.width;
            c->height = spec.height;
            c->time_base = AVRational{1, spec.framesPerSecond};
            c->framerate = AVRational{spec.framesPerSecond, 1};
            c->pix_fmt = AV_PIX_FMT_YUV420P;
            c->gop_size = spec.keyFrameInterval;
            // Without B-frames, packets leave the encoder in frame order.
            c->max_b_frames = 0;
            // Fixed quality instead of a bit rate; the quantiser of 2 is given in FFmpeg's lambda
            // units. Low loss keeps the grey levels readable.
            c->flags |= AV_CODEC_FLAG_QSCALE;
            c->global_quality = FF_QP2LAMBDA * 2;
        }))
        return false;
    Encoder audio;
    if (spec.withAudio && !muxer.addEncoder(audio, "aac", [](AVCodecContext* c) {
            c->sample_fmt = AV_SAMPLE_FMT_FLTP;
            c->sample_rate = 44100;
            c->bit_rate = 64000;
            av_channel_layout_default(&c->ch_layout, 2);
            c->time_base = AVRational{1, 44100};
        }))
        return false;
    if (!muxer.begin())
        return false;
    std::int64_t samples = 0;
    for (int i = 0; i < spec.frameCount; ++i) {
        FramePtr frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = spec.width;
        frame->height = spec.height;
        av_frame_get_buffer(frame.get(), 0);
        // Rows are addressed by linesize, which may exceed the width through padding. Frame 37
        // gets level 84 (digit 3) above and 156 (digit 7) below; the pattern repeats after 100
        // frames.
        for (int y = 0; y < spec.height; ++y)
            memset(frame->data[0] + y * frame->linesize[0], levelOfDigit(y < spec.height / 2 ? i / 10 % 10 : i % 10),
                   static_cast<std::size_t>(spec.width));
        // 128 is neutral chroma, which keeps the picture grey. Both planes have half the width and
        // height.
        for (int plane = 1; plane < 3; ++plane)
            for (int y = 0; y < spec.height / 2; ++y)
                memset(frame->data[plane] + y * frame->linesize[plane], 128, static_cast<std::size_t>(spec.width / 2));
        frame->pts = i;
        if (!muxer.encode(video, frame.get()))
            return false;
        if (spec.withAudio) {
            // Sound is written up to the end of this picture, keeping the streams interleaved. At
            // 10 frames per second the first target is 4410, reached with five AAC frames of 1024
            // (5120 samples); the surplus counts towards the next picture, which needs four.
            const std::int64_t until = static_cast<std::int64_t>(i + 1) * 44100 / spec.framesPerSecond;
            while (samples < until) {
                const int count = audio.context->frame_size;
                if (!muxer.encode(audio, sineFrame(audio.context, samples, count).get()))
                    return false;
                samples += count;
            }
        }
    }
    // Encoders may hold back packets until flushed, so both are drained before the trailer.
    if (!muxer.encode(video, nullptr) || (spec.withAudio && !muxer.encode(audio, nullptr)))
        return false;
    return muxer.end();
}

bool writeWav(const QString& path, int sampleRate, int sampleCount, std::vector<std::int16_t>* written)
{
    Muxer muxer(path, "wav");
    Encoder audio;
    if (!muxer.ok() || !muxer.addEncoder(audio, "pcm_s16le", [&](AVCodecContext* c) {
            c->sample_fmt = AV_SAMPLE_FMT_S16;
            c->sample_rate = sampleRate;
            av_channel_layout_default(&c->ch_layout, 1);
            c->time_base = AVRational{1, sampleRate};
        }))
        return false;
    if (!muxer.begin())
        return false;
    std::vector<std::int16_t> all;
    for (int first = 0; first < sampleCount; first += 512) {
        // PCM takes frames of any size, so the last one may be short: 1000 samples go out as 512
        // and 488.
        const int count = std::min(512, sampleCount - first);
        FramePtr frame(av_frame_alloc());
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = sampleRate;
        frame->nb_samples = count;
        av_channel_layout_default(&frame->ch_layout, 1);
        av_frame_get_buffer(frame.get(), 0);
        auto* data = reinterpret_cast<std::int16_t*>(frame->data[0]);
        for (int i = 0; i < count; ++i) {
            data[i] = static_cast<std::int16_t>(
                std::lround(12000 * std::sin(2 * std::numbers::pi * 440.0 * (first + i) / sampleRate)));
            // Keeps the rounded integers that are encoded, so a lossless decode can be compared
            // exactly.
            all.push_back(data[i]);
        }
        frame->pts = first;
        if (!muxer.encode(audio, frame.get()))
            return false;
    }
    if (!muxer.encode(audio, nullptr) || !muxer.end())
        return false;
    // Handed over only once the file is complete; on failure the caller's vector is untouched.
    if (written)
        *written = std::move(all);
    return true;
}

bool writeMp3WithCover(const QString& path, int milliseconds)
{
    Muxer muxer(path, "mp3");
    Encoder audio;
    if (!muxer.ok() || !muxer.addEncoder(audio, "libmp3lame", [](AVCodecContext* c) {
            c->sample_fmt = AV_SAMPLE_FMT_FLTP;
            c->sample_rate = 44100;
            c->bit_rate = 64000;
            av_channel_layout_default(&c->ch_layout, 1);
            c->time_base = AVRational{1, 44100};
        }))
        return false;
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(0xFF3366);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The cover is a stream without an encoder, as Qt has already made the PNG, so its parameters
    // are filled in by hand.
    AVStream* cover = avformat_new_stream(muxer.output(), nullptr);
    cover->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    cover->codecpar->codec_id = AV_CODEC_ID_PNG;
    cover->codecpar->width = 32;
    cover->codecpar->height = 32;
    cover->disposition = AV_DISPOSITION_ATTACHED_PIC;
    // The picture goes in before any sound, because the tag that holds it stands at the front of
    // an MP3.
    if (!muxer.begin() || !muxer.writeRaw(cover, png))
        return false;
    const std::int64_t total = static_cast<std::int64_t>(milliseconds) * 44100 / 1000;
    // Only whole frames are sent, so the length rounds up: 500 ms is 22050 samples, written as 20
    // frames of 1152.
    for (std::int64_t first = 0; first < total; first += audio.context->frame_size)
        if (!muxer.encode(audio, sineFrame(audio.context, first, audio.context->frame_size).get()))
            return false;
    return muxer.encode(audio, nullptr) && muxer.end();
}

bool writePicture(const QString& path, int width, int height, unsigned rgb)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(rgb);
    // Qt chooses the file format from the suffix; an empty size gives a null image, which fails to
    // save.
    return picture.save(path);
}

bool writeGif(const QString& path)
{
    static const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B,
    };
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly)
           && file.write(reinterpret_cast<const char*>(gif), sizeof gif) == static_cast<qint64>(sizeof gif);
}

} // namespace TestMedia
