#pragma once

// How long the node table awaits a node's answer to a log-in and to a
// request before it tells the user that none came, and what measures that
// wait. The standard lengths are what a user on a site waits; a program
// talking to a controller on a heavily loaded computer may give longer ones,
// and one that must decide itself when the silence ends hands over the start
// of each wait.

#include <QObject>

#include <functional>

struct NodeAnswerTimeouts
{
    static constexpr int StandardLoginMs = 2000;
    static constexpr int StandardRequestMs = 3000;

    // Starts one wait: expired is to be called on owner's thread once ms
    // have passed, and never once owner is gone.
    using Start = std::function<void(int ms, QObject* owner, std::function<void()> expired)>;

    int loginMs = StandardLoginMs;
    int requestMs = StandardRequestMs;
    // Empty: a single-shot timer of owner's event loop.
    Start start;
};
