#pragma once

// The value a look gives to one DALI fixture element: an arc level, colour
// channels for colour control gear, and a fade time.

#include "archive/record_code.h"

#include <cstdint>
#include <map>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DaliEl
{
public:
    ARCHIVE_RECORD_CODE(DaliEl, 275)

    // The channel value of archive version 194: a value and a flag, each
    // channel between tags 408.
    class DeprecatedDaliLevel
    {
    public:
        ARCHIVE_RECORD_CODE(DeprecatedDaliLevel, 408)

        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        std::uint8_t value = 0;
        bool flag = false;
    };

    enum Channel : std::uint8_t {
        Level = 0,
        Red = 1,
        Green = 2,
        Blue = 3,
        ColourTemperature = 4,
        Amber = 5,
        White = 6,
    };

    static constexpr std::uint8_t NoFadeTime = 255;

    // What a channel reads when it is not stored: 255 for red, green and blue,
    // 128 for the colour temperature, 0 for every other channel.
    static std::uint8_t defaultChannelValue(std::uint8_t channel);

    void setChannel(std::uint8_t channel, std::uint8_t value) { m_channels[channel] = value; }
    std::uint8_t channel(std::uint8_t channel) const;
    bool hasChannel(std::uint8_t channel) const { return m_channels.count(channel) != 0; }
    const std::map<std::uint8_t, std::uint8_t>& getChannels() const { return m_channels; }

    // The channel's value (inverted when asked), at most 254: 255 is not an arc level.
    std::uint8_t outputLevel(std::uint8_t channel, bool invert) const;
    // Takes every stored channel of the other value; fade time and white/amber stay.
    void mergeFrom(const DaliEl& other);
    // Exactly one stored channel, the level.
    bool isLevelOnly() const;

    std::uint8_t getFadeTime() const { return m_fadeTime; }
    void setFadeTime(std::uint8_t fadeTime) { m_fadeTime = fadeTime; }
    bool isWhiteAmber() const { return m_whiteAmber; }
    void setWhiteAmber(bool whiteAmber) { m_whiteAmber = whiteAmber; }

    // Current form: the channel map (tag 8, count, uint8 channel and uint8
    // value per entry), uint8 fade time, bool white/amber. Older archives
    // stored a level, a layout byte or the map of version 194; before 195 the
    // white/amber flag follows from a stored amber or white channel.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DaliEl&) const = default;

private:
    std::map<std::uint8_t, std::uint8_t> m_channels;
    std::uint8_t m_fadeTime = NoFadeTime;
    bool m_whiteAmber = false;
};
