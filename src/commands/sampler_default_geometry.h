#pragma once

// The geometry a fixture sampler takes when the user has set none: a
// rectangle and a grid fitting the fixtures of its owner (a space group or a
// space), as the default layout lays them out. Kept per sampler by the
// geometry cache until an edit may have changed what it was built from.

#include "appengine/usage_tracker/usage_record.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/fixture_sampler_geometry.h"

struct SamplerDefaultGeometry
{
    UsageRecords::ObjectRef owner;
    // Centre, size and angle in plan units and degrees.
    FixtureSamplerGeometry rect;
    FixtureSampler::Grid grid;
};
