#pragma once

// Fixtures, their elements and instances on the plan, per-fixture overrides and fixture samplers.

#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_overrides.h"
#include "model/programming/fixture_sampler.h"
