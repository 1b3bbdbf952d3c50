#pragma once

// Scenes and static scenes.

#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
