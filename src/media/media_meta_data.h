#pragma once

// What the metadata cache knows of one media clip's file: the decoder's name,
// frame rate, length, bit rate, frame size, whether it has sound and
// pictures, and the audio sample rate; with its JSON form, the clip-info file.

#include <QJsonDocument>
#include <QString>

#include <cstdint>
#include <optional>

struct MediaMetaData
{
    enum Content : std::uint8_t {
        HasAudio = 0x01,
        HasVideo = 0x02,
    };

    // Null when unknown.
    QString format;
    double frameRate = 0.0;
    // Milliseconds.
    std::int64_t duration = 0;
    // Kilobits per second.
    double bitrate = 0.0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t content = 0;
    // Never worked out by this program: always absent in what it writes.
    std::optional<std::int32_t> beatsPerMinute;
    std::int32_t sampleRate = 0;

    // Nothing known: no format and every number 0 (content, tempo and sample
    // rate are not looked at).
    bool isNull() const;
    bool hasAudio() const { return (content & HasAudio) != 0; }
    bool hasVideo() const { return (content & HasVideo) != 0; }
    bool isSingleFrame() const;
    // "1920x1080".
    QString resolutionString() const;

    QJsonDocument toJson() const;
    // A document that is not an object reads as the empty record.
    static MediaMetaData fromJson(const QJsonDocument& document);

    bool operator==(const MediaMetaData&) const = default;
};
