#pragma once

// The arguments of every emission of one signal, for tests.

#include <tuple>
#include <vector>

template <typename... Args>
struct SignalRecorder
{
    std::vector<std::tuple<Args...>> calls;

    auto slot()
    {
        return [this](Args... args) { calls.emplace_back(args...); };
    }
    int count() const { return static_cast<int>(calls.size()); }
};
