/*
 * Lets a plain function serve as a predicate: each evaluation calls it afresh, and an empty
 * function counts as a condition that does not hold.
 */
#pragma once

// A condition given as a function.

#include "helpers/abstract_predicate.h"

#include <functional>
#include <utility>

namespace Predicate {

class WrappedPredicate : public AbstractPredicate
{
public:
    explicit WrappedPredicate(std::function<bool()> condition) : m_condition(std::move(condition)) {}

    bool evaluate() const override { return m_condition && m_condition(); }

private:
    std::function<bool()> m_condition;
};

} // namespace Predicate
