/*
 * Copies the state of a fixture or a fixture instance into plain settings values, and lets a model
 * override the size and shape in instance settings.
 */
#include "operations/fixture_settings.h"

#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/default_group_edit.h"

namespace TarnelOperations {

// The DALI properties and the output fields are both copied whatever the model is; choosing
// between them is left to the code that applies the settings.
FixtureSettings::FixtureSettings(const Fixture& fixture)
    : modelKey(fixtureModelKeyOf(fixture))
    , modelId(static_cast<std::uint32_t>(fixture.getModelId()))
    , userName(fixture.getUserId().userName)
    , userNumber(fixture.getUserNumber())
    , orderIndex(static_cast<std::int32_t>(fixture.getFixtureOrder()))
    , dali(fixture.getDaliProperties())
    , dimmerCurve(fixture.getDimmerCurve())
    , maxIntensity(fixture.getMaxIntensity())
    , invertPan(fixture.getInvertPan())
    , invertTilt(fixture.getInvertTilt())
    , swapPanTilt(fixture.getSwapPanTilt())
{
}

FixtureInstanceSettings::FixtureInstanceSettings(const FixtureInstance& instance)
    : spaceId(instance.getLocation().spaceId)
    , text(instance.getText())
    , angle(instance.getAngle())
    , flag(instance.getFlag() ? 1 : 0)
    , width(instance.getWidth())
    , height(instance.getHeight())
    , shape(static_cast<std::uint32_t>(instance.getPlanShape()))
    , secondId(static_cast<std::int32_t>(instance.getSecondId()))
{
}

void applyModelInstanceDefaults(FixtureInstanceSettings& settings, const FixtureModel& model)
{
    const FixtureModelSpec& spec = model.getSpec();
    // An unset dimension keeps what the settings already hold: with only an elementWidth of 35,
    // the default 20 by 20 becomes 35 by 20.
    if (spec.elementWidth != FixtureModelSpec::DimensionNotSet)
        settings.width = spec.elementWidth;
    if (spec.elementHeight != FixtureModelSpec::DimensionNotSet)
        settings.height = spec.elementHeight;
    // Unlike the dimensions, the shape is overwritten in every case.
    settings.shape = static_cast<std::uint32_t>(spec.shape);
}

} // namespace TarnelOperations
