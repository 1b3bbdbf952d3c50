#pragma once

// A condition a helper waits for (a controller back online, a clock set):
// evaluated on the GUI thread between event processing, so it may read any
// state the interface reads.

namespace Predicate {

class AbstractPredicate
{
public:
    virtual ~AbstractPredicate() = default;
    virtual bool evaluate() const = 0;
};

} // namespace Predicate
