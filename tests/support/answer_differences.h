#pragma once

// The lines in which two lists of an interface's answers differ, each as
// ours beside the one expected, so that a failing comparison of two
// interfaces names every answer that differs and not only the first.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace TestSupport {

using Answers = std::vector<std::string>;

inline Answers answerDifferences(const Answers& ours, const Answers& expected, const std::string& expectedName)
{
    Answers found;
    for (std::size_t i = 0; i < std::max(ours.size(), expected.size()); ++i) {
        const std::string mine = i < ours.size() ? ours[i] : "(none)";
        const std::string theirs = i < expected.size() ? expected[i] : "(none)";
        if (mine != theirs)
            found.push_back(mine + "  <- ours, " + expectedName + " ->  " + theirs);
    }
    return found;
}

} // namespace TestSupport
