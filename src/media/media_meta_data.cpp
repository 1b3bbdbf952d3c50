/*
 * Judges what is known of a clip and converts the record to and from a JSON object, where missing
 * or wrongly typed numbers read as 0.
 */
#include "media/media_meta_data.h"

#include <QJsonObject>

#include <cmath>

bool MediaMetaData::isNull() const
{
    return format.isNull() && frameRate == 0.0 && duration == 0 && bitrate == 0.0 && width == 0 && height == 0;
}

bool MediaMetaData::isSingleFrame() const
{
    // A length of up to 40 ms, one frame at 25 frames per second, counts as a single frame even
    // with sound. A longer file without a frame rate does so only when it has no sound.
    return (frameRate < 0.001 && !hasAudio()) || duration <= 40;
}

QString MediaMetaData::resolutionString() const
{
    return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

QJsonDocument MediaMetaData::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("format"), format);
    object.insert(QStringLiteral("frameRate"), frameRate);
    // JSON numbers are doubles, which hold whole milliseconds exactly up to 2^53.
    object.insert(QStringLiteral("duration"), static_cast<double>(duration));
    object.insert(QStringLiteral("bitrate"), bitrate);
    object.insert(QStringLiteral("width"), width);
    object.insert(QStringLiteral("height"), height);
    object.insert(QStringLiteral("content"), content);
    // An absent tempo is written as 0, and reading turns 0 back into absent, so the record
    // survives the round trip.
    object.insert(QStringLiteral("beatsPerMinute"), beatsPerMinute.value_or(0));
    object.insert(QStringLiteral("sampleRate"), sampleRate);
    return QJsonDocument(object);
}

MediaMetaData MediaMetaData::fromJson(const QJsonDocument& document)
{
    MediaMetaData data;
    if (!document.isObject())
        return data;
    const QJsonObject object = document.object();
    if (object.contains(QStringLiteral("format")))
        data.format = object.value(QStringLiteral("format")).toString();
    data.frameRate = object.value(QStringLiteral("frameRate")).toDouble(0.0);
    // Truncated toward zero; a number beyond the 64-bit range (a damaged or
    // crafted file) counts as unknown rather than overflowing.
    const double duration = std::trunc(object.value(QStringLiteral("duration")).toDouble(0.0));
    // The bound lies just below 2^63, about 9.22e18, so the cast cannot overflow. A stored 1234.9
    // becomes 1234.
    data.duration = std::isfinite(duration) && std::fabs(duration) < 9.2e18 ? static_cast<std::int64_t>(duration) : 0;
    data.bitrate = object.value(QStringLiteral("bitrate")).toDouble(0.0);
    data.width = object.value(QStringLiteral("width")).toInt(0);
    data.height = object.value(QStringLiteral("height")).toInt(0);
    data.content = static_cast<std::uint8_t>(object.value(QStringLiteral("content")).toInt(0) & 0xFF);
    if (const int tempo = object.value(QStringLiteral("beatsPerMinute")).toInt(0); tempo != 0)
        data.beatsPerMinute = tempo;
    data.sampleRate = object.value(QStringLiteral("sampleRate")).toInt(0);
    return data;
}
