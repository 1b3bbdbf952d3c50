#include "model/core/time_signature.h"

#include "model/core/bar_structure.h"

#include <cmath>

namespace Music {

QString millisecsToText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature,
                        std::uint32_t base)
{
    // Eighth notes, rounded to a quarter of an eighth; without a tempo time does not move.
    double eighths = 0.0;
    if (tempo != 0) {
        const double eighthLength = 30000.0 / tempo;
        eighths = std::floor(static_cast<double>(milliseconds) / eighthLength * 4.0 + 0.5) * 0.25;
    }
    const BarStructure bar(signature);
    const double perBar = bar.eighthsPerBar;
    if (signature.numerator != 0) {
        const double bars = std::floor(eighths / perBar);
        const double barNumber = bars + base;
        const double beat = signature.numerator * (eighths / perBar - bars) + base;
        return QString::number(barNumber, 'g', 6) + QStringLiteral(" | ") + QString::number(beat, 'f', 2);
    }
    const int eighthsPerBeat = bar.beatsPerBar != 0 ? bar.eighthsPerBar / bar.beatsPerBar : 0;
    const double beats = eighthsPerBeat != 0 ? eighths / eighthsPerBeat : 0.0;
    return QString::number(base + beats, 'f', 2);
}

QString millisecsToTimePointText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature)
{
    return millisecsToText(milliseconds, tempo, signature, 1);
}

QString millisecsToDurationText(std::int64_t milliseconds, std::uint16_t tempo, const TimeSignature& signature)
{
    return millisecsToText(milliseconds, tempo, signature, 0);
}

} // namespace Music
