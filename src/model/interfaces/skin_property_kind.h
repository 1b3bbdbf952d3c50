#pragma once

// The kinds of skin property, written in front of every property of a skin.

#include "model/interfaces/skin_item_type.h"

namespace SkinPropertyKind {

// The kinds of skin property, written in front of every property of a skin.
enum Value : int { Int = 1, Double = 2, Bool = 3, String = 4, Colour = 5, Image = 6 };

} // namespace SkinPropertyKind
