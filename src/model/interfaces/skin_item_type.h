#pragma once

// The kinds of touch-interface object a skin can dress.

namespace SkinItemType {

// The kinds of object a skin can dress.
enum Value : int { Button = 1, Slider = 2, ColourPicker = 3, Keypad = 4, PageSwitcher = 5, Label = 6, Clock = 7 };

} // namespace SkinItemType
