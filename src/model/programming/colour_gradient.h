#pragma once

// Colour stops along a 16-bit position axis, each with an id that stays with
// the stop when it moves, and the colour at any position between them. The
// colour effects of presets and timeline elements describe colour this way.

#include "model/core/rgb_data.h"

#include <cstdint>
#include <map>
#include <vector>

class ColourGradient
{
public:
    ARCHIVE_RECORD_CODE(ColourGradient, 185)

    // The midpoint is kept with the stop; no lookup here uses it.
    struct Stop
    {
        std::uint32_t id = 0;
        RGBData colour;
        std::uint16_t midpoint = 0x8000;

        bool operator==(const Stop&) const = default;
    };

    using Stops = std::map<std::uint16_t, Stop>;
    using NormalisedStops = std::map<double, RGBData>;

    // Adds a stop, or recolours the stop already at the position. A colour
    // without all five components leaves an existing stop alone and gives a
    // new stop the colour of its upper neighbour (of the last stop when there
    // is none above; white in an empty gradient). Returns the stop's id.
    std::uint32_t insertStop(std::uint16_t position, const RGBData& colour);
    // The id must be in the gradient.
    void removeStop(std::uint32_t id);
    // Moves the stop by delta, clamped to the axis; an occupied target is
    // passed over in the direction of the move (turning back at either end of
    // the axis). Returns the new position, the old one when it cannot move.
    // The id must be in the gradient.
    std::uint16_t moveStop(std::uint32_t id, std::int16_t delta);
    // Replaces all six bytes of the stop's colour. The id must be in the gradient.
    void setStopColour(std::uint32_t id, const RGBData& colour);
    // Throw std::runtime_error "Invalid colour gradient point lookup" for an unknown id.
    const Stop& getStop(std::uint32_t id) const;
    std::uint16_t getStopPosition(std::uint32_t id) const;

    // The colour at a position, interpolated between the neighbouring stops.
    // With `normalise`, colours are first scaled to full brightness and
    // `level` (when given) receives the brightness as a 16.16 fraction. An
    // empty gradient gives the default colour and leaves `level` alone.
    RGBData getColourAt(std::uint16_t position, bool normalise = false, std::uint32_t* level = nullptr) const;
    // getColourAt (not normalised) at every 16-bit position, index = position,
    // walking the stops once instead of searching them 65536 times.
    void sampleEveryPosition(std::vector<RGBData>& colours) const;

    void clear();
    bool hasStops() const { return !m_gradientPoints.empty(); }
    const Stops& stops() const { return m_gradientPoints; }

    // The stops keyed by position / 65535, built on first use after a change.
    // Not const: the cache must not be filled behind the back of a gradient
    // that other threads read.
    const NormalisedStops& normalisedStops();
    // A gradient with one stop per entry, at the entry's position times 65535 (truncated).
    static ColourGradient fromNormalisedStops(const NormalisedStops& stops);

    // uint16 stop count; per stop in position order: uint16 position, uint16
    // id, the colour, uint16 midpoint. Owners frame it with tag 185 and read
    // into an empty gradient; a later stop at a position or with an id read
    // before replaces the earlier one.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // Stops and ids; the cache does not count.
    bool operator==(const ColourGradient& other) const;

private:
    // Enters a stop at a free position or over the stop there, keeping the
    // two maps each other's inverse.
    void place(std::uint16_t position, const Stop& stop);
    std::uint32_t newStopId() const;

    Stops m_gradientPoints;
    std::map<std::uint32_t, std::uint16_t> m_idToPosition;
    NormalisedStops m_normalised;
};
