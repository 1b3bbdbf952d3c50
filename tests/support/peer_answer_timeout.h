#pragma once

// The bound of a test's wait for what another process brings about (the
// played controller's answer, its port file, a line it prints): only a
// safety net, since the wait ends with the event. Generous, because that
// process and the test may both run under the sanitizers on a machine whose
// every core is busy, where an answer of a few seconds has been seen to take
// over twenty.

namespace TestSupport {

inline constexpr int PeerAnswerTimeoutMs = 120000;

} // namespace TestSupport
