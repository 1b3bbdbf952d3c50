#pragma once

// Where and how the remote-site service is reached, beside the API domain of
// the connection: the scheme, an optional port, the longest a request may take
// and the largest answer read. The provider settings fill it.

#include <QString>

#include <chrono>
#include <cstdint>

struct CloudServiceSettings
{
    // "https"; "http" is honoured only for a loopback host (a local test
    // service), any other host is always asked over https.
    QString scheme = QStringLiteral("https");
    // -1: the scheme's default port.
    int port = -1;
    // A stalled service ends the request with "Connection error" and the cause.
    std::chrono::milliseconds transferTimeout{30000};
    // A longer answer is dropped and ends the request with "Connection error"
    // and the cause.
    std::int64_t maxAnswerBytes = 8 * 1024 * 1024;
};
