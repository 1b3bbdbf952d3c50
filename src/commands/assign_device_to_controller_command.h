#pragma once

// Binds a physical controller to the project's controller ("Set Controller
// Serial Number"): unit 0 takes its serial number, the controller its channel
// count (512 on the first model turns DMX mirroring on, and with it the
// universe of the second DMX output goes with its patch, as "Set DMX
// Mirrored" takes it away), and the fixture patch of the universes the user
// chose to clear comes off them, as does the patch of the fixtures the user
// chose to unpatch one by one (those that do not fit the controller). Redo
// and undo exchange the whole edit through the transaction's undo record.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>

class AssignDeviceToControllerCommand : public UndoDataCommand
{
public:
    // The longest serial number a controller reports.
    static constexpr int MaxSerialNumberLength = 64;

    AssignDeviceToControllerCommand(const QString& serialNumber, std::uint32_t channelCount,
                                    const Pellin::Bitvector& universesToClear, const CommandServices& services,
                                    QUndoCommand* parent = nullptr);

    // Refuses the serial number unit 0 already has (whatever the channel
    // count), an empty one, one longer than the limit and one holding
    // control characters.
    bool isValid() const override;

    // Fixtures (one bit per fixture id) whose whole patch comes off as well.
    void setFixturesToUnpatch(const Pellin::Bitvector& fixtures) { m_fixtures = fixtures; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    // The second output's universe that turning mirroring on takes away; -1
    // when this edit leaves mirroring as it is or the project has none.
    std::int32_t mirroredOutputToRemove() const;

    QString m_serialNumber;
    std::uint32_t m_channelCount;
    Pellin::Bitvector m_universes;
    Pellin::Bitvector m_fixtures;
    std::int32_t m_mirroredOutput = -1;
};
