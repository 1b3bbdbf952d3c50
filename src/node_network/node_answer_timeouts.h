#pragma once

// How long the node table awaits a node's answer before it tells the user
// that none came, and what measures that wait: a log-in and a request of the
// node controller, and the session's own waits (a controller's session info
// after the connection, the parts of a resource list, the acknowledgements
// and chunks of a file transfer). The standard lengths are what a user on a
// site waits; a program talking to a controller on a heavily loaded computer
// may give longer ones, and one that must decide itself when the silence ends
// hands over the start of each wait. Beside the answers, the session keeps
// its own clock: how long a connection may take to come up, and the
// keep-alive of an up controller session, which tells a cut network (that
// closes nothing) by the controller's silence.

#include <QObject>

#include <functional>

struct NodeAnswerTimeouts
{
    static constexpr int StandardLoginMs = 2000;
    static constexpr int StandardRequestMs = 3000;
    static constexpr int StandardSessionInfoMs = 2000;
    static constexpr int StandardResourceQueryMs = 2000;
    static constexpr int StandardTransferAckMs = 2500;
    static constexpr int StandardFirstChunkMs = 5000;
    // A small-window device takes its time to prepare for an upload.
    static constexpr int StandardSmallWindowFirstChunkMs = 15000;
    static constexpr int StandardDownloadMs = 5000;
    // A connection not up by then is given up and tried again: on a cut
    // network nothing answers or refuses it.
    static constexpr int StandardConnectMs = 2000;
    // A controller session heard nothing from for this long is asked for
    // the node's information, and one that then stays silent for the
    // silence is taken for lost: together under the 3 s within which a
    // user must be told of a cut.
    static constexpr int StandardKeepAliveMs = 1000;
    static constexpr int StandardSilenceMs = 1500;
    // A unit reached at a typed address names itself on its new session
    // (its identity): a busy one takes seconds to, during which it answers
    // nothing else either, so its silence then is not taken for a cut; one
    // that has not named itself by then is said to the user and tried again.
    static constexpr int StandardIdentityMs = 15000;

    // What a wait awaits, so that one handing over the waits can tell them
    // apart.
    enum class Wait {
        Login,
        Request,
        SessionInfo,
        ResourceQuery,
        TransferAck,
        FirstChunk,
        Download,
        Connect,
        KeepAlive,
        Silence,
        Identity,
    };

    // Starts one wait: expired is to be called on owner's thread once ms
    // have passed, and never once owner is gone.
    using Start = std::function<void(Wait wait, int ms, QObject* owner, std::function<void()> expired)>;

    int loginMs = StandardLoginMs;
    int requestMs = StandardRequestMs;
    int sessionInfoMs = StandardSessionInfoMs;
    int resourceQueryMs = StandardResourceQueryMs;
    int transferAckMs = StandardTransferAckMs;
    int firstChunkMs = StandardFirstChunkMs;
    int smallWindowFirstChunkMs = StandardSmallWindowFirstChunkMs;
    int downloadMs = StandardDownloadMs;
    int connectMs = StandardConnectMs;
    int keepAliveMs = StandardKeepAliveMs;
    int silenceMs = StandardSilenceMs;
    int identityMs = StandardIdentityMs;
    // Empty: a single-shot timer of owner's event loop.
    Start start;
};
