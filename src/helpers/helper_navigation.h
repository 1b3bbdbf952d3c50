#pragma once

// The small vocabulary every helper and page shares: page ids, the navigation
// buttons as flags, why a page is being left, and the page flags. Values are
// fixed; undo managers receive the leave reasons as they are.

#include <QFlags>

#include <cstdint>

// Chosen by each helper, usually an enumeration of its own; compared unsigned.
using HelperPageId = std::uint32_t;

enum class HelperNavigation : unsigned
{
    Back = 1,
    Next = 2,
    Finish = 4,
    Cancel = 8,
    Home = 16,
};
Q_DECLARE_FLAGS(HelperNavigationMask, HelperNavigation)
Q_DECLARE_OPERATORS_FOR_FLAGS(HelperNavigationMask)

enum class HelperLeaveReason : int
{
    Back = 0,
    Forward = 1,
    Finish = 2,
    Cancel = 3,
    Home = 4,
};

namespace HelperPageFlag {
// Back never returns to the page (progress and other transient pages).
constexpr int SkipOnBack = 2;
// While the page is shown the checkpoint list takes no clicks.
constexpr int LockCheckpoints = 4;
} // namespace HelperPageFlag
