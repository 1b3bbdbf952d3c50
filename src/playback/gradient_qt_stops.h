#pragma once

// Colour gradients drawn with Qt: a gradient's stops to and from the stop
// list Qt gradients take, and an order of QColors for keeping them in sets.

#include "model/core/gradient.h"

#include <QColor>
#include <QGradientStops>

// By the 32-bit ARGB value, unsigned.
bool qcolorLess(const QColor& a, const QColor& b);

// A stop whose red, green, blue and alpha are all set becomes that colour
// (each byte x 257 in 16 bits); any other an invalid QColor.
QGradientStops gradientToQtStops(const Gradient::Stops& stops);
// A valid QColor becomes a complete colour (temperature 128); an invalid one
// opaque black with only alpha and temperature set. Equal stops merge.
Gradient::Stops gradientFromQtStops(const QGradientStops& stops);
