#pragma once

// Fixtures, their elements and instances on the plan, per-fixture overrides and fixture samplers.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_overrides.h"

#include <cstdint>
#include <vector>

// A fixture sampler, object array 49.
class FixtureSampler : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(447)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureSampler>(*this);
    }
};

// Where the grid of a fixture sampler lies.
class FixtureSamplerGeometry
{
public:
    ARCHIVE_RECORD_CODE(FixtureSamplerGeometry, 448)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// What the fixture tool tips show.
class FixtureToolTipOptionsState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(674)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FixtureToolTipOptionsState>(*this);
    }
};
