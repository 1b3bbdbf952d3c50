#pragma once

// "Set Fixture Number": a fixture's user number. The pool keeps a number-to-fixture
// lookup, so the fixture is the scope of its number: after the change the
// fixture is found under its new number only.

#include "commands/renumber_objects_command.h"
#include "model/programming/fixture.h"

class SetFixtureNumberCommand : public RenumberObjectsCommand<Fixture>
{
public:
    SetFixtureNumberCommand(std::uint32_t fixtureId, std::uint32_t number, const CommandServices& services,
                            QUndoCommand* parent = nullptr);

protected:
    std::uint32_t numberScope(std::uint32_t fixtureId) const override { return fixtureId; }
};
