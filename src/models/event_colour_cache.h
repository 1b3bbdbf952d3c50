#pragma once

// The colours a calendar gives scheduled events by what they schedule: a
// scene event the colour of the scene's space, a tag event the colour of its
// tag set. A tag set without a colour of its own takes the next colour of a
// fixed palette the first time it is asked for and keeps it for the cache's
// life, so that the calendar, its renderer and its filter lists agree. The
// calendar page and the opening-times preview each own one.

#include <QColor>

#include <array>
#include <cstdint>
#include <map>

class SpaceMetaData;

class EventColourCache
{
public:
    // The palette of tag sets without a colour, used in turn (ARGB).
    static constexpr std::array<std::uint32_t, 10> fallbackPalette{
        0xFFEE1C25u, 0xFFF58225u, 0xFFFEF102u, 0xFF70BE44u, 0xFF03A45Eu,
        0xFF00ACACu, 0xFF0465B2u, 0xFF21409Au, 0xFF592F93u, 0xFFA3218Eu};

    // The space colours come from the engine's metadata, not owned.
    explicit EventColourCache(const SpaceMetaData& spaces);

    // The set's stored colour, else the next palette colour; invalid for an
    // id that names no committed tag set (and not remembered then).
    const QColor& tagSetColour(std::uint32_t tagSetId);
    // Invalid for an event that is gone or schedules nothing that exists.
    QColor eventColour(std::uint32_t eventId);
    // Forgets the colours handed out; the palette goes on where it was.
    void clear() { m_tagSetColours.clear(); }

private:
    const SpaceMetaData& m_spaces;
    int m_nextPaletteIndex = 0;
    const QColor m_defaultColour;
    std::map<std::uint32_t, QColor> m_tagSetColours;
};
