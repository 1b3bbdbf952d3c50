#pragma once

// The periodic terms of the Moon's position and of the nutation: the 60-row
// longitude-and-distance and latitude tables of the ELP-2000/82 truncation
// and the 63 terms of the IAU 1980 theory of nutation, as Meeus's
// Astronomical Algorithms tabulates them (Tables 47.A, 47.B and 22.A).

#include <array>
#include <cstdint>

namespace Lunar::Series {

// Multipliers of D, M, M', F; longitude in 0.000001 degree, distance in 0.001 km.
struct LongitudeDistanceTerm
{
    std::int8_t d, m, mPrime, f;
    std::int32_t longitude;
    std::int32_t distance;
};

// Multipliers of D, M, M', F; latitude in 0.000001 degree.
struct LatitudeTerm
{
    std::int8_t d, m, mPrime, f;
    std::int32_t latitude;
};

// Multipliers of D, M, M', F, Omega; coefficients in 0.0001 arcsecond.
struct NutationTerm
{
    std::int8_t d, m, mPrime, f, omega;
    std::int32_t longitude;
    double longitudePerCentury;
    std::int32_t obliquity;
    double obliquityPerCentury;
};

extern const std::array<LongitudeDistanceTerm, 60> longitudeDistanceTerms;
extern const std::array<LatitudeTerm, 60> latitudeTerms;
extern const std::array<NutationTerm, 63> nutationTerms;

} // namespace Lunar::Series
