#pragma once

// An angle held either in sexagesimal form (whole units, minutes, seconds) or
// as one decimal number of degrees. For a right ascension the sexagesimal
// units are hours (15 degrees each), for every other angle degrees.

#include <cstdint>
#include <variant>

namespace Astro {

class AngleValue
{
public:
    struct Sexagesimal
    {
        std::int64_t units = 0;
        std::int64_t minutes = 0;
        double seconds = 0.0;
    };

    AngleValue() = default;
    static AngleValue fromDegrees(double degrees, bool rightAscension = false);
    static AngleValue fromSexagesimal(const Sexagesimal& value, bool rightAscension = false);

    bool isRightAscension() const { return m_rightAscension; }
    bool isDecimal() const { return std::holds_alternative<double>(m_value); }

    // Degrees, whatever the form; a sexagesimal angle is negative when its
    // first non-zero part is.
    double degrees() const;
    // The sexagesimal form: of the stored one, or split from the decimal value
    // (in hours for a right ascension), the sign on the first non-zero part.
    Sexagesimal sexagesimal() const;

private:
    std::variant<Sexagesimal, double> m_value = 0.0;
    bool m_rightAscension = false;
};

} // namespace Astro
