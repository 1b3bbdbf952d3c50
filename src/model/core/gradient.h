#pragma once

// A colour gradient value whose data copies share. A gradient made without
// arguments is the null gradient: it refers to one process-wide empty
// gradient, made once.

#include <memory>

class Gradient
{
public:
    Gradient();

    // True exactly for a gradient that refers to the process-wide empty one.
    bool isNull() const;

private:
    struct Data;
    static const std::shared_ptr<const Data>& nullData();

    std::shared_ptr<const Data> m_data;
};
