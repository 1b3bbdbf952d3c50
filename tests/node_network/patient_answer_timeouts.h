#pragma once

// The node table's waits for a controller's answer as a test gives them when
// it talks to a controller and does not test those waits: as long as the
// bound of any wait for another process, so that an answer delayed on a
// heavily loaded machine is still taken for the answer, never for silence.

#include "node_network/node_answer_timeouts.h"
#include "support/peer_answer_timeout.h"

namespace TestSupport {

inline NodeAnswerTimeouts patientAnswerTimeouts()
{
    NodeAnswerTimeouts timeouts;
    timeouts.loginMs = PeerAnswerTimeoutMs;
    timeouts.requestMs = PeerAnswerTimeoutMs;
    timeouts.sessionInfoMs = PeerAnswerTimeoutMs;
    timeouts.resourceQueryMs = PeerAnswerTimeoutMs;
    timeouts.transferAckMs = PeerAnswerTimeoutMs;
    timeouts.firstChunkMs = PeerAnswerTimeoutMs;
    timeouts.smallWindowFirstChunkMs = PeerAnswerTimeoutMs;
    timeouts.downloadMs = PeerAnswerTimeoutMs;
    timeouts.connectMs = PeerAnswerTimeoutMs;
    // A test that does not test the keep-alive neither sends it nor takes
    // a slow answer to it for a cut.
    timeouts.keepAliveMs = PeerAnswerTimeoutMs;
    timeouts.silenceMs = PeerAnswerTimeoutMs;
    timeouts.identityMs = PeerAnswerTimeoutMs;
    return timeouts;
}

} // namespace TestSupport
