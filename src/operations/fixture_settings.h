#pragma once

// What a fixture and a fixture instance carry from one command to the next:
// the settings a creating command fills in (or captures from existing
// objects when fixtures are copied or re-created) and hands to the creation
// steps.

#include "model/core/dimmer_curve_id.h"
#include "model/core/fixture_model_key.h"
#include "model/programming/fixture.h"

#include <QString>

#include <cstdint>

class FixtureInstance;
class FixtureModel;

namespace TarnelOperations {

class FixtureSettings
{
public:
    FixtureSettings() = default;
    // The settings of an existing fixture, its model key looked up.
    explicit FixtureSettings(const Fixture& fixture);

    FixtureModelKey modelKey;
    std::uint32_t modelId = 0xFFFFFFFFu;
    QString userName;
    // 0: no number.
    std::uint32_t userNumber = 0;
    // -1: not ordered.
    std::int32_t orderIndex = -1;
    // A DALI model's fixtures keep these; other models the output fields below.
    DaliFixtureProperties dali;
    DimmerCurveId dimmerCurve = DimmerCurveLinear;
    std::uint32_t maxIntensity = Fixture::FullIntensity;
    bool invertPan = false;
    bool invertTilt = false;
    bool swapPanTilt = false;
};

class FixtureInstanceSettings
{
public:
    FixtureInstanceSettings() = default;
    explicit FixtureInstanceSettings(const FixtureInstance& instance);

    std::uint32_t spaceId = 0xFFFFFFFFu;
    QString text;
    std::uint32_t angle = 0;
    std::uint32_t flag = 0;
    std::uint32_t width = 20;
    std::uint32_t height = 20;
    std::uint32_t shape = 0;
    std::int32_t secondId = -1;
};

// The model's default instance size and shape into the settings.
void applyModelInstanceDefaults(FixtureInstanceSettings& settings, const FixtureModel& model);

} // namespace TarnelOperations
