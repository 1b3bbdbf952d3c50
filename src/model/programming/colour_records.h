#pragma once

// Colour records: a six-byte colour with its component mask, colour
// gradients and the contours of two-dimensional effects.

#include "model/core/rgb_data.h"
#include "model/programming/colour_gradient.h"
#include "model/programming/contour_parameters.h"
