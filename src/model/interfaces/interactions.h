#pragma once

// Interaction bindings and the transform definitions that turn a source value into a sink value.

#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_transform_definitions.h"
