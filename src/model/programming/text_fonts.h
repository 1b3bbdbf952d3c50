#pragma once

// Text slots, dynamic texts, text properties and the fonts text elements are drawn with.

#include "model/programming/bitmap_font.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/font_data.h"
#include "model/programming/text_properties.h"
#include "model/programming/text_slot_values.h"
