#pragma once

// Partner building-control outputs and scenes.

#include "model/interfaces/corvane_outputs.h"
