#pragma once

// How an edition names the positions of a controller's rotary dial: the run
// position and the numbered program positions.

#include <QString>

class RotaryDialProperties
{
public:
    virtual ~RotaryDialProperties() = default;
    virtual QString runPositionLabel() const = 0;
    virtual int programPositionCount() const = 0;
    // Zero-based position; the label carries position + 1.
    virtual QString programPositionLabel(unsigned position) const = 0;
};
