#include "commands/set_space_type_command.h"

#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/mergeable_command_id.h"
#include "model/core/space.h"

#include <QObject>

SetSpaceTypeCommand::SetSpaceTypeCommand(const Pellin::Bitvector& spaces, SpaceType type,
                                         const CommandServices& services, QUndoCommand* parent)
    : ValueSwapCommand(QObject::tr("Set Space Type"), services, parent)
{
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        if (id == 0)
            continue;
        const auto space = Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(id));
        if (space && space->getType() != type)
            m_types[static_cast<std::uint32_t>(id)] = type;
    }
}

int SetSpaceTypeCommand::id() const
{
    return Commands::mergeableCommandId<SetSpaceTypeCommand>();
}

bool SetSpaceTypeCommand::mergeNext(const QUndoCommand* other)
{
    // The newer command's types are already in the spaces; this one keeps
    // the types from before both.
    const auto* same = dynamic_cast<const SetSpaceTypeCommand*>(other);
    return same && same->m_types.size() == m_types.size()
        && std::equal(m_types.begin(), m_types.end(), same->m_types.begin(),
                      [](const auto& a, const auto& b) { return a.first == b.first; });
}

void SetSpaceTypeCommand::swap()
{
    Pellin::Bitvector changed;
    for (auto& [spaceId, type] : m_types) {
        const auto space = Archive::editObject<Space>(static_cast<Archive::ObjectId>(spaceId));
        if (!space)
            continue;
        const std::uint8_t previous = space->getType();
        space->setType(static_cast<SpaceType>(type));
        type = previous;
        Pellin::safeBitvectorSet(changed, spaceId, true);
    }
    FixtureSamplers::refreshForSpaces(changed, collected());
}
