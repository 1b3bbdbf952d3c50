#pragma once

// Sets the scene-recall target of one DALI group of one interface (a space,
// array 45, or a tag set, array 46; -1 and -1 for none) as one undo step.
// Each run exchanges the held target with the stored one. Refused when the
// target is already stored.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>
#include <optional>
#include <utility>

class SetDaliIntegrationSceneRecallCommand : public ArchiveCommand
{
public:
    SetDaliIntegrationSceneRecallCommand(std::int32_t interfaceNumber, std::uint32_t group, std::int32_t arrayId,
                                         std::int32_t objectId, QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void doRedo() override { apply(); }
    void doUndo() override { apply(); }
    void afterEdit() override;
    void onEditFailure() override { m_readBack.reset(); }

private:
    void apply();

    std::int32_t m_interface;
    std::uint32_t m_group;
    std::pair<std::int32_t, std::int32_t> m_target;
    std::optional<std::pair<std::int32_t, std::int32_t>> m_readBack;
};
