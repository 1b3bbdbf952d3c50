#pragma once

// Texts of time spans. The clock-style texts work in milliseconds; the
// labelled family (1h 2m 3.45s) works in centiseconds, composed as
// hours * 360000 + minutes * 6000 + seconds * 100 + hundredths.

#include <cstdint>

class QString;

namespace Time {

// Clock-style text such as 01:02:03.45. Unless `frames`, `digitsOrFps` is the
// number of fraction digits (1 to 3; anything else writes none); with `frames`
// it is the frame rate and the fraction is the frame number. `compact` drops
// leading zero fields and the leading zero of the first field written.
QString millisecsToText(int milliseconds, std::uint32_t digitsOrFps, bool frames, bool compact);

// Labelled text such as 1d 1h 1m 1.5s, rounded to `precision` (0 whole seconds,
// 1 tenths, 2 hundredths, 3 thousandths) with trailing zero digits left out.
QString millisecsToExactText(int milliseconds, std::uint32_t precision);

} // namespace Time

// Labelled text of centiseconds, such as 2m 3.45s.
QString durationToText(int centiseconds);

// Reads texts such as "1h 30m 15" (a bare trailing number counts as seconds)
// into centiseconds, at most 24 hours. An unreadable text counts 0.
int parseDuration(const QString& text);

int composeDuration(int hours, int minutes, int seconds, int tenths);
void splitDuration(int centiseconds, int& hours, int& minutes, int& seconds, int& tenths);
