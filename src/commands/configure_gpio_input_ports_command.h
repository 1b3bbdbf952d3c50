#pragma once

// Configures the project controller's first two inputs ("Configure
// Controller Input Ports"): for each, its type (0 analog, 1 digital, 2
// contact closure) and its two voltage thresholds in tenths of a volt. An
// input that turns from analog to a switching type or back is offered to
// interaction bindings under the other kind: the old kind's endpoint goes,
// the new one comes, and bindings that used the old one lose that end. Redo
// and undo exchange the whole edit through the transaction's undo record.

#include "commands/undo_data_command.h"

#include <array>
#include <cstdint>

class ConfigureGpioInputPortsCommand : public UndoDataCommand
{
public:
    // Per input: type, first threshold, second threshold.
    using InputSettings = std::array<std::uint8_t, 6>;
    static constexpr std::uint8_t MaxType = 2;
    // 24.0 V.
    static constexpr std::uint8_t MaxThreshold = 240;

    ConfigureGpioInputPortsCommand(const InputSettings& settings, const CommandServices& services,
                                   QUndoCommand* parent = nullptr);

    // Refuses a type above 2 or a threshold (either one) above 24.0 V, and
    // settings both inputs already have.
    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    InputSettings m_settings;
};
