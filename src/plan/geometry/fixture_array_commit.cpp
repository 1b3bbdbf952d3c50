/*
 * Copies the array's fields into the creating command's parameters, leaving out spacing, radius
 * and angles.
 */
#include "plan/geometry/fixture_array_commit.h"

#include "plan/geometry/fixture_array.h"

CreateFixtureArrayCommand::Parameters fixtureArrayCommitParameters(const FixtureArray& array)
{
    CreateFixtureArrayCommand::Parameters parameters;
    parameters.modelKey = array.fixtureType;
    // A spaceId of -1 becomes 0xFFFFFFFF here.
    parameters.spaceId = static_cast<std::uint32_t>(array.spaceId);
    parameters.offset = array.localPosition;
    parameters.fixtureWidth = array.fixtureWidth;
    parameters.fixtureHeight = array.fixtureHeight;
    parameters.fixtureShape = array.fixtureShape;
    // For a circle this is columns alone.
    parameters.fixtureCount = array.fixtureCount();
    return parameters;
}
