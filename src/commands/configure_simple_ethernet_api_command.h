#pragma once

// Sets any of the Simple Ethernet API's settings (listen port, send
// feedback, feedback address with the first octet in the most significant
// byte, feedback port) as one undo step; absent values are left as stored,
// so switching feedback off keeps the stored destination. Refused when no
// value differs from the stored one, or when a listen or feedback port below
// 1024 is given.

#include "commands/vesko_undo_command.h"

#include <cstdint>
#include <optional>

class SimpleEthernetApiSettings;

class ConfigureSimpleEthernetApiCommand : public VeskoUndoCommand
{
public:
    explicit ConfigureSimpleEthernetApiCommand(const CommandServices& services, QUndoCommand* parent = nullptr);
    ~ConfigureSimpleEthernetApiCommand() override;

    // The lowest port the API listens on or sends to.
    static constexpr std::uint16_t LowestPort = 1024;

    void setListenPort(std::uint16_t port) { m_values.listenPort = port; }
    void setSendFeedback(bool send) { m_values.sendFeedback = send; }
    void setFeedbackAddress(std::uint32_t address) { m_values.feedbackAddress = address; }
    void setFeedbackPort(std::uint16_t port) { m_values.feedbackPort = port; }

    bool isValid() const override;

protected:
    void doRedo() override { apply(); }
    void doUndo() override { apply(); }
    void afterEdit() override;
    void onEditFailure() override { m_readBack.reset(); }

private:
    struct Values
    {
        std::optional<std::uint16_t> listenPort;
        std::optional<bool> sendFeedback;
        std::optional<std::uint32_t> feedbackAddress;
        std::optional<std::uint16_t> feedbackPort;
    };

    void apply();
    static Values exchange(const Values& values, SimpleEthernetApiSettings& settings);

    Values m_values;
    std::optional<Values> m_readBack;
};
