#pragma once

// Resizes a fixture sampler's rectangle: its centre and size together ("Set
// Fixture Sampler Size"). On an automatic rectangle the angle is the fitted
// one and the rectangle becomes explicit; undo then makes it automatic
// again. Refused when the explicit rectangle already has both values, the
// sampler is gone or a value is not finite. A drag merges into one step.

#include "commands/fixture_sampler_command.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>

class SetFixtureSamplerRectCommand : public FixtureSamplerCommand
{
public:
    SetFixtureSamplerRectCommand(std::uint32_t samplerId, const QPointF& position, const QSizeF& size);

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
