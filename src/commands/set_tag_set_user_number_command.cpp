/*
 * Binds one tag set and its new number to the shared renumbering command, which does all the work.
 */
#include "commands/set_tag_set_user_number_command.h"

#include <QObject>

SetTagSetUserNumberCommand::SetTagSetUserNumberCommand(std::uint32_t tagSetId, std::uint32_t number,
                                                       const CommandServices& services, QUndoCommand* parent)
    : RenumberObjectsCommand<TagSet>(tagSetId, number, QObject::tr("Set Tag Set Number"), services, parent)
{
}
