#pragma once

#include <exception>
#include <string>

namespace TestSupport {

// The what() text of the exception `f` throws, or "(no error)".
template <class F>
std::string errorOf(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace TestSupport
