/*
 * Keeps a sparse map from channel number to value, fills it from several archive layouts and
 * writes back only the current one. Loading picks the layout by the stream's version, then reads
 * the fade time and settles the white/amber flag, which for older archives depends on the map just
 * filled. Reading an unstored channel falls back to a default, while merging and comparing see
 * stored entries only.
 */
#include "model/core/dali_el.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>

namespace {

// Archive versions of the older stored forms.
constexpr quint16 LastSingleLevel = 119;
constexpr quint16 LastLayoutByte = 172;
// Version 194 alone stores flagged entries; versions 173 to 193 and 195 onwards share the plain
// map.
constexpr quint16 FlaggedMap = 194;
constexpr quint16 FirstWhiteAmberFlag = 195;

// The smallest stored map entry: channel and value.
constexpr quint64 MinChannelEntry = 2;
// The smallest entry of the version-194 map: channel, tag, value and flag.
constexpr quint64 MinFlaggedEntry = 5;

} // namespace

void DaliEl::DeprecatedDaliLevel::load(Archive::InStream& in)
{
    in >> value >> flag;
}

void DaliEl::DeprecatedDaliLevel::save(Archive::OutStream& out) const
{
    out << quint8(value) << flag;
}

std::uint8_t DaliEl::defaultChannelValue(std::uint8_t channel)
{
    switch (channel) {
    case Red:
    case Green:
    case Blue:
        return 255;
    case ColourTemperature:
        return 128;
    default:
        return 0;
    }
}

std::uint8_t DaliEl::channel(std::uint8_t channel) const
{
    const auto found = m_channels.find(channel);
    return found == m_channels.end() ? defaultChannelValue(channel) : found->second;
}

std::uint8_t DaliEl::outputLevel(std::uint8_t channel, bool invert) const
{
    // A default is inverted like a stored value: an unstored red reads 255 and gives 0, an
    // unstored level reads 0, becomes 255 and is cut to 254.
    std::uint8_t value = this->channel(channel);
    if (invert)
        value = static_cast<std::uint8_t>(255 - value);
    return std::min<std::uint8_t>(value, 254);
}

void DaliEl::mergeFrom(const DaliEl& other)
{
    for (const auto& [channel, value] : other.m_channels)
        m_channels[channel] = value;
}

bool DaliEl::isLevelOnly() const
{
    return m_channels.size() == 1 && m_channels.begin()->first == Level;
}

void DaliEl::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // The branches below only add entries, so channels from an earlier load would otherwise
    // survive.
    m_channels.clear();
    if (v <= LastSingleLevel) {
        quint8 level = 0;
        in >> level;
        m_channels[Level] = level;
    } else if (v <= LastLayoutByte) {
        // A layout above 2 reads no values and leaves the map empty.
        quint8 layout = 0;
        in >> layout;
        quint8 a = 0;
        quint8 b = 0;
        quint8 c = 0;
        if (layout == 0) {
            in >> a;
            m_channels[Level] = a;
        } else if (layout == 1) {
            in >> a >> b >> c;
            m_channels[Red] = a;
            m_channels[Green] = b;
            m_channels[Blue] = c;
        } else if (layout == 2) {
            in >> a >> b;
            m_channels[Level] = a;
            m_channels[ColourTemperature] = b;
        }
    } else if (v == FlaggedMap) {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinFlaggedEntry);
        for (quint32 i = 0; i < count; ++i) {
            quint8 channel = 0;
            in >> channel;
            DeprecatedDaliLevel level;
            Archive::readRecord(in, level);
            // The entry's flag is read but dropped; a repeated channel keeps its last value.
            m_channels[channel] = level.value;
        }
        in.endTag(Archive::TagMap);
    } else {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinChannelEntry);
        for (quint32 i = 0; i < count; ++i) {
            quint8 channel = 0;
            quint8 value = 0;
            in >> channel >> value;
            m_channels[channel] = value;
        }
        in.endTag(Archive::TagMap);
    }
    in >> m_fadeTime;
    // Needs the filled map. The layouts up to version 172 store neither amber nor white, so the
    // flag ends up false for them.
    if (v >= FirstWhiteAmberFlag)
        in >> m_whiteAmber;
    else
        m_whiteAmber = hasChannel(Amber) || hasChannel(White);
}

void DaliEl::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_channels.size());
    // The map iterates in ascending channel order, whatever order the channels were set in.
    for (const auto& [channel, value] : m_channels)
        out << quint8(channel) << quint8(value);
    out.endTag(Archive::TagMap);
    out << quint8(m_fadeTime) << m_whiteAmber;
}
