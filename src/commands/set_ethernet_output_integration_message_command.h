#pragma once

// Sets the message the Ethernet output integration sends when one scene is
// recalled, as one undo step; an empty message removes the scene's entry.
// Each run exchanges the held message with the stored one. Refused when the
// message equals the stored one byte for byte.

#include "pellin_widgets/app/archive_command.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class SetEthernetOutputIntegrationMessageCommand : public ArchiveCommand
{
public:
    SetEthernetOutputIntegrationMessageCommand(std::uint32_t sceneId, const QByteArray& message,
                                               QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void doRedo() override { apply(); }
    void doUndo() override { apply(); }
    void afterEdit() override;
    void onEditFailure() override { m_readBack.reset(); }

private:
    void apply();

    std::uint32_t m_sceneId;
    QByteArray m_message;
    std::optional<QByteArray> m_readBack;
};
