#pragma once

// Interaction bindings and the properties they connect; the transform
// definitions have a header each (interaction_transform_definition.h).

#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
