#pragma once

// A colour told in words, for a reader of the screen who cannot see a tile
// or a swatch that shows only its colour: the plain word a lighting designer
// would use for its hue ("Red", "Orange", ... "Pink"), "Light" or "Dark"
// before it by its lightness, brown for a dark orange, and white, greys and
// black for a colour of little saturation. The same colour has the same
// name in either theme: the words follow the colour alone.

#include <QString>

class QColor;

namespace ColourWords {

// The colour's name in the current language; "No colour" for an invalid
// colour, "Transparent" for a fully transparent one.
QString nameOf(const QColor& colour);

} // namespace ColourWords
