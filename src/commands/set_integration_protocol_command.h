#pragma once

// Switches the project's active integration protocol as one undo step: the
// previous protocol's settings are disabled and the new one's enabled; undo
// switches back. Refused when the protocol is already the active one.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>

class SetIntegrationProtocolCommand : public ArchiveCommand
{
public:
    explicit SetIntegrationProtocolCommand(std::uint32_t protocol, QUndoCommand* parent = nullptr);

    bool isValid() const override { return m_protocol != m_previous; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::uint32_t m_protocol;
    std::uint32_t m_previous;
};
