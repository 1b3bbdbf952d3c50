#pragma once

// The colour of the effect-order overlay: the style's Positive colour.

#include <QColor>

QColor fixtureOrderColour();
