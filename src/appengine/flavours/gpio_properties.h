#pragma once

// How an edition names a controller's digital inputs and outputs.

#include <QString>

class GpioProperties
{
public:
    virtual ~GpioProperties() = default;
    // Zero-based index; the label carries index + 1.
    virtual QString inputLabel(unsigned index) const = 0;
    virtual QString outputLabel(unsigned index) const = 0;
};
