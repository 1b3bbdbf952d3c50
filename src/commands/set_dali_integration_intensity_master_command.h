#pragma once

// Sets which space's intensity drives one DALI group of one interface, as
// one undo step; -1 (all bits set) means none. An interface without entries
// gets its sixteen groups, all none, on the first run, and keeps them on
// undo. Each run exchanges the held value with the stored one. Refused when
// the value is already stored.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>
#include <optional>

class SetDaliIntegrationIntensityMasterCommand : public ArchiveCommand
{
public:
    SetDaliIntegrationIntensityMasterCommand(std::int32_t interfaceNumber, std::uint32_t group, std::int32_t spaceId,
                                             QUndoCommand* parent = nullptr);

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
    std::int32_t m_value;
    std::optional<std::int32_t> m_readBack;
};
