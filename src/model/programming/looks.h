#pragma once

// Looks and their elements, look sequences and fragments, frame arrays, cuelists and cues.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/frame_array.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "model/programming/look_fragment.h"
#include "model/programming/look_sequence.h"
#include "model/programming/packed_time.h"

#include "model/programming/cuelist.h"
