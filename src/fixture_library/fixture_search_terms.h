#pragma once

// The words a fixture is found by beyond its name: its kind and what it does,
// read from its definition's class and the functions of its elements
// ("moving head" for pan and tilt, "pixel" for more than one visible cell,
// "RGB", "RGBW", "RGBWA", "white", "tunable white", "dimmer", "gobo", ...),
// so that a search for what a site needs finds the fixtures that do it.

#include <QString>

class FixtureModel;

namespace FixtureSearchTerms {

// The words, separated by spaces, lower and upper case as written above.
QString of(const FixtureModel& definition);

} // namespace FixtureSearchTerms
