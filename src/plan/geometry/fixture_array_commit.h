#pragma once

// What the commit of a fixture array hands the creating command of the
// array tool's record: the model, the space, the centre every position is
// laid out around, the element size and shape, and the fixture count.

#include "commands/create_fixture_array_command.h"

struct FixtureArray;

CreateFixtureArrayCommand::Parameters fixtureArrayCommitParameters(const FixtureArray& array);
