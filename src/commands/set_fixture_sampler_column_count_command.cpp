#include "commands/set_fixture_sampler_column_count_command.h"

#include "commands/mergeable_command_id.h"

#include <QCoreApplication>

SetFixtureSamplerColumnCountCommand::SetFixtureSamplerColumnCountCommand(std::uint32_t samplerId, std::uint16_t columns)
    : SetFixtureSamplerGridCommand(QCoreApplication::translate("QObject", "Set Fixture Sampler Column Count"),
                                   samplerId, columns)
{
}

int SetFixtureSamplerColumnCountCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureSamplerColumnCountCommand>();
}
