#include "commands/set_fixture_number_command.h"

#include <QObject>

SetFixtureNumberCommand::SetFixtureNumberCommand(std::uint32_t fixtureId, std::uint32_t number,
                                                 const CommandServices& services, QUndoCommand* parent)
    : RenumberObjectsCommand<Fixture>(fixtureId, number, QObject::tr("Set Fixture Number"), services, parent)
{
}
