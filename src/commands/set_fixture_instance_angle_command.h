#pragma once

// Turns fixture instances to one angle (the fixture properties' angle;
// undo text "Set Fixture Angle"). The angle is brought into 0 to 359; only
// instances whose angle changes are recorded. Redo and undo exchange the
// angles and refresh the fixture samplers of the instances' spaces.
// Consecutive commands over the same instances merge.

#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

class SetFixtureInstanceAngleCommand : public ValueSwapCommand
{
public:
    SetFixtureInstanceAngleCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                   std::int32_t angle, QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override { return !m_angles.empty(); }

    const std::map<std::uint32_t, std::int32_t>& angles() const { return m_angles; }

    // Any angle, of any sign, into 0 to 359.
    static std::int32_t wrapAngle(std::int64_t degrees);

protected:
    void swap() override;

private:
    std::map<std::uint32_t, std::int32_t> m_angles;
};
