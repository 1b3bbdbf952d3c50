#include "commands/set_fixture_sampler_row_count_command.h"

#include "commands/mergeable_command_id.h"

#include <QCoreApplication>

SetFixtureSamplerRowCountCommand::SetFixtureSamplerRowCountCommand(std::uint32_t samplerId, std::uint16_t rows)
    : SetFixtureSamplerGridCommand(QCoreApplication::translate("QObject", "Set Fixture Sampler Row Count"), samplerId,
                                   rows)
{
}

int SetFixtureSamplerRowCountCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureSamplerRowCountCommand>();
}
