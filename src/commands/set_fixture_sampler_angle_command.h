#pragma once

// Turns the rectangles of several fixture samplers to one angle ("Set
// Fixture Sampler Angle"). A sampler whose explicit rectangle already has
// the angle is left out; an automatic one takes the fitted centre and size
// and becomes explicit, and undo makes it automatic again. Refused when no
// sampler is left or the angle is not finite. Merges with the next command
// of its class for exactly the same samplers.

#include "commands/fixture_sampler_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

class SetFixtureSamplerAngleCommand : public FixtureSamplerCommand
{
public:
    SetFixtureSamplerAngleCommand(const Pellin::Bitvector& samplers, double angle);

    bool isValid() const override;
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

    // The samplers the command turns, in ascending id.
    std::size_t samplerCount() const { return m_angles.size(); }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    struct Entry
    {
        // After a redo: the angle to put back on undo.
        double angle = 0;
        bool wasExplicit = true;
    };

    void run(bool undo);

    std::map<std::uint32_t, Entry> m_angles;
};
