#pragma once

// Moves a fixture sampler's rectangle ("Set Fixture Sampler Position"). On an
// automatic rectangle the size and angle are the fitted ones and the
// rectangle becomes explicit; undo then makes it automatic again. Refused
// when the explicit rectangle is already there, the sampler is gone or the
// position is no finite point. The fixture sampler editor pushes it while
// the user drags; a drag merges into one step.

#include "commands/fixture_sampler_command.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>

class SetFixtureSamplerPositionCommand : public FixtureSamplerCommand
{
public:
    SetFixtureSamplerPositionCommand(std::uint32_t samplerId, const QPointF& position);

    bool isValid() const override;
    int id() const override;
    // The same sampler; nothing is copied.
    bool mergeNext(const QUndoCommand* other) override;

    std::uint32_t samplerId() const { return m_samplerId; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::uint32_t m_samplerId;
    // After a redo: the values to put back on undo.
    FixtureSamplerGeometry m_values;
    bool m_wasExplicit = true;
};
